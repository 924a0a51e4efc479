#pragma once

#include "core/time/timestamp.h"
#include "domain/entities/app_state/activity_log_state.h"
#include "domain/entities/saved_record_list.h"
#include "domain/entities/transit/transit_table.h"
#include "state/providers/kit/async_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace sk {

// One entry of a student's activity: a saved record that names the student, or an activity-log
// entry that does.
struct StudentActivityEntry {
    SharedSavedRecord record;  // set for a record
    ActivityLogEntry logEntry;  // read when `record` is not set
    Timestamp timestamp;

    bool operator==(const StudentActivityEntry&) const = default;
};

// A student's records and log entries in one time line.
struct StudentRecentActivity {
    bool loading = false;
    std::vector<StudentActivityEntry> entries;  // newest first
    SavedRecordList records;                    // the saved records alone, newest first

    bool operator==(const StudentRecentActivity&) const = default;
};

// The most entries the student page lists; "View All" shows once the student has more records.
inline constexpr std::size_t kRecentActivityShown = 4;

// The time line of the two sources: loading while either loads; a failed source counts as empty.
// Records and entries sorted together by time, newest first.
StudentRecentActivity buildStudentRecentActivity(const AsyncValue<SavedRecordList>& records,
                                                 const AsyncValue<std::vector<ActivityLogEntry>>& entries);

// How long ago, in whole days and hours, in the installed language: "Just now" within the hour
// (or ahead of `now`), whole hours within the day, "Yesterday", days up to 6, whole weeks up to
// 29 days, then whole months of 30 days.
QString studentActivityAge(const Timestamp& time, const Timestamp& now);

// What a record's row says of the student: the summary of what it holds for them ("(no value)"
// for a blank value), put after the transit table's name and ": " when the record has one of the
// generic transit folder titles and its table is found among `transitTables`; and the student's
// note with the field of its images, when the record has them.
struct StudentRecordSummaryLine {
    QString line;
    std::optional<QString> note;  // not blank when set
    std::optional<QString> noteImageFieldId;

    bool operator==(const StudentRecordSummaryLine&) const = default;
};
StudentRecordSummaryLine studentRecordSummaryLine(const SavedRecord& record, const QString& studentId,
                                                  const QList<TransitTable>& transitTables);

// "1 image", "3 images" (Malay "1 imej", "3 imej").
QString noteImageCountText(int count);

// One row of a student's activity as it is painted, its texts worked out once.
struct StudentActivityRow {
    enum class Kind { record, logEntry };
    Kind kind = Kind::record;
    QString title;          // a record's summary line, an entry's title
    QString note;           // "Note: …" after a bullet; empty: none
    QString subtitle;       // a record's title, an entry's subtitle (may be empty)
    QString trailing;       // how long ago, or the date
    QString trailingBelow;  // the note image count; empty: none
    QString recordId;       // a record's; empty for an entry

    bool operator==(const StudentActivityRow&) const = default;
};

// The row of a record: its summary line, the note after "Note: ", its title below, `trailing` at
// the right (how long ago, or the date); no image count.
StudentActivityRow studentRecordActivityRow(const SavedRecord& record, const QString& studentId,
                                            const QList<TransitTable>& transitTables, QString trailing);
// The row of a log entry: its title over its subtitle (none when blank), how long ago at the right.
StudentActivityRow studentLogActivityRow(const ActivityLogEntry& entry, const Timestamp& now);

// The orders of the list of all a student's records.
enum class StudentRecordSort { dateDesc, dateAsc, titleAsc, titleDesc };

// What the list of all records is narrowed to: a title search (as typed, without case), the
// templates chosen (in the order chosen; none: every template) and the order.
struct StudentRecordsQuery {
    QString search;
    QStringList templateIds;
    StudentRecordSort sort = StudentRecordSort::dateDesc;

    bool operator==(const StudentRecordsQuery&) const = default;
};

// The records passing both the search and the template choice, in the query's order; titles are
// compared by character codes, so "Zoo" comes before "apple".
SavedRecordList queryStudentRecords(const SavedRecordList& records, const StudentRecordsQuery& query);

// The templates of the records, each once in the order of first appearance, with its name: the
// title of the first record of that template.
std::vector<std::pair<QString, QString>> studentRecordTemplates(const SavedRecordList& records);
// The name of a template among the records; the first record's title when no record has it.
QString studentRecordTemplateName(const SavedRecordList& records, const QString& templateId);

}  // namespace sk
