/*
 * Follows a date, time or date-and-time field from its stored value to the shown text, through the
 * picker dialog, and back to the value it reports. The shown text depends on the field's format
 * and the reported value does not. Each test queues an answer on the fake desktop before it opens
 * the picker, because the answer has to be waiting when the modal dialog appears. Later tests
 * cover the current-time button, the minimum date, the calendar's language and the look in each
 * theme and language.
 */
#include "ui/fields/package_date_time_input.h"

#include "support/form_field_fixture.h"
#include "ui/fields/date_time_picker_dialog.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/popover/popover_window.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace package_date_time_input_test {
namespace {

using test::fieldWithOptions;

class PackageDateTimeInputTest : public ::testing::Test {
protected:
    // Each call replaces the input made before it, so a reference from an earlier call dangles
    // after the next one. The label "Due" is fixed because the message about the minimum date
    // starts with it.
    PackageDateTimeInput& show(FormFieldType type, const char* options, std::optional<Json> value,
                               FieldDisplayMode mode = FieldDisplayMode::fill) {
        FieldInputArgs args;
        args.field = fieldWithOptions(type, options);
        args.field.label = "Due";
        args.value = std::move(value);
        args.mode = mode;
        args.onChanged = [this](const std::optional<Json>& changed) { reported.push_back(changed); };
        input = std::make_unique<PackageDateTimeInput>(args, env.environment, &screen.window);
        input->setGeometry(20, 20, 400, 70);
        input->show();
        return *input;
    }

