/*
 * Checks how a class's saved records and activity entries are merged into one timeline, and how
 * its count text and relative time labels read. Small builders make records, entries and a class
 * at fixed local times. Each test hands them to `buildClassTimeline` with a filter and an explicit
 * "now", so no result depends on the clock. The time zone is pinned as well, because day filters
 * and labels depend on local dates.
 */
#include "features/classes/class_detail_tabs/class_timeline.h"

#include "data/saved_record_sample.h"
#include "support/time_zone_guard.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace class_timeline_test {
namespace {

// Local times in Kuala Lumpur (UTC+8, no daylight saving).
Timestamp at(int day, int hour, int minute = 0, int second = 0) {
    // The zone is named here and doesn't come from the machine: `at(5, 10)` is 10:00 on 5 March
    // 2024 in Kuala Lumpur, which is 02:00 UTC. Milliseconds are then scaled by 1000 to
    // microseconds.
    const QDateTime local(QDate(2024, 3, day), QTime(hour, minute, second), QTimeZone("Asia/Kuala_Lumpur"));
    return Timestamp::fromMicrosecondsSinceEpoch(local.toMSecsSinceEpoch() * 1000);
}

// A negative count gives a later time, which the label test uses for a moment 30 seconds in the
// future.
Timestamp minus(const Timestamp& time, std::int64_t seconds) {
    return Timestamp::fromMicrosecondsSinceEpoch(time.microsecondsSinceEpoch() - seconds * 1'000'000);
}

// The title is set on the record's template snapshot, and that is where the timeline item's title
// comes from.
SharedSavedRecord recordAt(const char* id, const Timestamp& savedAt, const char* title = "Daily Check") {
    SavedRecord record = test::sampleSavedRecord(QString::fromUtf8(id), savedAt.millisecondsSinceEpoch());
    record.templateSnapshot.title = QString::fromUtf8(title);
    return std::make_shared<const SavedRecord>(std::move(record));
}

// The title doubles as the id, so entries in one list need different titles. The default class id
// matches the one in `classCreatedAt`; pass another to make an entry of a foreign class.
ActivityLogEntry entryAt(const char* title, const Timestamp& time, const char* subtitle = "",
                         const char* classId = "c1") {
    ActivityLogEntry entry;
    entry.id = QString::fromUtf8(title);
    entry.title = QString::fromUtf8(title);
    entry.subtitle = QString::fromUtf8(subtitle);
    entry.timestamp = time;
    entry.classGroupId = QString::fromUtf8(classId);
    return entry;
}

ClassGroup classCreatedAt(const Timestamp& createdAt) {
    ClassGroup group;
    group.id = "c1";
    group.name = "4 Amanah";
    group.createdAt = createdAt;
    return group;
}

QStringList titlesOf(const ClassTimeline& timeline) {
    QStringList titles;
    for (const ClassTimelineItem& item : timeline.items) titles << item.title;
    return titles;
}

// Holds the local time zone to the one `at` uses, so that texts such as 11:00 AM and the borders
// between days are the same on any machine.
class ClassTimelineTest : public ::testing::Test {
protected:
    test::TimeZoneGuard zone{"Asia/Kuala_Lumpur"};
};

TEST_F(ClassTimelineTest, RecordsAndEntriesInterleaveNewestFirst) {
    const ClassGroup group = classCreatedAt(at(1, 8));
    // The records are passed oldest first and the entries apart from them, so the expected order
    // can only come from sorting by time: 11:00, 10:30, 10:00, then 1 March.
    const ClassTimeline timeline =
        buildClassTimeline(group, {recordAt("r10", at(5, 10), "Ten"), recordAt("r11", at(5, 11), "Eleven")},
                           {entryAt("Created class.", at(1, 8)), entryAt("Half past ten", at(5, 10, 30))}, {}, at(5, 12));
    EXPECT_EQ(titlesOf(timeline), QStringList({"Eleven", "Half past ten", "Ten", "Created class."}));
    const ClassTimelineItem& record = timeline.items[0];
    EXPECT_EQ(record.kind, ClassTimelineItem::Kind::record);
    EXPECT_EQ(record.recordId, "r11");
    EXPECT_EQ(record.subtitle.toStdString(), "Mar 5, 2024 11:00\u202fAM");
    EXPECT_EQ(record.timeLabel, "1 hour ago");
    const ClassTimelineItem& entry = timeline.items[1];
    EXPECT_EQ(entry.kind, ClassTimelineItem::Kind::activity);
    EXPECT_TRUE(entry.recordId.isEmpty()) << "an entry opens nothing";
    EXPECT_EQ(entry.subtitle, "4 Amanah") << "a blank subtitle reads the class name";
    EXPECT_EQ(classTimelineCountText(timeline), "(2 records)") << "entries are not counted";
}

// A logged creation is recognised by its title, ignoring case and outer blanks, in English or
// Malay, and only for the same class. Otherwise an item is made from the class's own creation
// time.
TEST_F(ClassTimelineTest, AClassWhoseCreationWasNeverLoggedEndsWithClassCreated) {
    const struct {
        const char* name;
        std::vector<ActivityLogEntry> entries;
        bool added;
    } cases[] = {
        {"no entries", {}, true},
        {"logged creation, any case and blanks", {entryAt("  CREATED class. ", at(2, 9))}, false},
        {"creation logged in Malay", {entryAt("Kelas dicipta.", at(2, 9))}, false},
        {"another class's creation", {entryAt("Created class.", at(2, 9), "", "c2")}, true},
        {"another title", {entryAt("Renamed class.", at(2, 9))}, true},
    };
    for (const auto& row : cases) {
        const ClassTimeline timeline =
            buildClassTimeline(classCreatedAt(at(1, 8)), {recordAt("r1", at(3, 9))}, row.entries, {}, at(5, 12));
        // The class dates from 1 March and the other items from 2 and 3 March, so a added creation
        // item must be the last one.
        const ClassTimelineItem& last = timeline.items.back();
        EXPECT_EQ(last.kind == ClassTimelineItem::Kind::classCreated, row.added) << row.name;
        if (!row.added) continue;
        EXPECT_EQ(last.title, "Class created") << row.name;
        EXPECT_EQ(last.subtitle, "4 Amanah") << row.name;
        EXPECT_EQ(last.time, at(1, 8)) << row.name;
    }
}

TEST_F(ClassTimelineTest, ADateFilterKeepsItsDaysAndCountsTheRecordsItLetsThrough) {
    RecordFilterOptions today;
    // Both ends are the same day and both count, so the range covers all of 5 March. Of the three
    // records only r1 passes, and the two entries drop out as well, giving "Showing 1 of 3".
    today.dateFrom = QDate(2024, 3, 5);
    today.dateTo = QDate(2024, 3, 5);
    const ClassTimeline timeline = buildClassTimeline(
        classCreatedAt(at(1, 8)), {recordAt("r1", at(5, 9), "Today"), recordAt("r2", at(4, 9)), recordAt("r3", at(3, 9))},
        {entryAt("Created class.", at(1, 8)), entryAt("Yesterday's entry", at(4, 10))}, today, at(5, 12));
    EXPECT_EQ(titlesOf(timeline), QStringList({"Today"}));
    EXPECT_EQ(classTimelineCountText(timeline), "Showing 1 of 3");

    // This range ends before the class existed. No creation was logged here, yet the made-up
    // "Class created" item is filtered out too, which leaves the list empty.
    RecordFilterOptions nothing;
    nothing.dateFrom = QDate(2023, 1, 1);
    nothing.dateTo = QDate(2023, 1, 2);
    const ClassTimeline none = buildClassTimeline(classCreatedAt(at(1, 8)), {recordAt("r1", at(5, 9))}, {}, nothing, at(5, 12));
    EXPECT_TRUE(none.items.empty());
    EXPECT_EQ(none.matchingRecordCount, 0);
}

TEST_F(ClassTimelineTest, TimeLabelsCountMinutesHoursDaysThenShowTheDate) {
    // Hours count only within the same date. Nine hours before 9:30 is 00:30 today, so "9 hours
    // ago"; ten hours before is 23:30 yesterday, so "1 day ago". Six days back is still counted in
    // days, while eight days back shows the date. A time in the future reads "Just now".
    const Timestamp now = at(10, 9, 30);
    const struct {
        std::int64_t secondsAgo;
        const char* label;
    } cases[] = {
        {-30, "Just now"},
        {0, "Just now"},
        {59, "Just now"},
        {61, "1 minute ago"},
        {59 * 60, "59 minutes ago"},
        {3600, "1 hour ago"},
        {9 * 3600, "9 hours ago"},
        {10 * 3600, "1 day ago"},  // 23:30 yesterday: under a day, on an earlier date
        {25 * 3600, "1 day ago"},
        {49 * 3600, "2 days ago"},
        {6 * 86400 + 3600, "6 days ago"},
        {8 * 86400, "Mar 2, 2024 9:30\u202fAM"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(classTimelineTimeLabel(minus(now, row.secondsAgo), now).toStdString(), row.label) << row.secondsAgo << " s";
}

}  // namespace
}  // namespace class_timeline_test
}  // namespace sk
