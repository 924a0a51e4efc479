/*
 * Tests the repair of fields whose source of options or records is gone. Two plain functions build
 * the repaired options or field. The repair service reads the stored template, hands the named
 * field to a rewrite function and saves the result through the template service, so a repair
 * raises the version like any other update. The fixture tests check that just the named field
 * changes, that newer edits survive, and that a refused repair leaves the stored form as it was.
 */
#include "application/templates/template_source_repair.h"

#include "application/connected_form_samples.h"
#include "application/templates/form_template_service_fixture.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <gtest/gtest.h>

namespace sk {
namespace template_source_repair_test {
namespace {

using Kind = TemplateSourceRepairFailure::Kind;

// Item ids are built from the group id and the value, so a value given twice yields the same id
// twice: "B1" in group "g2" becomes "g2-B1" both times.
Group groupNamed(const QString& id, const QString& name, std::int64_t version, const QStringList& values) {
    Group group;
    group.id = id;
    group.name = name;
    group.version = version;
    for (const QString& value : values) group.items.append(GroupItem{id + '-' + value, value});
    return group;
}

TEST(DropdownOptionsForGroup, WriteTheGroupsSnapshotDropTheChoicesAndKeepEveryOtherKey) {
    const Json before = Json::parse(R"({"placeholder":"Pick","choices":["a","b"],"optionSourceType":"group",
        "optionSourceId":"gone","allowOther":true})");
    // "B1" is there twice and the values are not sorted, which shows that the snapshot keeps both
    // repeats and order.
    const Json after = dropdownOptionsForGroup(before, groupNamed("g2", "Rooms", 4, {"B1", "A2", "B1"}));
    // Keys that were there before keep their place, even with a new value, and the three snapshot
    // keys come after them.
    EXPECT_EQ(after, Json::parse(R"({"placeholder":"Pick","optionSourceType":"group","optionSourceId":"g2",
        "allowOther":true,"optionSourceNameSnapshot":"Rooms","optionSourceVersionSnapshot":4,
        "optionSourceItemsSnapshot":["B1","A2","B1"]})"));
    // The comparison above would also accept 4.0, so the number type is checked by itself.
    EXPECT_TRUE(after["optionSourceVersionSnapshot"].is_number_integer());
}

TEST(WithRecordsCompiler, ReplacesOnlyTheCompilerOfTheClassSelector) {
    FormField field = test::recordsCompiler("old");
    // An option that has nothing to do with the compiler; it must still be there after the repair.
    field.options["label"] = "Marks";
    ClassSelectorRecordsCompilerConfig compiler;
    compiler.enabled = true;
    compiler.sourceTemplateId = QStringLiteral("new");
    compiler.sourceTemplateTitle = QStringLiteral("New form");
    const FormField repaired = withRecordsCompiler(field, compiler);
    // Reads the options back through the config reader, so the check does not depend on how the
    // compiler is laid out in the JSON.
    const ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(repaired.options);
    EXPECT_EQ(config.recordsCompiler.sourceTemplateId, QString("new"));
    EXPECT_EQ(config.recordsCompiler.sourceTemplateTitle, QString("New form"));
    EXPECT_EQ(config.label, "Marks");
    EXPECT_EQ(repaired.id, field.id);
}

class TemplateSourceRepairTest : public test::FormTemplateServiceFixture {
protected:
    FormTemplate storedWith(const QString& title, const QList<FormField>& fields) {
        CreateFormTemplateInput input = inputTitled(title);
        input.fields = fields;
        // The sample fields leave their order unset, so each gets its place in the list: two
        // fields become 0 and 1.
        for (qsizetype i = 0; i < input.fields.size(); ++i) input.fields[i].order = i;
        return created(input);
    }
    // Reads the template again from the service, so that checks see what was saved and not what a
    // call returned. The id must exist, as the value is taken without a check.
    FormTemplate stored(const QString& id) { return service.getFormTemplate(id).value(); }

    static FormField dropdown(const QString& id) {
        FormField field;
        field.id = id;
        field.type = FormFieldType::dropdown;
        field.label = QStringLiteral("Fruit");
        // A manual source with its own choices, so that a repair to a group has both something to
        // replace and something to drop.
        field.options = Json::parse(R"({"choices":["Kiwi"],"optionSourceType":"manual"})");
        return field;
    }
    static FormField text(const QString& id, const QString& label) {
        FormField field;
        field.id = id;
        field.type = FormFieldType::textInput;
        field.label = label;
        return field;
    }
    TemplateSourceRepairService::FieldRewrite toGroup(const Group& group) {
        // The group is captured by value, so the rewrite stays valid after the caller's group is
        // gone. It starts from a copy of the field it is given and changes nothing but the
        // options.
        return [group](const FormField& field) {
            FormField next = field;
            next.options = dropdownOptionsForGroup(field.options, group);
            return next;
        };
    }

