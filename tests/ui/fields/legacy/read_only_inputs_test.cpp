/*
 * Checks the fields that show a value in read-only mode: date and time boxes, text and number
 * fields, and flags. Most inputs come from readOnlyInput, which uses the common factory, and each
 * test casts the result to the class it expects for that type. The cases concentrate on values
 * that do not read as their type, on what stands in for a missing value, and on the display
 * language.
 */
#include "ui/fields/legacy/read_only_inputs.h"

#include "support/form_field_fixture.h"
#include "ui/fields/legacy/legacy_field_input.h"
#include "ui/fields/legacy/outlined_value_box.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/texts/text_set_installer.h"
#include "ui/widgets/text/app_text_field.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace sk {
namespace read_only_inputs_test {
namespace {

using test::fieldWithOptions;

// The input is built without a parent, so the returned pointer is its owner. It is given the
// environment, so env must outlive it.
std::unique_ptr<FieldInput> readOnlyInput(test::FieldInputTestEnvironment& env, FormFieldType type,
                                          const char* options, std::optional<Json> value) {
    FieldInputArgs args;
    args.field = fieldWithOptions(type, options);
    args.field.id = "f1";
    args.value = std::move(value);
    args.mode = FieldDisplayMode::readOnly;
    return std::unique_ptr<FieldInput>(buildLegacyFieldInput(std::move(args), env.environment));
}

TEST(FieldDateTimeBox, ShowsTheFormattedValueMutedWhenItDoesNotRead) {
    struct Case {
        FormFieldType type;
        std::optional<Json> value;
        QString text;
        bool muted;
    };
    using enum FormFieldType;
    test::FieldInputTestEnvironment env;
    // A value that does not read is still shown, raw and muted. Among the times, 9:5 is padded to
    // 09:05, 9 alone is muted, and x:30 is passed through unmuted.
    for (const Case& row : {
             Case{date, std::nullopt, "Not filled", true},
             Case{date, Json("2026-03-05"), "2026-03-05", false},
             Case{time, Json("9:5"), "09:05", false},
             Case{time, Json("x:30"), "x:30", false},
             Case{time, Json("9"), "9", true},
             Case{dateTime, Json("2026-03-05T14:30:00"), "2026-03-05 14:30", false},
             Case{dateTime, Json("5/3/2026 14:30"), "5/3/2026 14:30", true},
         }) {
        auto input = readOnlyInput(env, row.type, "{}", row.value);
        const OutlinedValueBox* box = static_cast<FieldDateTimeBox&>(*input).box();
        EXPECT_EQ(box->text(), row.text) << row.value.value_or(Json()).dump();
        EXPECT_EQ(box->isMuted(), row.muted) << row.value.value_or(Json()).dump();
    }
    // Malay comes in only after the loop, whose cases expect the English text.
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    auto malay = readOnlyInput(env, date, "{}", std::nullopt);
    EXPECT_EQ(static_cast<FieldDateTimeBox&>(*malay).box()->text(), "Tidak diisi");
}

TEST(FieldReadOnlyTextInput, ShowsTheValueOrTheTextFieldsPlaceholder) {
    test::FieldInputTestEnvironment env;
    // With no value the placeholder becomes the text itself, separate from the hint. The number
    // field below has a value and no hintText, so its placeholder serves as the hint instead.
    auto text = readOnlyInput(env, FormFieldType::textInput,
                              R"({"placeholder": "Pending", "textboxName": "Status", "hintText": "Type"})", std::nullopt);
    AppTextField* field = static_cast<FieldReadOnlyTextInput&>(*text).control();
    EXPECT_EQ(field->objectName(), "f1-text-readonly");
    EXPECT_EQ(field->text(), "Pending");
    EXPECT_EQ(field->decoration().labelText, "Status");
    EXPECT_EQ(field->decoration().hintText, "Type");
    EXPECT_TRUE(field->lineEdit()->isReadOnly());

    auto number = readOnlyInput(env, FormFieldType::number, R"({"placeholder": "0 to 10"})", Json(7.5));
    AppTextField* numberField = static_cast<FieldReadOnlyTextInput&>(*number).control();
    EXPECT_EQ(numberField->objectName(), "f1-number-readonly");
    EXPECT_EQ(numberField->text(), "7.5");
    EXPECT_EQ(numberField->decoration().hintText, "0 to 10") << "a number's hint falls back on the placeholder";

    auto multiline = readOnlyInput(env, FormFieldType::textInput, R"({"multiline": true})", Json("One\nTwo"));
    // A multiline field holds its text in a plain text edit, which can show the line break.
    EXPECT_NE(static_cast<FieldReadOnlyTextInput&>(*multiline).control()->plainTextEdit(), nullptr);
}

TEST(FieldFlagInput, ShowsADisabledControlOnOnlyForTrue) {
    test::FieldInputTestEnvironment env;
    auto toggle = readOnlyInput(env, FormFieldType::toggle, R"({"toggleName": "Present"})", Json(true));
    auto& shown = static_cast<FieldFlagInput&>(*toggle);
    EXPECT_EQ(shown.title()->text(), "Present");
    EXPECT_TRUE(shown.control()->isChecked());
    EXPECT_FALSE(shown.control()->isEnabled());
    // Only the JSON boolean true switches the control on; the string "true" leaves it off. No
    // toggleName is given here, and the title is hidden.
    auto text = readOnlyInput(env, FormFieldType::toggle, "{}", Json("true"));
    EXPECT_FALSE(static_cast<FieldFlagInput&>(*text).control()->isChecked());
    EXPECT_TRUE(static_cast<FieldFlagInput&>(*text).title()->isHidden());

    FieldInputArgs args;
    // No checkedLabel is given, so the title falls back on the field's label.
    args.field = fieldWithOptions(FormFieldType::checkbox, "{}");
    args.field.label = QStringLiteral("Signed");
    args.value = Json(true);
    args.mode = FieldDisplayMode::readOnly;
    FieldFlagInput checkbox(args, "k");
    EXPECT_EQ(checkbox.title()->text(), "Signed");
    EXPECT_TRUE(checkbox.control()->isChecked());
}

}  // namespace
}  // namespace read_only_inputs_test
}  // namespace sk
