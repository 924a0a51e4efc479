#include "state/panels/recent_records.h"

#include <gtest/gtest.h>

namespace sk {
namespace recent_records_test {
namespace {

SavedRecord savedAt(const QString& id, std::int64_t seconds) {
    SavedRecord record;
    record.id = id;
    record.savedAt = Timestamp::fromMicrosecondsSinceEpoch((1'700'000'000 + seconds) * 1'000'000);
    return record;
}

TEST(RecentRecords, KeepsTheThirtyNewestOfThirtyOne) {
    std::vector<SavedRecord> records;
    for (int n = 0; n < 31; ++n) records.push_back(savedAt(QString::number(n), (n * 7) % 31));
    const std::vector<SavedRecord> newest = newestRecords(records);
    ASSERT_EQ(newest.size(), 30u);
    for (std::size_t i = 1; i < newest.size(); ++i) EXPECT_GT(newest[i - 1].savedAt, newest[i].savedAt);
    for (const SavedRecord& record : newest) EXPECT_NE(record.savedAt, savedAt("", 0).savedAt);
}

TEST(RecentRecords, KeepsFewerWhenThereAreFewer) {
    EXPECT_TRUE(newestRecords({}).empty());
    EXPECT_EQ(newestRecords({savedAt("a", 1), savedAt("b", 2)}).front().id, "b");
}

TEST(RecentRecords, SubtitleNamesTheClassBeforeTheTime) {
    SavedRecord record = savedAt("a", 0);
    const QString time = recentRecordSubtitle(record);
    EXPECT_FALSE(time.isEmpty());
    EXPECT_FALSE(time.contains(" - "));
    record.classSnapshot = ClassSnapshot{"5 Bestari"};
    EXPECT_EQ(recentRecordSubtitle(record), "5 Bestari - " + time);
    record.classSnapshot = ClassSnapshot{""};
    EXPECT_EQ(recentRecordSubtitle(record), time);
}

}  // namespace
}  // namespace recent_records_test
}  // namespace sk