    // The order of these members matters: C++ initializes them as declared, and each service here
    // is built from ones above it.
    const ClassSelectorRecordsCompilerService compilers{};
    FormTemplateDependencyService dependencies{layer->formTemplates(), compilers};
    TemplateSourceRepairService repair{service, dependencies};
};

TEST_F(TemplateSourceRepairTest, ADropdownRepairRewritesOnlyThatFieldAndRaisesTheVersion) {
    const FormTemplate form = storedWith("Fruit survey", {text("name", "Name"), dropdown("fruit")});
    const Group g1 = layer->groups().getById("g1").value();
    const auto repaired = repair.repairField(form.id, "fruit", toGroup(g1));
    ASSERT_TRUE(repaired.isSuccess());
    const FormTemplate after = stored(form.id);
    EXPECT_EQ(after.version, form.version + 1);
    // The text field is compared as a whole, since saving the repair writes the full list of
    // fields again.
    EXPECT_EQ(after.fields[0], form.fields[0]);
    const Json& options = after.fields[1].options;
    EXPECT_FALSE(options.contains("choices"));
    EXPECT_EQ(options["optionSourceType"], "group");
    EXPECT_EQ(options["optionSourceId"], "g1");
    EXPECT_EQ(options["optionSourceNameSnapshot"], "Group g1");
    EXPECT_EQ(options["optionSourceVersionSnapshot"], g1.version);
    EXPECT_EQ(options["optionSourceItemsSnapshot"], Json::parse(R"(["Apple","Banana"])"));
    EXPECT_EQ(after.title, form.title);
    EXPECT_EQ(after.code, form.code);
}

TEST_F(TemplateSourceRepairTest, AnEditStoredAfterTheCallerReadItsCopyIsKept) {
    const FormTemplate callersCopy = storedWith("Fruit survey", {text("name", "Name"), dropdown("fruit")});
    // Edited elsewhere (another device's sync, the builder) after the warning was shown.
    UpdateFormTemplateInput edit = unchanged(callersCopy);
    // One change to another field and one to the field about to be repaired. A repair working from
    // the caller's older copy would lose both.
    edit.fields[0].label = QStringLiteral("Pupil");
    edit.fields[1].description = QStringLiteral("Pick one");
    ASSERT_TRUE(service.updateFormTemplate(edit).isSuccess());

    const Group g1 = layer->groups().getById("g1").value();
    ASSERT_TRUE(repair.repairField(callersCopy.id, "fruit", toGroup(g1)).isSuccess());
    const FormTemplate after = stored(callersCopy.id);
    EXPECT_EQ(after.fields[0].label, QString("Pupil"));
    EXPECT_EQ(after.fields[1].description, QString("Pick one")) << "the rewrite starts from the stored field";
    EXPECT_EQ(after.fields[1].options["optionSourceId"], "g1");
    // The edit and the repair each raise the version by one, so a form created as version 1 ends
    // at 3.
    EXPECT_EQ(after.version, callersCopy.version + 2);
}

TEST_F(TemplateSourceRepairTest, RefusalsWriteNothingAndSayWhy) {
    const FormTemplate form = storedWith("Fruit survey", {dropdown("fruit")});
    const FormTemplate before = stored(form.id);
    const Group g1 = layer->groups().getById("g1").value();

    // Three reasons to refuse, each met at a later step: no such template, no such field, and a
    // template that cannot be written.
    const auto missing = repair.repairField("nobody", "fruit", toGroup(g1));
    ASSERT_FALSE(missing.isSuccess());
    EXPECT_EQ(missing.error().kind, Kind::templateMissing);

    const auto noField = repair.repairField(form.id, "gone", toGroup(g1));
    ASSERT_FALSE(noField.isSuccess());
    EXPECT_EQ(noField.error().kind, Kind::fieldMissing);

    // Set up after the first two refusals, so that the refused write belongs to the one repair
    // that gets as far as saving.
    refuseNextWriteTo("formtemplates");
    const auto refused = repair.repairField(form.id, "fruit", toGroup(g1));
    ASSERT_FALSE(refused.isSuccess());
    EXPECT_EQ(refused.error().kind, Kind::updateRefused);
    // The repair failure also carries the error of the template service, so a caller can tell a
    // storage problem from a rejected value.
    EXPECT_EQ(refused.error().templateError, FormTemplateError::storageError);
    EXPECT_EQ(stored(form.id), before);
}

TEST_F(TemplateSourceRepairTest, ARepairThatWouldLeaveOtherFormsWithoutTheirSourceIsBlocked) {
    FormField plainSelector;
    plainSelector.id = QStringLiteral("selector");
    plainSelector.type = FormFieldType::classSelector;
    // A class selector without a records compiler, which is what lets a form act as the source for
    // other forms.
    plainSelector.options = Json{{"version", 3}, {"fieldType", "attendance"}};
    const FormTemplate source = storedWith("Attendance", {plainSelector});
    // Gives the new compiler an existing form to read from, so the refusal is not about a missing
    // source.
    const FormTemplate other = storedWith("Other source", {plainSelector});
    // This form compiles its records from "Attendance" and would lose its source if the repair
    // went through.
    const FormTemplate user = storedWith("Summary", {test::recordsCompiler(source.id)});
    ASSERT_FALSE(user.id.isEmpty());
    const FormTemplate before = stored(source.id);

    // Turning the source's own class selector into a compiler would make it no source at all.
    ClassSelectorRecordsCompilerConfig compiler;
    compiler.enabled = true;
    compiler.sourceTemplateId = other.id;
    compiler.sourceTemplateTitle = other.title;
    const auto blocked = repair.repairField(source.id, "selector", [&](const FormField& field) {
        return withRecordsCompiler(field, compiler);
    });
    ASSERT_FALSE(blocked.isSuccess());
    EXPECT_EQ(blocked.error().kind, Kind::dependentFormsBlock);
    // The failure lists the forms that would break. "Other source" is not among them, as nothing
    // reads from it or is changed in it.
    ASSERT_EQ(blocked.error().brokenUsages.size(), 1u);
    EXPECT_EQ(blocked.error().brokenUsages.front().templateId, user.id);
    EXPECT_EQ(stored(source.id), before);
}

}  // namespace
}  // namespace template_source_repair_test
}  // namespace sk
