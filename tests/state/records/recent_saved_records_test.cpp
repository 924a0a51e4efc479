/*
 * Tests the short list of newest saved records and the rounded age given for a record. The first
 * test builds sixteen records and compares the ids that come back, in order. The second measures
 * ages back from one fixed instant, so it does not depend on the real clock.
 */
#include "state/records/recent_saved_records.h"

#include "state/records/browser_records.h"

#include <gtest/gtest.h>

namespace sk {
namespace recent_saved_records_test {
namespace {

TEST(RecentSavedRecords, TheFifteenNewestOfSixteenWithEqualTimesById) {
    SavedRecordList records;
    // Ids are padded to two digits, so n = 3 gives "r03", saved at minute 3.
    for (int n = 0; n < 14; ++n) records.push_back(test::BrowserRecord{QStringLiteral("r%1").arg(n, 2, 10, QChar('0')), "f", "F", n});
    records.push_back(test::BrowserRecord{"same-b", "f", "F", 100});
    records.push_back(test::BrowserRecord{"same-a", "f", "F", 100});
    const SavedRecordList recent = recentSavedRecords(records);
    QStringList ids;
    for (const auto& record : recent) ids << record->id;
    // The two records of minute 100 come first, ordered by id although they were added the other
    // way round. Then r13 down to r01 follow, and r00, the oldest of the sixteen, is cut.
    EXPECT_EQ(ids, (QStringList{"same-a", "same-b", "r13", "r12", "r11", "r10", "r09", "r08", "r07", "r06", "r05", "r04",
                                "r03", "r02", "r01"}));
    EXPECT_TRUE(recentSavedRecords({}).empty());
}

TEST(RecentSavedRecords, AgesReadInTheLargestUnitThatFits) {
    using Unit = RecordAge::Unit;
    const Timestamp now = Timestamp::fromMicrosecondsSinceEpoch(1'760'000'000'000'000);
    const auto ago = [&](std::int64_t seconds) {
        return recentSavedRecordAge(Timestamp::fromMicrosecondsSinceEpoch(now.microsecondsSinceEpoch() - seconds * 1'000'000), now);
    };
    constexpr std::int64_t kMinute = 60, kHour = 3600, kDay = 86'400;
    // Counts round down: 13 days are 1 week, 29 days are 4 weeks and 59 days are 1 month of 30
    // days. A time ahead of now reads as just now, and 3650 days, which would be 121 months, stop
    // at 99.
    const std::pair<std::int64_t, RecordAge> cases[] = {
        {-kHour, {Unit::justNow, 0}},         {0, {Unit::justNow, 0}},
        {29, {Unit::justNow, 0}},             {45, {Unit::justNow, 0}},
        {59, {Unit::justNow, 0}},             {kMinute, {Unit::minutes, 1}},
        {59 * kMinute, {Unit::minutes, 59}},  {kHour, {Unit::hours, 1}},
        {23 * kHour, {Unit::hours, 23}},      {30 * kHour, {Unit::yesterday, 1}},
        {2 * kDay, {Unit::days, 2}},          {6 * kDay, {Unit::days, 6}},
        {7 * kDay, {Unit::weeks, 1}},         {13 * kDay, {Unit::weeks, 1}},
        {29 * kDay, {Unit::weeks, 4}},        {30 * kDay, {Unit::months, 1}},
        {59 * kDay, {Unit::months, 1}},       {3650 * kDay, {Unit::months, 99}},
    };
    for (const auto& [seconds, age] : cases) EXPECT_EQ(ago(seconds), age) << seconds << " s";
}

}  // namespace
}  // namespace recent_saved_records_test
}  // namespace sk
