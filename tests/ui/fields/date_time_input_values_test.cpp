/*
 * Checks how date, time and date-time fields move between stored JSON, the picker and the shown
 * text. dateTimeInitialValue reads the stored form into a starting moment, and dateTimeOutput
 * turns a picked Timestamp back into it. The locale and format helpers affect only what is shown,
 * and the rule helpers compare a chosen date with the field's options. Fields are built from JSON
 * option strings, so each case exercises the parsing of options too.
 */
#include "ui/fields/date_time_input_values.h"

#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace date_time_input_values_test {
namespace {

using test::fieldWithOptions;

// Builds the moment from local wall-clock parts, so the expected strings do not depend on the time
// zone of the machine running the tests.
Timestamp localTime(int year, int month, int day, int hour, int minute) {
    return Timestamp::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute))).toLocal();
}

TEST(DateTimeInputValues, EachTypeReportsItsStoredForm) {
    const Timestamp picked = localTime(2025, 3, 7, 9, 5);
    EXPECT_EQ(dateTimeOutput(fieldWithOptions(FormFieldType::date, "{}"), picked), Json("2025-03-07"));
    EXPECT_EQ(dateTimeOutput(fieldWithOptions(FormFieldType::time, "{}"), picked), Json("09:05"));
    EXPECT_EQ(dateTimeOutput(fieldWithOptions(FormFieldType::dateTime, "{}"), picked), Json("2025-03-07T09:05:00.000"));
    // Adds 31,482,913 microseconds to 09:05:00, which is 31 seconds and 482913 microseconds, so
    // the fraction needs six digits where the case above shows three.
    const Timestamp withMicros =
        Timestamp::fromMicrosecondsSinceEpoch(picked.microsecondsSinceEpoch() + 31'482'913, false);
    EXPECT_EQ(dateTimeOutput(fieldWithOptions(FormFieldType::dateTime, "{}"), withMicros),
              Json("2025-03-07T09:05:31.482913"));
    // Nothing picked gives no value at all, which differs from a JSON null.
    EXPECT_EQ(dateTimeOutput(fieldWithOptions(FormFieldType::date, "{}"), std::nullopt), std::nullopt);
}

TEST(DateTimeInputValues, ATimeStartsOnAFixedDayAtItsHourAndMinute) {
    // The hour is read without a leading zero here, although the output form pads it, as in
    // "09:05".
    const std::optional<QDateTime> start = dateTimeInitialValue(fieldWithOptions(FormFieldType::time, "{}"), Json("7:05"));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->time(), QTime(7, 5));
    // A stored time carries no date, yet QDateTime needs one; pinning the day keeps the result
    // independent of today.
    EXPECT_EQ(start->date(), QDate(2026, 3, 9));
    EXPECT_EQ(dateTimeOutput(fieldWithOptions(FormFieldType::time, "{}"), localTime(2026, 3, 9, 14, 30)), Json("14:30"));
    // Text that cannot be read as a time gives no starting value.
    EXPECT_FALSE(dateTimeInitialValue(fieldWithOptions(FormFieldType::time, "{}"), Json("noon")));
}

TEST(DateTimeInputValues, DatesAndDateTimesAreReadAsIso) {
    const std::optional<QDateTime> date =
        dateTimeInitialValue(fieldWithOptions(FormFieldType::date, "{}"), Json("2025-03-07"));
    ASSERT_TRUE(date);
    EXPECT_EQ(date->date(), QDate(2025, 3, 7));
    const std::optional<QDateTime> both =
        dateTimeInitialValue(fieldWithOptions(FormFieldType::dateTime, "{}"), Json("2025-03-07T09:05:00.000"));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->time(), QTime(9, 5));
    EXPECT_FALSE(dateTimeInitialValue(fieldWithOptions(FormFieldType::date, "{}"), Json("soon")));
}

TEST(DateTimeInputValues, OnlyTheDatePickerSpeaksMalay) {
    EXPECT_EQ(pickerLocaleFor(DateTimePickerKind::date, "ms"), "ms");
    EXPECT_EQ(pickerLocaleFor(DateTimePickerKind::time, "ms"), "en");
    EXPECT_EQ(pickerLocaleFor(DateTimePickerKind::dateAndTime, "ms"), "en");
    EXPECT_EQ(pickerLocaleFor(DateTimePickerKind::dateAndTime, "en"), "en");
}

TEST(DateTimeInputValues, AFormatShowsTheDateButTheStoredFormStays) {
    const FormField field = fieldWithOptions(FormFieldType::date, R"({"format":"dd/MM/yyyy"})");
    const std::optional<NormalizedDateFormat> format = dateFormatFor(field, DateTimePickerKind::date, "en");
    ASSERT_TRUE(format);
    EXPECT_EQ(format->format(localTime(2025, 3, 7, 0, 0)), "07/03/2025");
    // The same 7 March is shown as 07/03/2025 but stored as 2025-03-07, so changing the format
    // leaves saved answers readable.
    EXPECT_EQ(dateTimeOutput(field, localTime(2025, 3, 7, 0, 0)), Json("2025-03-07"));
    EXPECT_FALSE(dateFormatFor(fieldWithOptions(FormFieldType::date, R"({})"), DateTimePickerKind::date, "en"));
}

TEST(DateTimeInputValues, MalayDateTimesShowAmAndPm) {
    const FormField field = fieldWithOptions(FormFieldType::dateTime, R"({"format":"h:mm a"})");
    const std::optional<NormalizedDateFormat> format = dateFormatFor(field, DateTimePickerKind::dateAndTime, "ms");
    ASSERT_TRUE(format);
    // With "h" and "a", 14:05 becomes 2:05 PM; the marker stays in its English form under "ms".
    EXPECT_EQ(format->format(localTime(2025, 3, 7, 14, 5)), "2:05 PM");
}

TEST(DateTimeInputValues, TheRangeBoundsTheRules) {
    FormField due = fieldWithOptions(FormFieldType::date, R"({"minDate":"2025-01-01","maxDate":"2025-12-31"})");
    due.label = "Due";
    ASSERT_TRUE(firstDateFor(due));
    EXPECT_EQ(firstDateFor(due)->date(), QDate(2025, 1, 1));
    // One day below the minimum fails, while the minimum itself passes in the next check, so the
    // lower bound is inclusive.
    EXPECT_EQ(dateTimeRuleMessage(due, QDateTime(QDate(2024, 12, 31), QTime(0, 0))),
              QString("Due is before the allowed minimum"));
    EXPECT_EQ(dateTimeRuleMessage(due, QDateTime(QDate(2025, 1, 1), QTime(0, 0))), std::nullopt);
    EXPECT_EQ(dateTimeRuleMessage(due, QDateTime(QDate(2026, 1, 1), QTime(0, 0))),
              QString("Due is after the allowed maximum"));
    // An empty value breaks no range; it fails only once the field is required.
    EXPECT_EQ(dateTimeRuleMessage(due, std::nullopt), std::nullopt);
    due.setRequired(true);
    EXPECT_EQ(dateTimeRuleMessage(due, std::nullopt), QString("Due is required"));
    // A time field ignores minDate, and an unreadable minDate sets no bound.
    EXPECT_FALSE(firstDateFor(fieldWithOptions(FormFieldType::time, R"({"minDate":"2025-01-01"})")));
    EXPECT_FALSE(firstDateFor(fieldWithOptions(FormFieldType::date, R"({"minDate":"whenever"})")));
}

}  // namespace
}  // namespace date_time_input_values_test
}  // namespace sk
