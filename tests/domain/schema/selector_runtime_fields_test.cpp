/*
 * Checks the form field that is built from a selector's or a fields list's slot configuration, so
 * that one answer can be edited and validated like an ordinary field. Stored JSON is first
 * extracted into a configuration, and the builder turns that into a field with its own type and
 * options. The later tests validate whole fields-list submissions, where each row's value is
 * looked up by item id and checked against the shared slot settings. They also fix which label an
 * error message uses.
 */
#include "domain/schema/selector_runtime_fields.h"

#include "domain/schema/field_value_validation.h"

#include <gtest/gtest.h>

namespace sk {
namespace selector_runtime_fields_test {
namespace {

FormField runtimeFieldOf(const char* options) {
    return buildClassSelectorRuntimeField(extractClassSelectorFieldConfig(Json::parse(options)));
}

// Reading a list configuration can fail. The failure is recorded with its input, and an empty
// configuration is returned so that getOrThrow is not called on a failed result.
FieldsListFieldConfig listConfig(const char* options) {
    const auto read = extractFieldsListFieldConfig(Json::parse(options));
    EXPECT_TRUE(read.isSuccess()) << options;
    return read.isSuccess() ? read.getOrThrow() : FieldsListFieldConfig();
}

// The slot's default value moves to the field itself and does not stay in the options. The setting
// allowDecimal is written the other way round, so false becomes noDecimals true.
TEST(SelectorRuntimeFields, FieldStandsForOneStudentsAnswer) {
    const FormField field =
        runtimeFieldOf(R"({"version":3,"fieldType":"numeric","label":" Score ","required":true,)"
                       R"("settings":{"allowDecimal":false,"defaultValue":4}})");
    EXPECT_EQ(field.id, QStringLiteral("field"));
    EXPECT_EQ(field.type, FormFieldType::number);
    EXPECT_EQ(field.label, QStringLiteral("Score"));
    EXPECT_TRUE(field.required());
    EXPECT_EQ(field.defaultValue.value_or(Json()).dump(), "4");
    EXPECT_EQ(field.options.dump(), R"({"noDecimals":true})");
    EXPECT_EQ(field.order, 0);
    EXPECT_FALSE(field.description.has_value());
}

// Settings at their neutral value are left out: allowing decimals gives an empty map, a blank
// unchecked label disappears, and oneColumn false is not written. Empty choices are replaced by
// two stock options, and allowOnlyOne becomes a limit of one selection. Slider bounds are stored
// as doubles, so 2 is written as 2.0.
TEST(SelectorRuntimeFields, OptionsBySlotType) {
    const struct {
        const char* config;
        FormFieldType type;
        const char* options;
    } rows[] = {
        {R"({"version":3,"fieldType":"attendance","settings":{"checkedLabel":" Here ","uncheckedLabel":" "}})",
         FormFieldType::checkbox, R"({"checkedLabel":"Here"})"},
        {R"({"version":3,"fieldType":"dropdown","settings":{"choices":[]}})", FormFieldType::dropdown,
         R"({"choices":["Option 1","Option 2"]})"},
        {R"({"version":3,"fieldType":"dropdown","settings":{"choices":["A"," B "]}})",
         FormFieldType::dropdown, R"({"choices":["A","B"]})"},
        {R"({"version":3,"fieldType":"numeric","settings":{"allowDecimal":true}})", FormFieldType::number,
         "{}"},
        {R"({"version":3,"fieldType":"slider","settings":{"min":2,"max":8,"divisions":3}})",
         FormFieldType::slider, R"({"min":2.0,"max":8.0,"divisions":3})"},
        {R"({"version":3,"fieldType":"text","settings":{"maxLength":10}})", FormFieldType::textInput,
         R"({"maxLength":10})"},
        {R"({"version":3,"fieldType":"multiCheckbox","settings":{"choices":[],"allowOnlyOne":true,)"
         R"("tagStyle":true,"oneColumn":false}})",
         FormFieldType::checkboxGroup, R"({"choices":["Option 1","Option 2"],"maxSelections":1,"tagStyle":true})"},
    };
    for (const auto& row : rows) {
        const FormField field = runtimeFieldOf(row.config);
        EXPECT_EQ(field.type, row.type) << row.config;
        Json options = field.options;
        // The default value is removed because these rows compare only the type-specific options.
        // Erasing by key is valid only on an object, hence the check.
        if (options.is_object()) options.erase("defaultValue");
        EXPECT_EQ(options.dump(), row.options) << row.config;
    }
}

// With no settings at all, the choices are the ids of the star options and not their display text.
TEST(SelectorRuntimeFields, StarChoicesOfferTheOptionIds) {
    const FormField field = runtimeFieldOf(R"({"version":3,"fieldType":"starChoices"})");
    EXPECT_EQ(field.type, FormFieldType::dropdown);
    EXPECT_EQ(field.options.dump(), R"({"choices":["star-choice-1","star-choice-2","star-choice-3"]})");
}

TEST(SelectorRuntimeFields, TextLimitReachesTheValidation) {
    const FormField field =
        runtimeFieldOf(R"({"version":3,"fieldType":"text","label":"Remark","settings":{"maxLength":10}})");
    // The rejected text has 12 characters, and the accepted one below has exactly 10, so the limit
    // is inclusive.
    EXPECT_EQ(validateFormFieldSubmissionValue(field, Json("eleven chars")),
              QStringLiteral("Remark must be at most 10 characters"));
    EXPECT_EQ(validateFormFieldSubmissionValue(field, Json("ten chars!")), std::nullopt);
}

// A list configuration uses version 1 here where the class selector uses version 3, yet the same
// settings lead to the same kind of field.
TEST(SelectorRuntimeFields, FieldsListRowsUseTheCompatibleConfiguration) {
    const FormField field = buildFieldsListRuntimeField(listConfig(
        R"({"version":1,"fieldType":"numeric","label":"Marks","settings":{"allowDecimal":false}})"));
    EXPECT_EQ(field.id, QStringLiteral("field"));
    EXPECT_EQ(field.type, FormFieldType::number);
    EXPECT_EQ(field.label, QStringLiteral("Marks"));
    EXPECT_EQ(field.options.dump(), R"({"noDecimals":true})");
}

// The options pass through the configuration and back with toMap, so validation sees them in
// written form and not as the raw test text.
FormField fieldsListField(const char* options) {
    FormField field;
    field.id = QStringLiteral("list");
    field.type = FormFieldType::fieldsList;
    field.label = QStringLiteral("Checklist");
    field.options = listConfig(options).toMap();
    return field;
}

// Row r2 has a blank label and r1 a padded one, which the tests below use to check how a row is
// named in messages.
constexpr const char* kRequiredRows =
    R"({"version":1,"fieldType":"text","label":"Answer","required":true,"items":[)"
    R"({"id":"r1","label":"  Reading "},{"id":"r2","label":" "},{"id":"r3","label":"Writing"}]})";

// Only r2 lacks an answer, and the built-in message names the slot label "Answer", not the row. In
// the second submission the empty value under "gone" is ignored, because no item has that id.
TEST(FieldsListValidation, FirstFailingRowInRowOrderNamesTheRuntimeField) {
    const FormField field = fieldsListField(kRequiredRows);
    EXPECT_EQ(
        validateFormFieldSubmissionValue(field, Json::parse(R"({"valuesByItemId":{"r1":"ok","r3":"ok"}})")),
        QStringLiteral("Answer is required"));
    EXPECT_EQ(validateFormFieldSubmissionValue(
                  field, Json::parse(R"({"valuesByItemId":{"r1":"ok","r2":"ok","r3":"ok","gone":""}})")),
              std::nullopt);
}

TEST(FieldsListValidation, RequiredCallbackGetsTheRowLabel) {
    const FormField field = fieldsListField(kRequiredRows);
    QStringList asked;
    FieldValidationMessages messages;
    // Recording each name shows how often the callback is asked, as well as what it is asked
    // about.
    messages.required = [&asked](const QString& name) {
        asked.append(name);
        return std::optional<QString>(name + QStringLiteral(" wajib diisi"));
    };
    EXPECT_EQ(validateFormFieldSubmissionValue(field, Json::parse(R"({"valuesByItemId":{"r2":"x"}})"), Json(),
                                               messages),
              QStringLiteral("Reading wajib diisi"));
    // Now r2 and r3 are both unanswered. The blank label of r2 cannot name the row, so the label
    // of the whole field is used.
    EXPECT_EQ(validateFormFieldSubmissionValue(field, Json::parse(R"({"valuesByItemId":{"r1":"x"}})"), Json(),
                                               messages),
              QStringLiteral("Checklist wajib diisi"));
    // One name per validation proves that checking stops at the first failing row: "Writing" is
    // never asked about, though r3 is empty both times.
    EXPECT_EQ(asked, QStringList({QStringLiteral("Reading"), QStringLiteral("Checklist")}));
}

TEST(FieldsListValidation, RowValuesRunTheSlotChecks) {
    const FormField field =
        fieldsListField(R"({"version":1,"fieldType":"slider","label":"Level","settings":{"min":1,"max":5},)"
                        R"("items":[{"id":"a","label":"A"},{"id":"b","label":"B"}]})");
    // Row a passes with 3 and row b fails with 9. The message uses the slot label "Level" and
    // prints the bounds as doubles.
    EXPECT_EQ(validateFormFieldSubmissionValue(field, Json::parse(R"({"valuesByItemId":{"a":3,"b":9}})")),
              QStringLiteral("Level must be between 1.0 and 5.0"));
    // A null submission passes because this list is not marked as required.
    EXPECT_EQ(validateFormFieldSubmissionValue(field, Json()), std::nullopt);
}

}  // namespace
}  // namespace selector_runtime_fields_test
}  // namespace sk
