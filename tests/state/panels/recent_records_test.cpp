/*
 * Checks the choice of the newest saved records and the subtitle shown for one. Records are made
 * with only an id and a time given in seconds after a fixed base, so their order is known exactly.
 * The chosen list shares its records with the input instead of copying them.
 */
#include "state/panels/recent_records.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sk {
namespace recent_records_test {
namespace {

Timestamp secondsIn(std::int64_t seconds) {
    return Timestamp::fromMicrosecondsSinceEpoch((1'700'000'000 + seconds) * 1'000'000);
}

SharedSavedRecord savedAt(const QString& id, std::int64_t seconds) {
    auto record = std::make_shared<SavedRecord>();
    record->id = id;
    record->savedAt = secondsIn(seconds);
    return record;
}

TEST(RecentRecords, KeepsTheThirtyNewestOfThirtyOneAsTheSameSharedRecords) {
    SavedRecordList records;
    // 7 and 31 have no common factor, so n from 0 to 30 gives each second from 0 to 30 once, in
    // mixed order: 0, 7, 14, 21, 28, 4 and so on. No two times tie, and the one record to drop is
    // the one at second 0.
    for (int n = 0; n < 31; ++n) records.push_back(savedAt(QString::number(n), (n * 7) % 31));
    const SavedRecordList newest = newestRecords(records);
    ASSERT_EQ(newest.size(), 30u);
    for (std::size_t i = 1; i < newest.size(); ++i) EXPECT_GT(newest[i - 1]->savedAt, newest[i]->savedAt);
    for (const SharedSavedRecord& record : newest) {
        EXPECT_NE(record->savedAt, secondsIn(0));
        // Shared pointers compare by address, so this finds the very same object, and an equal
        // copy would fail.
        EXPECT_NE(std::find(records.cbegin(), records.cend(), record), records.cend());
    }
}

TEST(RecentRecords, KeepsFewerWhenThereAreFewer) {
    EXPECT_TRUE(newestRecords({}).empty());
    EXPECT_EQ(newestRecords({savedAt("a", 1), savedAt("b", 2)}).front()->id, "b");
}

TEST(RecentRecords, SubtitleNamesTheClassBeforeTheTime) {
    SavedRecord record = *savedAt("a", 0);
    const QString time = recentRecordSubtitle(record);
    EXPECT_FALSE(time.isEmpty());
    EXPECT_FALSE(time.contains(" - "));
    record.classSnapshot = ClassSnapshot{"5 Bestari"};
    EXPECT_EQ(recentRecordSubtitle(record), "5 Bestari - " + time);
    // A snapshot with an empty class name must give the time alone, without a leading separator.
    record.classSnapshot = ClassSnapshot{""};
    EXPECT_EQ(recentRecordSubtitle(record), time);
}

}  // namespace
}  // namespace recent_records_test
}  // namespace sk
