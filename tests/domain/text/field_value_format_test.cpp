/*
 * Checks the text shown for a form field's stored value. Each table row builds a field from a type
 * and JSON options, sets the program's language, and formats the parsed value in a fixed zone.
 * Separate tests then cover zone conversion, absent values and empty date or time texts. The
 * default formatting locale is shared by the tests, so the fixture resets it after each one.
 */
#include "domain/text/field_value_format.h"

#include "domain/text/default_formatting_locale.h"
#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace field_value_format_test {
namespace {

// The program's language for one test; the default is put back afterwards.
class FormatFieldValueTest : public ::testing::Test {
protected:
    // TearDown runs after a failed assertion too, so the language of the last table row cannot
    // leak into the next test.
    void TearDown() override { setDefaultFormattingLocale(QStringLiteral("en_US")); }
};

struct Case {
    FormFieldType type;
    const char* options;
    // A text value needs its own JSON quotes: "4A" in quotes is a string, while 5.0 without them
    // is a number.
    const char* value;  // JSON text
    const char* appLocale;
    const char* text;
};

TEST_F(FormatFieldValueTest, ShowsEachTypeAsRecordsAndExportsDo) {
    using T = FormFieldType;
    // Some rows carry a rule. The checkbox group trims " B" to match a choice and drops "C", which
    // is not one, giving "A; B". A date field keeps the day alone, so 23:30 is shown as 00:00.
    // 01:00 at +08:00 on 6 March is 17:00 UTC on 5 March, hence "5 Mar 2024". The time "25:70"
    // rolls over: 70 minutes are 1:10, making 26:10, which wraps past midnight to 02:10. A text
    // that cannot be read as a date or time is shown as it stands.
    const Case cases[] = {
        {T::toggle, "{}", "true", "en_US", "Yes"},
        {T::toggle, "{}", "false", "en_US", "No"},
        // Values in their stored form: a flag typed as text, a rating above the maximum, a
        // whole-number field holding a fraction.
        {T::toggle, "{}", R"(" TRUE ")", "en_US", "Yes"},
        {T::rating, R"({"maxRating":10})", "11", "en_US", "10"},
        {T::number, R"({"noDecimals":true})", R"("5.5")", "en_US", "5"},
        {T::radioGroup, R"({"choices":["B"]})", R"(" B ")", "en_US", "B"},
        {T::date, R"({"format":"d MMM yyyy HH:mm"})", R"("2024-03-05T23:30:00Z")", "en_US",
         "5 Mar 2024 00:00"},
        {T::checkbox, R"({"checkedLabel":"  Present "})", "true", "en_US", "Present"},
        {T::checkbox, R"({"checkedLabel":"   "})", "true", "en_US", "Yes"},
        {T::checkbox, R"({"uncheckedLabel":"Absent"})", "false", "en_US", "Absent"},
        {T::checkbox, "{}", "false", "en_US", "No"},
        {T::checkboxGroup, "{}", "[]", "en_US", "(none)"},
        {T::checkboxGroup, R"({"choices":["A","B"]})", R"(["A"," B","C"])", "en_US", "A; B"},
        {T::checkboxGroup, "{}", R"("")", "en_US", "(none)"},
        {T::dropdown, R"({"separator":" / "})", R"(["A","B"])", "en_US", "A / B"},
        {T::dropdown, "{}", R"(["A","B"])", "en_US", "A, B"},
        {T::classesDropdown, "{}", R"("4A")", "en_US", "4A"},
        {T::image, "{}", R"(["h1"])", "en_US", "1 image attached"},
        {T::image, "{}", R"(["h1","h2","h3"])", "en_US", "3 images attached"},
        {T::file, "{}", R"(["h1","h2"])", "en_US", "2 files attached"},
        {T::image, "{}", "[]", "en_US", "(none)"},
        {T::file, "{}", R"("h1")", "en_US", "(none)"},
        {T::number, "{}", "5.0", "en_US", "5.0"},
        {T::slider, "{}", "2.5", "en_US", "2.5"},
        {T::textInput, "{}", R"("  as typed ")", "en_US", "  as typed "},
        {T::fileAndImages, "{}", R"(["a","b"])", "en_US", "[a, b]"},
        // Dates: the stored text without a pattern, else the pattern in the date language.
        {T::date, "{}", R"("2024-03-05")", "en_US", "2024-03-05"},
        {T::date, R"({"format":"d MMM yyyy"})", R"("2024-03-05")", "en_US", "5 Mar 2024"},
        {T::date, R"({"format":"d MMM yyyy"})", R"("2024-03-05")", "ms", "5 Mac 2024"},
        {T::date, R"({"format":"d MMM yyyy","dateLanguage":"ms"})", R"("2024-03-05")", "en_US", "5 Mac 2024"},
        {T::date, R"({"format":"EEEE","dateLanguage":"en"})", R"("2024-03-05")", "ms", "Tuesday"},
        {T::date, R"({"format":"  "})", R"("2024-03-05")", "en_US", "2024-03-05"},
        {T::date, R"({"format":"d MMM yyyy"})", R"("05/03/2024")", "en_US", "05/03/2024"},
        // A zoned text on the wall clock of the zone given: UTC in this table.
        {T::dateTime, R"({"format":"d MMM yyyy HH:mm"})", R"("2024-03-05T23:30:00Z")", "en_US",
         "5 Mar 2024 23:30"},
        {T::date, R"({"format":"d MMM yyyy"})", R"("2024-03-06T01:00+08:00")", "en_US", "5 Mar 2024"},
        {T::dateTime, "{}", R"("2024-05-06T07:08:00.000")", "en_US", "2024-05-06 07:08"},
        {T::dateTime, R"({"format":"EEEE h:mm a"})", R"("2024-05-06 19:08")", "ms", "Isnin 7:08 PM"},
        // Times: always the program's language, the Malay day period shown as in English.
        {T::time, R"({"format":"h:mm a"})", R"("14:30")", "en_US", "2:30 PM"},
        {T::time, R"({"format":"h:mm a"})", R"("14:30")", "ms", "2:30 PM"},
        {T::time, R"({"format":"h:mm a"})", R"("09:05")", "ms_MY", "9:05 AM"},
        {T::time, R"({"format":"h:mm a","dateLanguage":"ms"})", R"("14:30")", "en_US", "2:30 PM"},
        {T::time, R"({"format":"h:mm a"})", R"("14:30 PM")", "en_US", "14:30 PM"},
        {T::time, R"({"format":"h:mm a"})", R"("7")", "en_US", "7"},
        {T::time, "{}", R"("7:05")", "en_US", "07:05"},
        {T::time, R"({"format":"HH:mm"})", R"("25:70")", "en_US", "02:10"},
        {T::time, R"({"format":"HH:mm"})", R"(" 8 : 15 ")", "en_US", "08:15"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 in %3")
                         .arg(formFieldTypeName(row.type), row.value, row.appLocale)
                         .toStdString());
        // The language must be set before formatting, since the call below receives no locale.
        setDefaultFormattingLocale(QString::fromUtf8(row.appLocale));
        const FormField field = test::fieldWithOptions(row.type, row.options);
        // UTC is passed so that zoned rows give the same text on each machine.
        EXPECT_EQ(formatFormFieldDisplayValue(field, Json::parse(row.value), QStringLiteral("(none)"), QTimeZone::utc()),
                  QString::fromUtf8(row.text));
    }
}

TEST_F(FormatFieldValueTest, AZonedTextIsShownInTheZoneGivenAndOneWithoutZoneAsWritten) {
    // Both zones are plain offsets in seconds, so no daylight saving rule can shift the expected
    // times.
    const QTimeZone kualaLumpur(8 * 3600);
    const QTimeZone newYorkWinter(-5 * 3600);
    const FormField dateTime = test::fieldWithOptions(FormFieldType::dateTime, R"({"format":"d MMM yyyy HH:mm"})");
    const FormField date = test::fieldWithOptions(FormFieldType::date, R"({"format":"d MMM yyyy"})");
    const Json savedLateInUtc("2024-03-05T23:30:00Z");
    // 23:30 UTC plus eight hours is 07:30 on the next day; minus five hours it is 18:30 on the
    // same day.
    EXPECT_EQ(formatFormFieldDisplayValue(dateTime, savedLateInUtc, {}, kualaLumpur), "6 Mar 2024 07:30");
    EXPECT_EQ(formatFormFieldDisplayValue(dateTime, savedLateInUtc, {}, newYorkWinter), "5 Mar 2024 18:30");
    EXPECT_EQ(formatFormFieldDisplayValue(dateTime, Json("2024-03-06T01:00+08:00"), {}, QTimeZone::utc()),
              "5 Mar 2024 17:00");
    // A text without a zone is not converted, so one expected text holds for both zones, although
    // they lie 13 hours apart.
    for (const QTimeZone& zone : {kualaLumpur, newYorkWinter}) {
        EXPECT_EQ(formatFormFieldDisplayValue(dateTime, Json("2024-05-06T07:08:00"), {}, zone), "6 May 2024 07:08");
        EXPECT_EQ(formatFormFieldDisplayValue(date, Json("2024-05-06"), {}, zone), "6 May 2024");
    }
    // The expected text depends on the machine, so the default is compared with the system zone
    // passed explicitly.
    EXPECT_EQ(formatFormFieldDisplayValue(dateTime, savedLateInUtc),
              formatFormFieldDisplayValue(dateTime, savedLateInUtc, {}, QTimeZone::systemTimeZone()))
        << "the local zone by default";
}

TEST_F(FormatFieldValueTest, AnAbsentValueGivesTheEmptyTextForEveryType) {
    for (const FormFieldType type : kAllFormFieldTypes) {
        SCOPED_TRACE(formFieldTypeName(type).toStdString());
        const FormField field = test::fieldWithOptions(type, R"({"format":"d MMM yyyy"})");
        EXPECT_EQ(formatFormFieldDisplayValue(field, Json(), QStringLiteral("(no value)")),
                  QStringLiteral("(no value)"));
        // Without an empty text argument the result is an empty string. QString equality treats
        // null and empty alike, so either would pass.
        EXPECT_EQ(formatFormFieldDisplayValue(field, Json()), QString());
    }
}

TEST_F(FormatFieldValueTest, AnEmptyDateOrTimeTextGivesTheEmptyText) {
    for (const FormFieldType type : {FormFieldType::date, FormFieldType::time, FormFieldType::dateTime}) {
        const FormField field = test::fieldWithOptions(type, "{}");
        // An empty string is a value, unlike the null JSON of the test above, yet for these types
        // it leads to the same empty text.
        EXPECT_EQ(formatFormFieldDisplayValue(field, Json(""), QStringLiteral("-")), QStringLiteral("-"));
    }
}

}  // namespace
}  // namespace field_value_format_test
}  // namespace sk
