/*
 * Types into a number field and checks which characters get through, what is reported after each
 * edit and when a message appears. Text that reads as a number is reported as a JSON number, other
 * text as it stands, and a cleared field as nullopt. The last tests go the other way, from a
 * stored number to the shown text, and make sure that the host's echo of a value does not disturb
 * typing.
 */
#include "ui/fields/package_number_input.h"

#include "support/form_field_fixture.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/popover/popover_window.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace package_number_input_test {
namespace {

using test::fieldWithOptions;

class PackageNumberInputTest : public ::testing::Test {
protected:
    // Gives the field the focus as well, which the last test depends on: the host's value is held
    // back while the teacher types.
    PackageNumberInput& show(const char* options, std::optional<Json> value = std::nullopt,
                             FieldDisplayMode mode = FieldDisplayMode::fill) {
        FieldInputArgs args;
        args.field = fieldWithOptions(FormFieldType::number, options);
        args.field.label = "Score";
        args.value = std::move(value);
        args.mode = mode;
        args.onChanged = [this](const std::optional<Json>& changed) { reported.push_back(changed); };
        input = std::make_unique<PackageNumberInput>(args, env.environment, &screen.window);
        input->show();
        input->textField()->input()->setFocus();
        return *input;
    }

    // Sends one key at a time, so the filter and the report run for each character.
    void type(const QString& text) { QTest::keyClicks(input->textField()->lineEdit(), text); }

    test::PopoverWindow screen;
    test::FieldInputTestEnvironment env;
    std::unique_ptr<PackageNumberInput> input;
    std::vector<std::optional<Json>> reported;
};

TEST_F(PackageNumberInputTest, OnlyDigitsGetThroughWithNoNegativeAndWholeNumbers) {
    show(R"({"noNegative":true,"wholeNumbersOnly":true})");
    // The minus and the point are dropped as they are typed, which leaves 35 and not 3.5.
    type("-3.5");
    EXPECT_EQ(input->textField()->text(), "35");
    EXPECT_EQ(reported.back(), Json(35));
}

TEST_F(PackageNumberInputTest, ReportsNumbersTextsAndNoneForAClearedField) {
    show(R"({})");
    type("007");
    // Leading zeros are lost in the number, though they were typed.
    EXPECT_EQ(reported.back(), Json(7));
    input->textField()->lineEdit()->clear();
    EXPECT_EQ(reported.back(), std::nullopt) << "neither the empty text nor 0";
    type("-");
    // A lone minus is not a number yet, so it goes out as text.
    EXPECT_EQ(reported.back(), Json("-"));
    input->textField()->lineEdit()->clear();
    type("1.2.3");
    EXPECT_EQ(reported.back(), Json("1.2.3"));
    EXPECT_EQ(input->textField()->errorText(), "Value must be numeric.");
}

TEST_F(PackageNumberInputTest, StartsWithTheStoredNumberInItsTextForm) {
    // The stored 5.0 is a floating-point number and keeps its decimal in the text.
    show(R"({})", Json(5.0));
    EXPECT_EQ(input->textField()->text(), "5.0");
    EXPECT_TRUE(reported.empty());
}

TEST_F(PackageNumberInputTest, TheHostsValueDoesNotRewriteWhatIsBeingTyped) {
    PackageNumberInput& shown = show(R"({})");
    type("1.");
    FieldInputArgs next = shown.args();
    // Hands the field's own report back to it, as a host does after storing the value. Writing it
    // out again would turn "1." into "1.0" under the cursor.
    next.value = reported.back();
    shown.updateArgs(next);
    env.frames.endFrame();
    EXPECT_EQ(shown.textField()->text(), "1.") << "1. reads as 1.0, but the teacher is still typing";
}

}  // namespace
}  // namespace package_number_input_test
}  // namespace sk
