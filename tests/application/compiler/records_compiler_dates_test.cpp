/*
 * Pins the three date texts of the records compiler to one instant, given in local time so that
 * the expected day and hour hold in whatever time zone the tests run.
 */
#include "application/compiler/records_compiler_dates.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace sk {
namespace records_compiler_dates_test {
namespace {

// 5 March 2026, 15:07 on this computer's clock.
Timestamp localAfternoon() {
    return Timestamp::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(15, 7), Qt::LocalTime));
}

TEST(RecordsCompilerDatesTest, CompactDatesAreLocalDayAndMonth) {
    EXPECT_EQ(compactCompilerDate(localAfternoon()), QStringLiteral("5 Mar"));
    EXPECT_EQ(compactCompilerDate(std::nullopt), QString());
    EXPECT_EQ(compactCompilerPreviewDate(localAfternoon()), QStringLiteral("3/5"));
    EXPECT_EQ(compactCompilerPreviewDate(std::nullopt), QStringLiteral("\u2014"));
}

TEST(RecordsCompilerDatesTest, TheSubtitleIsTheMediumDateAndTheTime) {
    // Only the start and the end are compared, so the character between 3:07 and PM may be an
    // ordinary space or another kind.
    const QString subtitle = recordCreatedAtSubtitle(localAfternoon());
    EXPECT_TRUE(subtitle.startsWith(QStringLiteral("Mar 5, 2026 3:07"))) << subtitle.toStdString();
    EXPECT_TRUE(subtitle.endsWith(QStringLiteral("PM"))) << subtitle.toStdString();
}

}  // namespace
}  // namespace records_compiler_dates_test
}  // namespace sk
