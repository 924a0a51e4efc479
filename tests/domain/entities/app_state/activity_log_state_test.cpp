/*
 * Checks an activity log kept newest first and capped at 5,000 entries, together with its JSON
 * form. recordEntry returns a new state with the entry placed by its time and leaves the receiver
 * as it was. The strict reader, activityLogStateFromJson, fails on a value of the wrong kind and
 * names its path. readActivityLogStateDocument instead keeps what it can, marks the result damaged
 * and hands back the stored text for a backup.
 */
#include "domain/entities/app_state/activity_log_json.h"
#include "domain/entities/app_state/iso_time.h"

#include <gtest/gtest.h>

namespace sk {
namespace activity_log_state_test {
namespace {

using test::isoTime;

ActivityLogEntry entryAt(std::int64_t micros, QString id = QStringLiteral("e")) {
    ActivityLogEntry entry;
    entry.id = std::move(id);
    entry.timestamp = Timestamp::fromMicrosecondsSinceEpoch(micros);
    entry.title = QStringLiteral("Student added");
    return entry;
}

TEST(ActivityLogRecordEntry, KeepsTheNewestFiveThousandInTimeOrder) {
    struct Case {
        const char* name;
        int existing;
        std::int64_t newTime;  // existing entries sit at 1..existing
        std::size_t expectedSize;
        std::size_t expectedIndexOfNew;  // past the end: dropped
    };
    // Indexes count from the newest entry. With 5,000 entries at times 1 to 5,000, one at time 0
    // would land at index 5,000, which the cap cuts off; with three entries it takes index 3 and
    // stays.
    const Case cases[] = {
        {"into an empty log", 0, 10, 1, 0},
        {"newest into a full log", 5'000, 1'000'000, 5'000, 0},
        {"older than all into a short log", 3, 0, 4, 3},
        {"older than all into a full log", 5'000, 0, 5'000, 5'000},
    };
    for (const Case& c : cases) {
        // Filled from the highest time down to 1, so the log is already newest first when
        // recordEntry gets it.
        ActivityLogState log;
        for (int time = c.existing; time > 0; --time)
            log.entries.push_back(entryAt(time, QStringLiteral("old")));
        const ActivityLogState next = log.recordEntry(entryAt(c.newTime, QStringLiteral("new")));
        ASSERT_EQ(next.entries.size(), c.expectedSize) << c.name;
        const auto found =
            std::find_if(next.entries.begin(), next.entries.end(),
                         [](const ActivityLogEntry& e) { return e.id == QStringLiteral("new"); });
        // For a dropped entry find_if gives end(), so the difference equals the size, 5,000, as
        // the last case expects.
        EXPECT_EQ(static_cast<std::size_t>(found - next.entries.begin()), c.expectedIndexOfNew) << c.name;
        EXPECT_EQ(log.entries.size(), static_cast<std::size_t>(c.existing))
            << "receiver unchanged: " << c.name;
    }
}

TEST(ActivityLogJson, RoundTripAndOptionalKeys) {
    ActivityLogEntry full = entryAt(1'714'550'400'000'000, QStringLiteral("a"));
    full.subtitle = QStringLiteral("Aisyah");
    full.classGroupId = QStringLiteral("class-3a");
    full.studentIds = {QStringLiteral("s1"), QStringLiteral("s2")};
    // This entry is 25 hours older than full, so it ends up at index 1, whose text is checked
    // below. Its unset class and empty student list write no keys, but its empty subtitle does.
    const ActivityLogEntry bare = entryAt(1'714'460'400'000'000, QStringLiteral("b"));
    const ActivityLogState log = ActivityLogState::empty().recordEntry(bare).recordEntry(full);

    const Json json = activityLogStateToJson(log);
    EXPECT_EQ(
        dumpJson(json["entries"][1]),
        QStringLiteral(
            R"({"id":"b","timestamp":"2024-04-30T07:00:00.000Z","title":"Student added","subtitle":""})"));
    const auto back = activityLogStateFromJson(*parseJson(dumpJson(json)));
    ASSERT_TRUE(back.isSuccess());
    EXPECT_EQ(back.value(), log);
}

TEST(ActivityLogJson, ReadsEntriesLeniently) {
    // The strict reader still forgives some things: the real 1.0 is version 1, the element "x" is
    // skipped, the number 42 becomes a text, and empty and null ids are dropped. The undated entry
    // is stored first but takes the epoch as its time, so it moves to the end.
    const auto read = activityLogStateFromJson(*parseJson(QStringLiteral(
        R"({"schemaVersion":1.0,"entries":[{"id":"undated"},"x",)"
        R"({"id":"dated","timestamp":"2024-05-01T08:00:00+08:00","studentIds":[42,"","s1",null]}]})")));
    ASSERT_TRUE(read.isSuccess());
    const ActivityLogState& log = read.value();
    EXPECT_EQ(log.schemaVersion, 1);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].id, QStringLiteral("dated"));
    EXPECT_EQ(log.entries[0].timestamp, isoTime("2024-05-01T00:00:00Z"));
    EXPECT_EQ(log.entries[0].studentIds, (QStringList{QStringLiteral("42"), QStringLiteral("s1")}));
    EXPECT_EQ(log.entries[1].id, QStringLiteral("undated"));
    EXPECT_EQ(log.entries[1].timestamp, Timestamp::fromMicrosecondsSinceEpoch(0));
    EXPECT_FALSE(log.entries[1].classGroupId.has_value());
}

TEST(ActivityLogJson, ValuesOfAWrongKindFailTheStrictRead) {
    struct Case {
        const char* json;
        const char* path;
    };
    // A path joins keys with dots and puts the array index in brackets; the empty object at index
    // 0 is accepted.
    const Case cases[] = {
        {R"({"schemaVersion":"1"})", "schemaVersion"},
        {R"({"entries":{}})", "entries"},
        {R"({"entries":[{},{"studentIds":"s1"}]})", "entries[1].studentIds"},
    };
    for (const Case& c : cases) {
        const auto result = activityLogStateFromJson(*parseJson(QString::fromLatin1(c.json)));
        ASSERT_TRUE(result.isFailure()) << c.json;
        EXPECT_EQ(result.error().path, QString::fromLatin1(c.path));
    }
}

TEST(ActivityLogDocument, OneBadValueNeverEmptiesTheLog) {
    const QString stored = QStringLiteral(
        R"({"schemaVersion":1,"entries":[{"id":"a","timestamp":"2024-05-02T00:00:00Z","studentIds":"s1"},)"
        R"({"id":"b","timestamp":"2024-05-01T00:00:00Z","studentIds":["s2"]}]})");
    // The first entry has a text where its student list belongs. Only that list is emptied; both
    // entries and the other list remain.
    const auto read = readActivityLogStateDocument(stored);
    EXPECT_TRUE(read.damaged);
    EXPECT_EQ(read.originalText, stored);
    ASSERT_EQ(read.value.entries.size(), 2u);
    EXPECT_TRUE(read.value.entries[0].studentIds.isEmpty());
    EXPECT_EQ(read.value.entries[1].studentIds, QStringList{QStringLiteral("s2")});
    EXPECT_EQ(backupKeyFor(kActivityLogStateKey), QStringLiteral("activity_log_state.damaged_backup"));

    const auto sound = readActivityLogStateDocument(QStringLiteral(R"({"entries":[]})"));
    EXPECT_FALSE(sound.damaged);
    EXPECT_TRUE(sound.originalText.isEmpty());
}

}  // namespace
}  // namespace activity_log_state_test
}  // namespace sk
