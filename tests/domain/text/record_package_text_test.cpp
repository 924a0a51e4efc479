/*
 * Checks the names and size texts of record packages. The names are built from a save time on the
 * local clock, so those tests pin the zone before making a timestamp. The file name is checked in
 * English, the display name in two languages, and sizes against a table.
 */
#include "domain/text/record_package_text.h"

#include "domain/text/default_formatting_locale.h"

#include "support/time_zone_guard.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace sk {
namespace record_package_text_test {
namespace {

// Reads the parts as wall-clock time in the current zone, so call it after the zone guard is in
// place.
Timestamp localTime(int year, int month, int day, int hour, int minute) {
    return Timestamp::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime));
}

TEST(RecordPackageText, TheFileNameIsTheLocalSaveTimeOnTheTwelveHourClock) {
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    EXPECT_EQ(recordPackageFileName(localTime(2024, 3, 5, 15, 7)), "03-07-PM Tue-05-Mar-2024.krcd");
    // On the twelve-hour clock, hour 0 is written as 12 AM and hour 12 as 12 PM.
    EXPECT_EQ(recordPackageFileName(localTime(2024, 3, 5, 0, 5)), "12-05-AM Tue-05-Mar-2024.krcd");
    EXPECT_EQ(recordPackageFileName(localTime(2024, 3, 5, 12, 30)), "12-30-PM Tue-05-Mar-2024.krcd");
    EXPECT_EQ(recordPackageFileName(localTime(2024, 3, 5, 11, 59)), "11-59-AM Tue-05-Mar-2024.krcd");
    EXPECT_EQ(recordPackageFileName(localTime(2025, 12, 28, 23, 0)), "11-00-PM Sun-28-Dec-2025.krcd");
    // 07:07 UTC is 15:07 in Kuala Lumpur: the name follows the local clock.
    EXPECT_EQ(recordPackageFileName(*Timestamp::parseIso8601(u"2024-03-05T07:07:00Z")), "03-07-PM Tue-05-Mar-2024.krcd");
}

TEST(RecordPackageText, TheShownNameWritesDayAndMonthInTheFormattingLanguage) {
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    const Timestamp saved = localTime(2026, 12, 18, 6, 35);
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "06-35-AM Fri-18-Dec-2026.krcd"},
        {"ms", "06-35-AM Jum-18-Dis-2026.krcd"},
    };
    for (const auto& [locale, name] : cases) {
        setDefaultFormattingLocale(QString::fromLatin1(locale));
        EXPECT_EQ(recordPackageDisplayName(saved), name) << locale;
    }
    // No fixture restores the shared locale here, so the test does it itself.
    setDefaultFormattingLocale(QStringLiteral("en_US"));
    EXPECT_EQ(recordPackageFileName(saved), "06-35-AM Fri-18-Dec-2026.krcd");
}

TEST(RecordPackageText, SizesReadInKilobytesThenMegabytesWithOneDecimalBelowTen) {
    // The unit is chosen from the byte count before rounding: 1,048,575 bytes are still kilobytes
    // and round to "1024 KB", one byte more is "1.0 MB". 5,000 / 1024 is 4.88, shown as "4.9 KB".
    const std::pair<std::int64_t, const char*> cases[] = {
        {1'000, "1.0 KB"},        {10'240, "10 KB"},    {1'048'575, "1024 KB"}, {1'048'576, "1.0 MB"},
        {15'728'640, "15 MB"},    {5'000, "4.9 KB"},    {0, "0.0 KB"},          {9'961'472, "9.5 MB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(recordPackageSizeText(bytes), text) << bytes;
}

}  // namespace
}  // namespace record_package_text_test
}  // namespace sk
