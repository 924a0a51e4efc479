/*
 * Checks the short date text shown for a subtopic: the ordinal day and month in English, the plain
 * day number and month in Malay, and nothing when the date is missing or cannot be read. The day
 * must be the one written in the text, whatever time zone the computer is set to.
 */
#include "state/panels/subtopic_date_chip.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <ctime>

namespace sk {
namespace subtopic_date_chip_test {
namespace {

TEST(SubtopicDateChip, OrdinalDaysTakeTheirEnglishEndings) {
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3, so the last digit alone cannot
    // decide, while 21, 22 and 23 follow it again.
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                 {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                 {22, "22nd"}, {23, "23rd"}, {30, "30th"}, {31, "31st"}};
    for (const auto& [day, text] : cases) EXPECT_EQ(formatOrdinalDay(day), text) << day;
}

TEST(SubtopicDateChip, EnglishShowsTheOrdinalDayAndTheMonth) {
    EXPECT_EQ(subtopicDateChipText(QString("2025-03-01"), "en"), "1st March");
    EXPECT_EQ(subtopicDateChipText(QString(" 2025-03-11T00:00:00.000Z "), "en"), "11th March");
    EXPECT_EQ(subtopicDateChipText(QString("2025-03-22"), "en"), "22nd March");
}

TEST(SubtopicDateChip, ADateWithoutItsZoneKeepsItsDayInEveryTimeZone) {
    const QByteArray before = qgetenv("TZ");
    // One zone lies ahead of UTC and one behind. Midnight UTC on 1 March is still 28 February in
    // Los Angeles, so a conversion to local time would show the wrong day there.
    for (const char* zone : {"Asia/Kuala_Lumpur", "America/Los_Angeles"}) {
        qputenv("TZ", zone);
        // The C library takes up the changed variable when tzset is called, so the call follows
        // each change, the last one included.
        tzset();
        EXPECT_EQ(subtopicDateChipText(QString("2025-03-01"), "en"), "1st March") << zone;
        EXPECT_EQ(subtopicDateChipText(QString("2025-03-01T00:00:00Z"), "en"), "1st March") << zone;
    }
    // TZ belongs to the whole process, so it is put back for the tests that follow. The checks
    // above are EXPECTs, which let a failing run still get here.
    if (before.isEmpty()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", before);
    }
    tzset();
}

TEST(SubtopicDateChip, MalayShowsTheDayNumberAndTheMalayMonth) {
    EXPECT_EQ(subtopicDateChipText(QString("2025-03-01"), "ms"), "1 Mac");
}

TEST(SubtopicDateChip, NoChipWithoutAValidDate) {
    EXPECT_EQ(subtopicDateChipText(std::nullopt, "en"), std::nullopt);
    EXPECT_EQ(subtopicDateChipText(QString("   "), "en"), std::nullopt);
    EXPECT_EQ(subtopicDateChipText(QString("next week"), "en"), std::nullopt);
}

}  // namespace
}  // namespace subtopic_date_chip_test
}  // namespace sk
