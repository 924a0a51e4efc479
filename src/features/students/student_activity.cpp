/*
 * Turns a student's saved records and log entries into a merged time line, into row texts ready to
 * paint, and into a filtered and sorted record list. The functions keep no state and work on what
 * they are passed, including the current time. Record rows go through studentRecordSummaryLine,
 * while log rows take their age from studentActivityAge. The template functions at the end derive
 * ids and names from the records themselves.
 */
#include "features/students/student_activity.h"

#include "domain/entities/saved_record_display_title.h"
#include "domain/text/student_activity_summary.h"
#include "features/classes/class_texts.h"
#include "features/records/records_texts.h"

#include <algorithm>

namespace sk {
namespace {

// 3,600 seconds of 1,000,000 microseconds. The value is above the 32-bit maximum of 2,147,483,647,
// hence the 64-bit type.
constexpr std::int64_t kMicrosPerHour = 3'600'000'000LL;

// Returns a reference into the shared record, so it holds as long as the record does. The pointer
// is followed unchecked: lists passed to these functions must not hold null records.
const QString& titleOf(const SharedSavedRecord& record) { return record->templateSnapshot.title; }

}  // namespace

StudentRecentActivity buildStudentRecentActivity(const AsyncValue<SavedRecordList>& records,
                                                 const AsyncValue<std::vector<ActivityLogEntry>>& entries) {
    StudentRecentActivity activity;
    // One finished source is not shown alone, or rows would shift when the other arrives.
    if (records.isLoading() || entries.isLoading()) {
        activity.loading = true;
        return activity;
    }
    if (records.hasData()) activity.records = records.data();
    // Entries made here carry a record and an empty log entry; those made below have a null
    // record, which is how readers tell the two apart.
    for (const SharedSavedRecord& record : activity.records) activity.entries.push_back({record, {}, record->savedAt});
    if (entries.hasData()) {
        for (const ActivityLogEntry& entry : entries.data()) activity.entries.push_back({nullptr, entry, entry.timestamp});
    }
    // The sort is stable, so at equal times records stay ahead of log entries, and each source
    // keeps its own order. `activity.records` is not sorted here and keeps the order it was
    // delivered in.
    std::stable_sort(activity.entries.begin(), activity.entries.end(),
                     [](const StudentActivityEntry& a, const StudentActivityEntry& b) {
                         return a.timestamp.microsecondsSinceEpoch() > b.timestamp.microsecondsSinceEpoch();
                     });
    return activity;
}

QString studentActivityAge(const Timestamp& time, const Timestamp& now) {
    // Division drops the part hour, and the lower bound of 0 turns a time ahead of `now` into
    // "just now".
    const std::int64_t hours = std::max<std::int64_t>(0, (now.microsecondsSinceEpoch() - time.microsecondsSinceEpoch()) / kMicrosPerHour);
    // Days are spans of 24 hours, not calendar dates: 23 hours ago still counts as hours even
    // across midnight, and 24 to 47 hours is "yesterday".
    const int days = int(hours / 24);
    RecordAge age;
    if (days == 0) {
        age = hours == 0 ? RecordAge{RecordAge::Unit::justNow, 0} : RecordAge{RecordAge::Unit::hours, int(hours)};
    } else if (days == 1) {
        age = {RecordAge::Unit::yesterday, 1};
    } else if (days < 7) {
        age = {RecordAge::Unit::days, days};
    } else if (days < 30) {
        // Whole weeks by integer division: 13 days give 1 and 29 days give 4. From 30 days on,
        // months take over in the same way, so 59 days give 1 and 365 give 12.
        age = {RecordAge::Unit::weeks, days / 7};
    } else {
        age = {RecordAge::Unit::months, days / 30};
    }
    return RecordsTexts::age(age);
}

StudentRecordSummaryLine studentRecordSummaryLine(const SavedRecord& record, const QString& studentId,
                                                  const QList<TransitTable>& transitTables) {
    const SavedRecordStudentActivitySummary summary =
        buildSavedRecordStudentActivitySummary(ClassTexts::tr("(no value)"), record, studentId);
    StudentRecordSummaryLine line;
    line.line = summary.displayText;
    if (isTransitRecordFolderTitle(record.templateSnapshot.title)) {
        // Without a matching table the plain summary set above stays. With a table "Bus A" and the
        // summary "Boarded", the line becomes "Bus A: Boarded".
        if (const auto table = savedRecordTransitTableName(record, transitTables))
            line.line = *table + QStringLiteral(": ") + summary.displayText;
    }
    // The check keeps the promise that a set note is not blank. The image field below is copied
    // regardless, so a record can have note images and no note text.
    if (summary.hasNoteText()) line.note = summary.noteText;
    line.noteImageFieldId = summary.noteAttachmentFieldId;
    return line;
}

QString noteImageCountText(int count) {
    if (count == 1) return ClassTexts::tr("1 image");
    return ClassTexts::tr("%1 images").arg(count);
}

StudentActivityRow studentRecordActivityRow(const SavedRecord& record, const QString& studentId,
                                            const QList<TransitTable>& transitTables, QString trailing) {
    const StudentRecordSummaryLine summary = studentRecordSummaryLine(record, studentId, transitTables);
    StudentActivityRow row;
    row.title = summary.line;
    if (summary.note) row.note = ClassTexts::tr("Note") + QStringLiteral(": ") + *summary.note;
    row.subtitle = record.templateSnapshot.title;
    row.trailing = std::move(trailing);
    row.recordId = record.id;
    return row;
}

StudentActivityRow studentLogActivityRow(const ActivityLogEntry& entry, const Timestamp& now) {
    StudentActivityRow row;
    row.kind = StudentActivityRow::Kind::logEntry;
    row.title = entry.title;
    // Trimming serves the blank test alone; a subtitle with text keeps its own spaces. A blank one
    // stays empty, which makes the delegate centre the title on a single line.
    if (!entry.subtitle.trimmed().isEmpty()) row.subtitle = entry.subtitle;
    row.trailing = studentActivityAge(entry.timestamp, now);
    return row;
}

SavedRecordList queryStudentRecords(const SavedRecordList& records, const StudentRecordsQuery& query) {
    SavedRecordList::Records kept;
    // Lowered once for the whole loop. It is not trimmed, so a space typed at the end has to match
    // as well.
    const QString search = query.search.toLower();
    for (const SharedSavedRecord& record : records) {
        if (!search.isEmpty() && !titleOf(record).toLower().contains(search)) continue;
        // A record without a template counts as having an empty id, so choosing any real template
        // leaves it out.
        if (!query.templateIds.isEmpty() && !query.templateIds.contains(record->templateRefId.value_or(QString())))
            continue;
        kept.push_back(record);
    }
    const auto newer = [](const SharedSavedRecord& a, const SharedSavedRecord& b) {
        return a->savedAt.microsecondsSinceEpoch() > b->savedAt.microsecondsSinceEpoch();
    };
    // QString's operator< compares UTF-16 code units, so capitals come before small letters.
    const auto titleBefore = [](const SharedSavedRecord& a, const SharedSavedRecord& b) { return titleOf(a) < titleOf(b); };
    switch (query.sort) {
        case StudentRecordSort::dateDesc: std::stable_sort(kept.begin(), kept.end(), newer); break;
        case StudentRecordSort::dateAsc:
            // Swapping the arguments, rather than reversing a sorted list, keeps records with
            // equal times in their incoming order in both directions. The descending title order
            // does the same.
            std::stable_sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) { return newer(b, a); });
            break;
        case StudentRecordSort::titleAsc: std::stable_sort(kept.begin(), kept.end(), titleBefore); break;
        case StudentRecordSort::titleDesc:
            std::stable_sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) { return titleBefore(b, a); });
            break;
    }
    return kept;
}

std::vector<std::pair<QString, QString>> studentRecordTemplates(const SavedRecordList& records) {
    std::vector<std::pair<QString, QString>> templates;
    for (const SharedSavedRecord& record : records) {
        if (!record->templateRefId) continue;
        const QString& id = *record->templateRefId;
        // A linear search keeps the order of first appearance, which a sorted map or set would
        // lose. Later records of a known template do not change its name.
        const bool seen = std::any_of(templates.begin(), templates.end(), [&](const auto& known) { return known.first == id; });
        if (!seen) templates.emplace_back(id, titleOf(record));
    }
    return templates;
}

QString studentRecordTemplateName(const SavedRecordList& records, const QString& templateId) {
    for (const SharedSavedRecord& record : records)
        if (record->templateRefId == templateId) return titleOf(record);
    // The emptiness test has to come before front(), which must not be called on an empty list.
    return records.empty() ? QString() : titleOf(records.front());
}

}  // namespace sk