    test::PopoverWindow screen;
    test::FieldInputTestEnvironment env;
    // Declared after the window and the environment it uses, so it is destroyed before them.
    std::unique_ptr<PackageDateTimeInput> input;
    std::vector<std::optional<Json>> reported;
};

TEST_F(PackageDateTimeInputTest, ShowsTheFormatButReportsTheStoredForm) {
    // The format shapes the display alone: 2025-03-07 reads 07/03/2025, but the report further
    // down is "2025-03-08".
    show(FormFieldType::date, R"({"format":"dd/MM/yyyy"})", Json("2025-03-07"));
    EXPECT_EQ(input->display()->text(), "07/03/2025");
    env.desktop.answerModal([](QDialog& dialog) {
        // The dialog is shown so that it can take real key presses, unlike in the tests that only
        // return a result code.
        dialog.show();
        auto& picker = static_cast<DateTimePickerDialog&>(dialog);
        EXPECT_EQ(picker.calendar()->selectedDate(), QDate(2025, 3, 7));
        // The arrow goes to the table inside the calendar widget, which handles the day keys, and
        // moves the date from the 7th to the 8th.
        QTest::keyClick(picker.calendar()->findChild<QTableView*>(), Qt::Key_Right);
        QTest::keyClick(&dialog, Qt::Key_Return);
        // Return has already closed the dialog, so its own result is handed on as the answer.
        return dialog.result();
    });
    input->display()->input()->setFocus();
    // Return in the display field opens the picker, the keyboard's equal to the mouse click used
    // in the next test.
    QTest::keyClick(input->display()->input(), Qt::Key_Return);
    EXPECT_EQ(reported, (std::vector<std::optional<Json>>{Json("2025-03-08")}));
}

TEST_F(PackageDateTimeInputTest, ATimeStartsAtItsHourAndReportsTheOnePicked) {
    show(FormFieldType::time, R"({})", Json("7:05"));
    // The stored "7:05" is read leniently and shown with a padded hour.
    EXPECT_EQ(input->display()->text(), "07:05");
    env.desktop.answerModal([](QDialog& dialog) {
        auto& picker = static_cast<DateTimePickerDialog&>(dialog);
        // A time field's dialog has no calendar, so callers must expect a null pointer here.
        EXPECT_EQ(picker.calendar(), nullptr);
        EXPECT_EQ(picker.timeEdit()->time(), QTime(7, 5));
        picker.timeEdit()->setTime(QTime(14, 30));
        // Accepts without pressing a button; the input then reads the time left in the editor.
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(input->display()->input(), Qt::LeftButton);
    EXPECT_EQ(reported, (std::vector<std::optional<Json>>{Json("14:30")}));
}

TEST_F(PackageDateTimeInputTest, TheCurrentTimeButtonTakesTheClocksTime) {
    // The clock is set with 31 seconds to show that they are kept in the report and not cut to the
    // minute.
    env.clock.set(Timestamp::fromDateTime(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 31))));
    show(FormFieldType::dateTime, R"({})", std::nullopt);
    ASSERT_NE(input->useCurrentButton(), nullptr);
    EXPECT_EQ(input->useCurrentButton()->toolTip(), "Use current date and time");
    QTest::mouseClick(input->useCurrentButton(), Qt::LeftButton);
    // The button reports at once, without a dialog, in the stored form with milliseconds.
    EXPECT_EQ(reported, (std::vector<std::optional<Json>>{Json("2025-03-07T09:05:31.000")}));
}

TEST_F(PackageDateTimeInputTest, ALockedInputHasNoCurrentTimeButton) {
    show(FormFieldType::date, R"({})", Json("2025-03-07"), FieldDisplayMode::locked);
    EXPECT_EQ(input->useCurrentButton(), nullptr);
}

// 31 December 2024 is one day before the minimum. The same value gives a message in fill and none
// in the builder preview.
TEST_F(PackageDateTimeInputTest, AValueBeforeTheMinimumShowsItsMessageInFill) {
    show(FormFieldType::date, R"({"minDate":"2025-01-01"})", Json("2024-12-31"));
    EXPECT_EQ(input->display()->errorText(), "Due is before the allowed minimum");
    show(FormFieldType::date, R"({"minDate":"2025-01-01"})", Json("2024-12-31"), FieldDisplayMode::builderPreview);
    EXPECT_TRUE(input->display()->errorText().isEmpty());
}

// The field's language reaches the calendar of a date field only; a date-and-time field opens with
// an English calendar even with "ms" set. Both dialogs are rejected, so nothing may be reported.
TEST_F(PackageDateTimeInputTest, AMalayDateFieldOpensAMalayCalendarAndItsTimeDialogInEnglish) {
    show(FormFieldType::date, R"({"dateLanguage":"ms"})", Json("2025-03-07"));
    env.desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(static_cast<DateTimePickerDialog&>(dialog).calendar()->locale().language(), QLocale::Malay);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(input->display()->input(), Qt::LeftButton);
    // This replaces the date input, so the click below opens the new field's dialog.
    show(FormFieldType::dateTime, R"({"dateLanguage":"ms"})", Json("2025-03-07T09:05:00.000"));
    env.desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(static_cast<DateTimePickerDialog&>(dialog).calendar()->locale().language(), QLocale::English);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(input->display()->input(), Qt::LeftButton);
    EXPECT_TRUE(reported.empty());
}

// Runs apart from the fixture above because each case must install its theme and language before
// any widget is built.
class PackageDateTimeInputLookTest : public ::testing::TestWithParam<test::Look> {};

TEST_P(PackageDateTimeInputLookTest, ADateWithItsCurrentDateButton) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    test::FieldInputTestEnvironment env;
    FieldInputArgs args;
    args.field = fieldWithOptions(FormFieldType::date, R"({"format":"d MMMM yyyy"})");
    args.value = Json("2025-03-07");
    QWidget window;
    // Leaves a margin of 10 on each side of the 400 by 70 input.
    window.resize(420, 90);
    PackageDateTimeInput input(args, env.environment, &window);
    input.setGeometry(10, 10, 400, 70);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(test::matchesThemedReference(window.grab().toImage(), "fields/date_input", look.dark, look.malay));
}

INSTANTIATE_TEST_SUITE_P(Looks, PackageDateTimeInputLookTest, ::testing::ValuesIn(test::kAllLooks),
                         test::lookCaseName);

}  // namespace
}  // namespace package_date_time_input_test
}  // namespace sk
