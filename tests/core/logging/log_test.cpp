/*
 * Sends log records through log() and reads them back from a LogCapture, which takes records for
 * as long as it is in scope. The line format is checked separately on a hand-built record, so that
 * test needs no capture.
 */
#include "core/logging/log.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace log_test {
namespace {

TEST(Log, CaptureKeepsComponentLevelAndText) {
    test::LogCapture capture;
    log(QStringLiteral("openBox failed name=classgroups"), QStringLiteral("DataLayer"), LogLevel::warning,
        QStringLiteral("disk full"));

    ASSERT_EQ(capture.records().size(), 1);
    const LogRecord& record = capture.records().first();
    EXPECT_EQ(record.component, QStringLiteral("DataLayer"));
    EXPECT_EQ(static_cast<int>(record.level), 900);
    EXPECT_EQ(record.message, QStringLiteral("openBox failed name=classgroups"));
    EXPECT_EQ(record.error, QStringLiteral("disk full"));
}

// Captures nest: while inner lives it takes the record and outer gets nothing, so outer ends with
// one record, not two.
TEST(Log, CaptureEndsWithItsScope) {
    test::LogCapture outer;
    {
        test::LogCapture inner;
        log(QStringLiteral("inside"), QStringLiteral("Test"));
        EXPECT_EQ(inner.records().size(), 1);
    }
    log(QStringLiteral("after"), QStringLiteral("Test"));
    ASSERT_EQ(outer.records().size(), 1);
    EXPECT_EQ(outer.records().first().message, QStringLiteral("after"));
}

TEST(Log, LineNamesLevelComponentAndError) {
    // The last field is left empty, and the expected line shows nothing for it.
    const LogRecord record{QStringLiteral("save failed id=1"), QStringLiteral("Repo"), LogLevel::warning,
                           QStringLiteral("boom"), {}};
    EXPECT_EQ(formatLogLine(record), QStringLiteral("[WARNING] Repo: save failed id=1 error=boom"));
}

}  // namespace
}  // namespace log_test
}  // namespace sk
