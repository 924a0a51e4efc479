/*
 * Checks the functions that edit a form's field list in the builder. They take a list and return a
 * new one, or a result holding one, so a test can apply several edits to the same starting list.
 * Besides the edit itself, the tests check what must follow from it: orders that match positions,
 * required flags that travel between a class selector and its linked dropdowns, and links or
 * statistics sources that go when their field goes. Small builders make the fields, and typed
 * configs are read from and written back to the options.
 */
#include "features/builder/builder_field_operations.h"

#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/field_value_normalization.h"
#include "domain/schema/statistics/statistics_field_config.h"

#include <gtest/gtest.h>

namespace sk {
namespace builder_field_operations_test {
namespace {

using namespace builder_fields;

// Fields start with order 0 whatever their place in a list, so a test that needs true positions
// runs updateFieldOrders first or relies on the operation to renumber. An empty label leaves the
// default in place.
FormField fieldOf(const QString& id, FormFieldType type = FormFieldType::textInput, const QString& label = {}) {
    FormField field = createDefaultField(id, type, 0);
    if (!label.isEmpty()) field.label = label;
    return field;
}

QStringList idsOf(const QList<FormField>& fields) {
    QStringList ids;
    for (const FormField& field : fields) ids << field.id;
    return ids;
}

// The rule for an edited list: each field's order equals its index, from 0 without gaps. An empty
// list passes.
bool ordersArePositions(const QList<FormField>& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields[i].order != i) return false;
    return true;
}

// The flags live inside the options, so they are changed by reading the options into a config,
// setting them there and writing the map back.
FormField classSelector(const QString& id, bool required = false, bool compiling = false) {
    FormField field = fieldOf(id, FormFieldType::classSelector);
    ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(field.options);
    config.required = required;
    config.recordsCompiler.enabled = compiling;
    field.options = config.toMap();
    return field;
}

// A dropdown is tied to the class selector by a flag in its options, not by the selector's id. Its
// required state sits on the field itself, unlike the selector's, which sits in the options.
FormField linkedClassesDropdown(const QString& id, bool required = false) {
    FormField field = fieldOf(id, FormFieldType::classesDropdown);
    field.options["linkToClassSelector"] = true;
    field.setRequiredness(required ? FormFieldRequirementState::required : FormFieldRequirementState::optional);
    return field;
}

// Answers for the first class selector in the list. A list without one gives false, the same as an
// optional selector.
bool classSelectorRequired(const QList<FormField>& fields) {
    for (const FormField& field : fields)
        if (field.type == FormFieldType::classSelector) return extractClassSelectorFieldConfig(field.options).required;
    return false;
}

// Sets both the source id and a frozen label, so a test can see whether the two are cleared
// together. Calling value() relies on the default options of a statistics field being readable as
// a config.
FormField statisticsOf(const QString& id, const QString& sourceId) {
    FormField field = fieldOf(id, FormFieldType::statistics);
    StatisticsFieldConfig config = extractStatisticsFieldConfig(field.options).value();
    config.sourceFieldId = sourceId;
    config.frozenSourceLabel = QStringLiteral("Attendance");
    field.options = config.toMap();
    return field;
}

std::optional<QString> statisticsSource(const FormField& field) {
    return extractStatisticsFieldConfig(field.options).value().sourceFieldId;
}

TEST(BuilderFieldOperations, NewFieldsStartWithTheirTypesOptions) {
    const struct {
        FormFieldType type;
        const char* options;
    } rows[] = {
        {FormFieldType::textInput, R"({})"},
        {FormFieldType::checkboxGroup, R"({"choices":["Option 1","Option 2"]})"},
        {FormFieldType::radioGroup, R"({"choices":["Option 1","Option 2"]})"},
        {FormFieldType::dropdown, R"({"choices":["Option 1","Option 2"],"optionSourceType":"manual","separator":", "})"},
        {FormFieldType::rating, R"({"maxRating":5,"maxStars":5})"},
        {FormFieldType::slider, R"({"min":0.0,"max":100.0,"step":10.0})"},
        {FormFieldType::fileAndImages,
         R"({"maxCount":1,"compressed":true,"allowedExtensions":["pdf"],"defaultAttachments":[],"allowDefaultEdits":true,"cameraCapture":false,"captionsEnabled":false})"},
        {FormFieldType::divider, R"({"thickness":1.0,"alignment":"center","color":"#FFFFFF"})"},
        {FormFieldType::spacer, R"({"height":20})"},
        {FormFieldType::classesDropdown, R"({"separator":", "})"},
        {FormFieldType::pageBreak, R"({})"},
    };
    for (const auto& row : rows) {
        const FormField field = createDefaultField("1700000000000", row.type, 4);
        // Options are compared as dumped text, so key order and number form count as well: a
        // slider's minimum must be written 0.0, while a spacer's height is 20 without a decimal
        // point.
        EXPECT_EQ(dumpJson(field.options), QString::fromUtf8(row.options)) << displayName(row.type).toStdString();
        EXPECT_EQ(field.order, 4);
        EXPECT_FALSE(field.required());
        // These four are optionals, so the check is that none of them is set; a label holding an
        // empty string would fail it.
        EXPECT_FALSE(field.label || field.description || field.moreInfo || field.defaultValue);
    }
    const ClassSelectorFieldConfig selector =
        extractClassSelectorFieldConfig(createDefaultField("c", FormFieldType::classSelector, 0).options);
    EXPECT_EQ(selector.type, ClassSelectorFieldType::attendance);
    EXPECT_TRUE(selector.allowStudentNote);
    EXPECT_FALSE(selector.recordsCompiler.enabled);
    EXPECT_EQ(selector.recordsCompiler.maxRecords, 3);
    EXPECT_EQ(dumpJson(selector.settings), R"({"checkedLabel":"Yes","uncheckedLabel":"No","defaultValue":false})");
    EXPECT_EQ(createDefaultField("c", FormFieldType::classSelector, 0).options["version"], 3);
    const Json list = createDefaultField("l", FormFieldType::fieldsList, 0).options;
    EXPECT_EQ(list["version"], 1);
    EXPECT_EQ(list["nameLabel"], "List Label");
    EXPECT_EQ(list["items"].size(), 3u);
    // A new statistics field has a readable config but no source yet.
    EXPECT_FALSE(statisticsSource(createDefaultField("s", FormFieldType::statistics, 0)));
}

TEST(BuilderFieldOperations, ANewFieldGoesRightAfterItsAnchor) {
    const QList<FormField> three = {fieldOf("a"), fieldOf("b"), fieldOf("c")};
    const struct {
        QList<FormField> fields;
        std::optional<QString> anchor;
        qsizetype index;
    } rows[] = {
        {{}, std::nullopt, 0},
        {{}, QStringLiteral("a"), 0},
        {three, std::nullopt, 3},
        {three, QStringLiteral("gone"), 3},
        {three, QStringLiteral("a"), 1},
        {three, QStringLiteral("c"), 3},
    };
    // The index is the anchor's place plus one: after "a" at 0 comes 1, after "c" at 2 comes 3.
    // Without an anchor, or with one that is not in the list, the field goes to the end, which is
    // 0 for an empty list.
    for (const auto& row : rows)
        EXPECT_EQ(resolveInsertionIndex(row.fields, row.anchor), row.index) << row.anchor.value_or("none").toStdString();

    const QList<FormField> inserted = insertField(three, 1, fieldOf("new"));
    EXPECT_EQ(idsOf(inserted), QStringList({"a", "new", "b", "c"}));
    // The fields behind the insertion have to move up by one in their order, not only in the list.
    EXPECT_TRUE(ordersArePositions(inserted));
    EXPECT_EQ(insertField({}, 0, fieldOf("first")).front().order, 0);
}

TEST(BuilderFieldOperations, TheAnchorIsTheCardNearestTheMiddleTheUpperOneOnATie) {
    EXPECT_FALSE(nearestFieldToCentre({}, 300));
    // The distances to 300 are 200, 10 and 200, so "b" wins.
    EXPECT_EQ(nearestFieldToCentre({{"a", 100}, {"b", 290}, {"c", 500}}, 300), "b");
    EXPECT_EQ(nearestFieldToCentre({{"a", 200}, {"b", 400}}, 300), "a") << "equal distance: the upper one";
    // Centres may lie outside the visible part, even at negative positions. The distances are 1200
    // for "a" and 1100 for "b", so the farther-down card is still the nearer one.
    EXPECT_EQ(nearestFieldToCentre({{"a", -900}, {"b", 1400}}, 300), "b");
}

TEST(BuilderFieldOperations, ReorderingCountsTheDropBeforeTheMovedFieldIsTakenOut) {
    // Four fields allow a start from 0 to 3 but a drop position from 0 to 4, since 4 means behind
    // the last field.
    const QList<FormField> four = updateFieldOrders({fieldOf("a"), fieldOf("b"), fieldOf("c"), fieldOf("d")});
    const struct {
        qsizetype from;
        qsizetype to;
        QStringList order;
    } rows[] = {
        {0, 3, {"b", "c", "a", "d"}},  // the drop position 3 puts it at index 2
        {0, 4, {"b", "c", "d", "a"}},
        {3, 0, {"d", "a", "b", "c"}},
        {2, 1, {"a", "c", "b", "d"}},
        {1, 1, {"a", "b", "c", "d"}},
        {1, 2, {"a", "b", "c", "d"}},
        {4, 0, {"a", "b", "c", "d"}},  // no such field
        {0, 5, {"a", "b", "c", "d"}},
    };
    for (const auto& row : rows) {
        // Moving down, the target shrinks by one once the field is taken out. That is why dropping
        // 1 at 2 changes nothing: 2 becomes 1, its old place. Moving up needs no such step, so 2
        // to 1 lands at 1.
        const QList<FormField> moved = reorderFields(four, row.from, row.to);
        EXPECT_EQ(idsOf(moved), row.order) << row.from << " to " << row.to;
        EXPECT_TRUE(ordersArePositions(moved));
    }
}

TEST(BuilderFieldOperations, ADuplicateGoesToTheEndWithItsOwnIdButNeverOfAClassSelector) {
    const QList<FormField> fields =
        updateFieldOrders({fieldOf("a", FormFieldType::number, "Score"), fieldOf("b"), classSelector("c")});
    // The copy of the first field lands behind the class selector at the end, not next to its
    // original, and keeps label and type.
    const QList<FormField> copied = duplicateField(fields, 0, "new");
    EXPECT_EQ(idsOf(copied), QStringList({"a", "b", "c", "new"}));
    EXPECT_EQ(copied.last().label, "Score");
    EXPECT_EQ(copied.last().type, FormFieldType::number);
    EXPECT_TRUE(ordersArePositions(copied));
    // For a class selector the list comes back unchanged and the new id goes unused.
    EXPECT_EQ(duplicateField(fields, 2, "new"), fields);
}

TEST(BuilderFieldOperations, LinksToTheClassSelectorLastOnlyWhileItExists) {
    const QList<FormField> fields = {classSelector("cs"), linkedClassesDropdown("d1", true), linkedClassesDropdown("d2")};
    const QList<FormField> without = deleteField(fields, 0);
    ASSERT_EQ(without.size(), 2);
    for (const FormField& field : without) {
        // The key must be gone from the options; setting it to false would not be enough here.
        EXPECT_FALSE(field.options.contains("linkToClassSelector")) << field.id.toStdString();
        EXPECT_FALSE(isClassesDropdownLinkedToClassSelector(field));
    }
    EXPECT_TRUE(without[0].required()) << "a required classes dropdown stays required";
    EXPECT_TRUE(ordersArePositions(without));
    // The sync acts only when no class selector is present. It also leaves orders alone, as these
    // fields still carry 0 from fieldOf.
    EXPECT_EQ(synchronizeClassesDropdownLinks(fields), fields) << "with a Class Selector nothing changes";
}

TEST(BuilderFieldOperations, RequirednessFlowsBetweenTheClassSelectorAndItsLinkedDropdowns) {
    const QList<FormField> fields = {linkedClassesDropdown("d1"), classSelector("cs"), linkedClassesDropdown("d2"),
                                     fieldOf("t")};
    // Making the first dropdown required passes the state on to the selector, although the
    // selector stands after it in the list.
    const QList<FormField> required = applyRequired(fields, 0, true);
    EXPECT_TRUE(classSelectorRequired(required));
    EXPECT_TRUE(required[0].required());

    QList<FormField> both = required;
    // The second dropdown is set by hand, so both linked dropdowns are required before the
    // selector is relaxed.
    both[2].setRequiredness(FormFieldRequirementState::required);
    ClassSelectorFieldConfig optional = extractClassSelectorFieldConfig(both[1].options);
    optional.required = false;
    // The opposite direction runs through the options, where the selector keeps its required flag.
    // Turning that off clears both dropdowns, the one before the selector and the one after it.
    const OptionsEdit relaxed = applyOptions(both, 1, optional.toMap());
    EXPECT_FALSE(classSelectorRequired(relaxed.fields));
    EXPECT_FALSE(relaxed.fields[0].required());
    EXPECT_FALSE(relaxed.fields[2].required());

    EXPECT_FALSE(classSelectorRequired(applyRequired(fields, 3, true))) << "another field changes nothing";
    // The flag is set directly on the field, past applyRequired, so the selector is still
    // optional. Applying the dropdown's unchanged options must then bring the selector into line.
    QList<FormField> optionsRequired = fields;
    optionsRequired[0].setRequiredness(FormFieldRequirementState::required);
    EXPECT_TRUE(classSelectorRequired(applyOptions(optionsRequired, 0, optionsRequired[0].options).fields))
        << "a linked dropdown reporting options while required";
}

TEST(BuilderFieldOperations, SwitchingOnTheRecordsCompilerSwitchesOffTheHeaderAndFooterOnce) {
    const QList<FormField> off = {classSelector("cs")};
    const QList<FormField> on = {classSelector("cs", false, true)};
    const struct {
        const char* name;
        QList<FormField> before;
        Json after;
        bool switchesOff;
    } rows[] = {
        {"switched on", off, on[0].options, true},
        {"switched off again", on, off[0].options, false},
        {"other options while it is on", on, classSelector("cs", true, true).options, false},
    };
    // The signal depends on the change, not on the new state: only off to on gives true. Editing
    // another option while the compiler is already on must not switch the header and footer off
    // again.
    for (const auto& row : rows)
        EXPECT_EQ(applyOptions(row.before, 0, row.after).switchesOffHeaderAndFooter, row.switchesOff) << row.name;
}

TEST(BuilderFieldOperations, StatisticsFieldsNeverPointToAFieldThatIsGone) {
    const QList<FormField> fields = {classSelector("cs"), statisticsOf("st", "cs"), fieldOf("t")};
    const QList<FormField> synced = syncStatisticsFields(fields);
    EXPECT_EQ(statisticsSource(synced[1]), "cs");
    const QList<FormField> gone = deleteField(synced, 0);
    // After the selector is deleted, the statistics field has moved to index 0. It loses its
    // source id and the frozen label with it.
    EXPECT_FALSE(statisticsSource(gone[0]));
    EXPECT_FALSE(extractStatisticsFieldConfig(gone[0].options).value().frozenSourceLabel);
}

TEST(BuilderFieldOperations, CardEditsChangeOnlyTheirField) {
    const QList<FormField> fields = {fieldOf("a"), fieldOf("b")};
    EXPECT_EQ(applyLabel(fields, 1, "Score")[1].label, "Score");
    EXPECT_EQ(applyDescription(fields, 0, QStringLiteral("why"))[0].description, "why");
    // Passing nullopt removes a description that was set, which is different from storing an empty
    // one.
    EXPECT_FALSE(applyDescription(applyDescription(fields, 0, QStringLiteral("why")), 0, std::nullopt)[0].description);
    EXPECT_EQ(applyMoreInfo(fields, 0, QStringLiteral("see"))[0].moreInfo, "see");
    EXPECT_EQ(applyDefaultValue(fields, 0, Json("x"))[0].defaultValue, Json("x"));
    // Index 5 is past the end of two fields, so the list comes back equal instead of failing.
    EXPECT_EQ(applyLabel(fields, 5, "nowhere"), fields);
    EXPECT_EQ(applyLabel(fields, 1, "Score")[0], fields[0]);
}

TEST(BuilderFieldOperations, SavingRewritesEachClassSelectorInItsOwnFormat) {
    FormField current = classSelector("cs");
    // A key the config does not know is lost on the way through it, since only known settings are
    // written back.
    current.options["unknownKey"] = 1;
    FormField legacy = fieldOf("old", FormFieldType::classSelector);
    // The older format has no version and describes slots by key. It stays in that format: the
    // absent slotB is added, and the unknown "extra" inside slotA is dropped.
    legacy.options = Json{{"slotA", {{"type", "textInput"}, {"label", "Note"}, {"extra", 1}}}};
    const QList<FormField> sanitized = sanitizeClassSelectorFields({current, legacy, fieldOf("t")});
    EXPECT_FALSE(sanitized[0].options.contains("unknownKey"));
    EXPECT_EQ(sanitized[0].options["version"], 3);
    EXPECT_TRUE(sanitized[1].options.contains("slotB"));
    EXPECT_FALSE(sanitized[1].options["slotA"].contains("extra"));
}

}  // namespace
}  // namespace builder_field_operations_test
}  // namespace sk
