/*
 * Checks what the fill state derives from its template and its common values, without a data layer
 * or a controller. Each test resets a state from a small template and asks it for its field lists,
 * value keys or compiled records. The table covers how class selectors, old and current, and
 * header or footer artwork change which fields are filled once and which per student.
 */
#include "state/fill/inline_fill_state.h"

#include "state/fill/fill_templates.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace inline_fill_state_test {
namespace {

using test::fieldOf;
using test::templateOf;

// Keeps the order of the fields, so the comparisons below check the sequence as well as the
// membership.
QStringList idsOf(const QList<FormField>& fields) {
    QStringList ids;
    for (const FormField& field : fields) ids << field.id;
    return ids;
}

// Turns on the picked header image together with the custom header, so the row using it shows
// which of the two wins.
FormTemplate withCustomHeader(FormTemplate formTemplate) {
    formTemplate.headerEnabled = true;
    formTemplate.customHeaderEnabled = true;
    formTemplate.headerImagePickEnabled = true;
    HeaderContentBlock centre;
    centre.id = QStringLiteral("centre");
    centre.position = HeaderContentBlockPosition::center;
    centre.field.id = QStringLiteral("school");
    centre.field.type = HeaderContentFieldType::textInput;
    formTemplate.customHeaderSettings.blocks = {centre};
    // From this single block the row expects two common fields, "school" and "school_sub".
    formTemplate.customHeaderSettings = sanitizeCustomHeaderSettings(formTemplate.customHeaderSettings);
    return formTemplate;
}

struct DerivedCase {
    const char* name;
    // A function rather than a template, so each template is built inside its own test and not
    // while the cases are registered.
    std::function<FormTemplate()> formTemplate;
    QStringList perStudent;
    QStringList common;
    bool requiresClass;
};
// GoogleTest finds this by argument type and prints the row's name in its messages; without it the
// struct would be shown as raw bytes.
void PrintTo(const DerivedCase& row, std::ostream* out) { *out << row.name; }

class InlineFillStateDerivedTest : public testing::TestWithParam<DerivedCase> {};

TEST_P(InlineFillStateDerivedTest, DerivesTheFieldListsFromTheTemplate) {
    const DerivedCase& c = GetParam();
    const InlineFillState state = resetFillState(c.formTemplate());
    EXPECT_EQ(idsOf(state.perStudentFields()), c.perStudent);
    EXPECT_EQ(idsOf(state.commonDataFields()), c.common);
    EXPECT_EQ(state.requiresClassSelection(), c.requiresClass);
    EXPECT_EQ(state.attachmentDraftRecordId(), "draft:" + state.formTemplate.id);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, InlineFillStateDerivedTest,
    testing::Values(
        DerivedCase{"WithoutClassSelector",
                    [] {
                        // The divider takes no value, so it is missing from the common fields
                        // while the other two keep their order.
                        return templateOf("t", {fieldOf("text", FormFieldType::textInput),
                                                fieldOf("line", FormFieldType::divider),
                                                fieldOf("photo", FormFieldType::image)});
                    },
                    {},
                    {"text", "photo"},
                    false},
        DerivedCase{"LinkedClassesDropdownAsksForAClass",
                    [] {
                        // The link alone makes a class necessary, although the form has no
                        // per-student field; the dropdown itself stays a common field.
                        return templateOf("t", {fieldOf("class", FormFieldType::classesDropdown,
                                                        R"({"linkToClassSelector":true})")});
                    },
                    {},
                    {"class"},
                    true},
        DerivedCase{"CurrentClassSelectorGivesOneRuntimeField",
                    [] {
                        // The selector appears in neither list under its own id "cs". It is
                        // replaced by one per-student field with the fixed id "field".
                        return templateOf("t", {fieldOf("cs", FormFieldType::classSelector,
                                                        R"({"version":3,"fieldType":"numeric"})"),
                                                fieldOf("note", FormFieldType::textInput)});
                    },
                    {"field"},
                    {"note"},
                    true},
        DerivedCase{"LegacySlotsWithATypeOnly",
                    [] {
                        // A slot of type "none" gives no field, so of the two slots just "slotB"
                        // remains.
                        return templateOf(
                            "t", {fieldOf("cs", FormFieldType::classSelector,
                                          R"({"slotA":{"type":"none"},"slotB":{"type":"number"}})")});
                    },
                    {"slotB"},
                    {},
                    true},
        DerivedCase{"BothLegacySlots",
                    [] {
                        return templateOf(
                            "t", {fieldOf("cs", FormFieldType::classSelector,
                                          R"({"slotA":{"type":"toggle"},"slotB":{"type":"number"}})")});
                    },
                    {"slotA", "slotB"},
                    {},
                    true},
        DerivedCase{
            "PickedArtworkAfterTheTemplateFields",
            [] {
                // Each flag adds a generated field behind the template's own, the header image
                // before the footer image.
                FormTemplate formTemplate = templateOf("t", {fieldOf("text", FormFieldType::textInput)});
                formTemplate.headerImagePickEnabled = true;
                formTemplate.footerImagePickEnabled = true;
                return formTemplate;
            },
            {},
            {"text", "__page_artwork_runtime_header_image__", "__page_artwork_runtime_footer_image__"},
            false},
        DerivedCase{
            "CustomHeaderReplacesPickedHeaderArtwork",
            [] { return withCustomHeader(templateOf("t", {fieldOf("text", FormFieldType::textInput)})); },
            {},
            {"text", "school", "school_sub"},
            false}),
    [](const testing::TestParamInfo<DerivedCase>& row) { return std::string(row.param.name); });

TEST(InlineFillStateTest, PerStudentValuesAreKeyedUnderTheClassSelectorIdAndItsRuntimeFieldAlike) {
    const InlineFillState state = resetFillState(templateOf(
        "t", {fieldOf("cs", FormFieldType::classSelector, R"({"version":3,"fieldType":"text"})")}));
    // The id asked for comes first and its counterpart second, so the order flips with the
    // question. An unrelated id gets itself alone.
    EXPECT_EQ(state.studentValueKeysForFieldId("cs"), (QStringList{"cs", "field"}));
    EXPECT_EQ(state.studentValueKeysForFieldId("field"), (QStringList{"field", "cs"}));
    EXPECT_EQ(state.studentValueKeysForFieldId("other"), (QStringList{"other"}));
    // Without a class selector "field" is an ordinary id and has no counterpart.
    EXPECT_EQ(resetFillState(templateOf("t", {})).studentValueKeysForFieldId("field"),
              (QStringList{"field"}));
}

TEST(InlineFillStateTest, TheCompiledRecordsAreReadFromTheClassSelectorsCommonValue) {
    InlineFillState state = resetFillState(templateOf(
        "t", {fieldOf("cs", FormFieldType::classSelector, R"({"version":3,"fieldType":"text"})")}));
    // With no value stored under the selector's id the payload is empty rather than an error.
    EXPECT_TRUE(state.recordsCompilerPayload().records.isEmpty());
    // The value is set after the first read, so the payload has to follow the current common
    // values and not an earlier result.
    state.commonValues["cs"] = Json::parse(R"({"filterValue":"Term 1","records":[{"sourceRecordId":"r1"}]})");
    EXPECT_EQ(state.recordsCompilerPayload().sourceRecordIds(), QStringList{"r1"});
    EXPECT_EQ(state.recordsCompilerPayload().filterValue, "Term 1");
}

}  // namespace
}  // namespace inline_fill_state_test
}  // namespace sk
