#include "core/time/system_time_zone.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace sk {
namespace {

// Run with TZ unset, as a desktop session starts the program: the zone Qt and the C library see is
// the same after the zone file is made to be read once, and so are the local times of dates in
// and out of summer time.
TEST(SystemTimeZone, ReadingTheZoneOnceKeepsTheZoneAndItsLocalTimes) {
    const QByteArray given = qgetenv("TZ");
    const bool wasSet = qEnvironmentVariableIsSet("TZ");
    qunsetenv("TZ");
    const QByteArray zoneBefore = QTimeZone::systemTimeZoneId();
    const QDateTime winter = QDateTime::fromSecsSinceEpoch(1'767'225'600);  // 2026-01-01T00:00Z
    const QDateTime summer = QDateTime::fromSecsSinceEpoch(1'782'864'000);  // 2026-07-01T00:00Z
    const QString winterBefore = winter.toLocalTime().toString(Qt::ISODate);
    const QString summerBefore = summer.toLocalTime().toString(Qt::ISODate);

    readSystemTimeZoneOnce();

    EXPECT_EQ(QTimeZone::systemTimeZoneId(), zoneBefore);
    EXPECT_EQ(winter.toLocalTime().toString(Qt::ISODate), winterBefore);
    EXPECT_EQ(summer.toLocalTime().toString(Qt::ISODate), summerBefore);
    if (wasSet) qputenv("TZ", given);
    else qunsetenv("TZ");
}

TEST(SystemTimeZone, AZoneTheUserSetIsLeftAsItIs) {
    const QByteArray given = qgetenv("TZ");
    const bool wasSet = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Asia/Kuala_Lumpur");
    readSystemTimeZoneOnce();
    EXPECT_EQ(qgetenv("TZ"), "Asia/Kuala_Lumpur");
    if (wasSet) qputenv("TZ", given);
    else qunsetenv("TZ");
}

// The zone the program reads as the system's: the one Qt reads, whether TZ is the zone file read
// once, a zone the user named, or unset.
TEST(SystemTimeZone, TheProgramsZoneIsTheOneQtReads) {
    const QByteArray given = qgetenv("TZ");
    const bool wasSet = qEnvironmentVariableIsSet("TZ");
    for (const char* zone : {":/etc/localtime", "Asia/Kuala_Lumpur", "Europe/Berlin", ":/etc/localtime", ""}) {
        SCOPED_TRACE(zone);
        if (*zone) qputenv("TZ", zone);
        else qunsetenv("TZ");
        tzset();
        EXPECT_EQ(systemTimeZone(), QTimeZone::systemTimeZone());
        EXPECT_EQ(systemTimeZone().id(), QTimeZone::systemTimeZoneId());
    }
    if (wasSet) qputenv("TZ", given);
    else qunsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace sk
