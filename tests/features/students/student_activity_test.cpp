/*
 * Pins down how a student's records and log entries become the recent activity list, the summary
 * lines and the searchable record list. The functions under test take plain values, so the tests
 * make records in memory with recordTitled and compare ids in order with idsOf. Times are counted
 * back from the fixed kNow, which keeps ages and sort orders the same on every run.
 */
#include "features/students/student_activity.h"

#include "domain/text/student_activity_summary.h"

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace student_activity_test {
namespace {

// The age function is handed this instant as its present, so the real clock plays no part.
const Timestamp kNow = Timestamp::fromMicrosecondsSinceEpoch(1'710'000'000'000'000);

// A negative argument gives a time after kNow, which the age test uses for a record from the
// future.
Timestamp ago(std::int64_t seconds) {
    return Timestamp::fromMicrosecondsSinceEpoch(kNow.microsecondsSinceEpoch() - seconds * 1'000'000);
}

// The title goes into the template snapshot, which is where the query and the summary line read
// it. Without a templateId the record belongs to no form.
SharedSavedRecord recordTitled(const char* id, const char* title, std::int64_t secondsAgo = 0,
                               std::optional<QString> templateId = std::nullopt) {
    SavedRecord record;
    record.id = QString::fromUtf8(id);
    record.templateSnapshot.title = QString::fromUtf8(title);
    record.savedAt = ago(secondsAgo);
    record.templateRefId = std::move(templateId);
    return std::make_shared<const SavedRecord>(std::move(record));
}

QStringList idsOf(const SavedRecordList& records) {
    QStringList ids;
    for (const SharedSavedRecord& record : records) ids << record->id;
    return ids;
}

// Ages are cut down to whole units and never rounded up: 50 minutes is no whole hour and stays
// "Just now", 13 days is one week (13 / 7 = 1) and 59 days one month (59 / 30 = 1). Weeks run up
// to day 29, because a month counts as 30 days. A time ahead of the clock also reads "Just now".
TEST(StudentActivityAge, CountsWholeHoursDaysWeeksAndMonths) {
    const struct {
        std::int64_t secondsAgo;
        const char* label;
    } cases[] = {
        {-600, "Just now"},
        {50 * 60, "Just now"},
        {3600, "1 hour ago"},
        {23 * 3600, "23 hours ago"},
        {25 * 3600, "Yesterday"},
        {3 * 86400, "3 days ago"},
        {7 * 86400, "1 week ago"},
        {13 * 86400, "1 week ago"},
        {14 * 86400, "2 weeks ago"},
        {29 * 86400, "4 weeks ago"},
        {30 * 86400, "1 month ago"},
        {59 * 86400, "1 month ago"},
        {60 * 86400, "2 months ago"},
    };
    for (const auto& row : cases) EXPECT_EQ(studentActivityAge(ago(row.secondsAgo), kNow), row.label) << row.secondsAgo;
}

TEST(StudentRecentActivity, MergesRecordsAndEntriesButCountsOnlyRecords) {
    SavedRecordList records;
    for (int day = 1; day <= 3; ++day) records.push_back(recordTitled(qPrintable(QString("r%1").arg(day)), "Check", day * 86400));
    std::vector<ActivityLogEntry> entries;
    for (int hour = 1; hour <= 5; ++hour) {
        ActivityLogEntry entry;
        entry.id = QString("e%1").arg(hour);
        // Entries lie 30 hours apart and records 24, so the two kinds interleave: r1 at 24 hours,
        // e1 at 30, r2 at 48, e2 at 60, r3 at 72, then e3 to e5. A merge that merely joined the
        // lists would fail the order check below.
        entry.timestamp = ago(hour * 3600 * 30);
        entries.push_back(entry);
    }
    using Records = AsyncValue<SavedRecordList>;
    using Entries = AsyncValue<std::vector<ActivityLogEntry>>;
    const StudentRecentActivity both = buildStudentRecentActivity(Records::data(records), Entries::data(entries));
    EXPECT_FALSE(both.loading);
    ASSERT_EQ(both.entries.size(), 8u);
    EXPECT_EQ(both.records.size(), 3u);
    // Neighbours may share a time, so the check is for newest first and not for strictly falling
    // times.
    for (std::size_t i = 1; i < both.entries.size(); ++i)
        EXPECT_GE(both.entries[i - 1].timestamp.microsecondsSinceEpoch(), both.entries[i].timestamp.microsecondsSinceEpoch());
    ASSERT_TRUE(both.entries[0].record);
    EXPECT_EQ(both.entries[0].record->id, "r1");
    EXPECT_FALSE(both.entries[1].record);
    EXPECT_EQ(both.entries[1].logEntry.id, "e1");

    // Either side still loading makes the whole result loading. An error counts as an empty side
    // instead, so the records stay visible when the log fails, and two errors give an empty list
    // that is not loading.
    EXPECT_TRUE(buildStudentRecentActivity(Records::loading(), Entries::data(entries)).loading);
    EXPECT_TRUE(buildStudentRecentActivity(Records::data(records), Entries::loading()).loading);
    const StudentRecentActivity noLog = buildStudentRecentActivity(Records::data(records), Entries::error("gone"));
    EXPECT_EQ(noLog.entries.size(), 3u);
    const StudentRecentActivity none = buildStudentRecentActivity(Records::error("gone"), Entries::error("gone"));
    EXPECT_FALSE(none.loading);
    EXPECT_TRUE(none.entries.empty());
}

TEST(StudentRecordSummaryLine, NamesTheTransitTableOfAGenericTransitTitle) {
    // The shared record is const, so it is copied to be changed step by step. The blanks around
    // "rpm" show that the title is trimmed before it is matched.
    SavedRecord record = *recordTitled("r1", " rpm ");
    // The table id is the part between the colon and the bar, here T1.
    record.sourceReference = "transit_table:T1|x";
    TransitTable science;
    science.id = "T1";
    // A template name of blanks counts as missing, so the subject name is used as the prefix.
    science.templateName = "  ";
    science.subjectName = "Science";
    // The expected text is built with the domain function itself, so this test covers the prefix
    // and not the wording of the summary.
    const QString summary = buildSavedRecordStudentActivitySummary("(no value)", record, "s1").displayText;
    EXPECT_EQ(studentRecordSummaryLine(record, "s1", {science}).line, "Science: " + summary);

    record.sourceReference = "transit_table:|x";
    EXPECT_EQ(studentRecordSummaryLine(record, "s1", {science}).line, summary) << "a blank table id names no table";

    // With no source reference the table is found through the id inside the template reference,
    // again T1.
    record.sourceReference.reset();
    record.templateRefId = "transit-subpage-template-T1-topic";
    EXPECT_EQ(studentRecordSummaryLine(record, "s1", {science}).line, "Science: " + summary);

    // The template reference still names T1 here, so the missing prefix is due to the title alone.
    record.templateSnapshot.title = "Weekly quiz";
    EXPECT_EQ(studentRecordSummaryLine(record, "s1", {science}).line, summary) << "only generic transit titles";
}

TEST(StudentRecordsQuery, SearchesTitlesAsTypedWithoutCase) {
    const SavedRecordList records{recordTitled("report", "Report"), recordTitled("quiz", "Quiz")};
    EXPECT_EQ(idsOf(queryStudentRecords(records, {.search = "rEP"})), QStringList({"report"}));
    EXPECT_TRUE(queryStudentRecords(records, {.search = " rEP"}).empty()) << "the search is not trimmed";
}

TEST(StudentRecordsQuery, SortsByDateOrByCharacterCodes) {
    // Upper-case letters have lower codes than lower-case ones, so titles rise as Mango, Zoo,
    // apple, where an alphabetical order would put apple first. The ages of 30, 10 and 20 seconds
    // give a different order by date.
    const SavedRecordList records{recordTitled("apple", "apple", 30), recordTitled("zoo", "Zoo", 10),
                                  recordTitled("mid", "Mango", 20)};
    const struct {
        StudentRecordSort sort;
        QStringList ids;
    } cases[] = {
        {StudentRecordSort::dateDesc, {"zoo", "mid", "apple"}},
        {StudentRecordSort::dateAsc, {"apple", "mid", "zoo"}},
        {StudentRecordSort::titleAsc, {"mid", "zoo", "apple"}},
        {StudentRecordSort::titleDesc, {"apple", "zoo", "mid"}},
    };
    for (const auto& row : cases) EXPECT_EQ(idsOf(queryStudentRecords(records, {.sort = row.sort})), row.ids) << int(row.sort);
}

TEST(StudentRecordsQuery, KeepsOnlyRecordsPassingTheSearchAndTheForms) {
    const SavedRecordList records{recordTitled("a", "Reading Check", 1, "t-read"), recordTitled("b", "Reading Log", 2, "t-log"),
                                  recordTitled("c", "Maths Quiz", 3, "t-math"), recordTitled("d", "Reading Check", 4, "t-read"),
                                  recordTitled("e", "Free Notes", 5)};
    // Both conditions must hold: record c has an accepted form but no "check" in its title, and b
    // fails on both counts. That leaves a and d, which share one form.
    EXPECT_EQ(idsOf(queryStudentRecords(records, {.search = "check", .templateIds = {"t-read", "t-math"}})),
              QStringList({"a", "d"}));
    // Forms are listed once each, in the order in which the records first name them: t-read,
    // t-log, t-math. Records a and d give a single item, and e has no form.
    const auto templates = studentRecordTemplates(records);
    ASSERT_EQ(templates.size(), 3u) << "a record without a form gives none";
    EXPECT_EQ(templates[0], std::pair(QString("t-read"), QString("Reading Check")));
    EXPECT_EQ(templates[2], std::pair(QString("t-math"), QString("Maths Quiz")));
    EXPECT_EQ(studentRecordTemplateName(records, "t-log"), "Reading Log");
    // An id that no record carries still gives a name, here the same as the title of the first
    // record.
    EXPECT_EQ(studentRecordTemplateName(records, "gone"), "Reading Check");
}

}  // namespace
}  // namespace student_activity_test
}  // namespace sk
