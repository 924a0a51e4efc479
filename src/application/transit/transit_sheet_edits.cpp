/*
 * Changes a sheet in memory only: nothing here saves it or reads a clock, so the caller passes the
 * time in and stores the result. Values live in two places, in each student's row and in one flat
 * JSON object of shared form values whose keys begin with the column or page they belong to.
 * Removing or renaming a column or page therefore has to walk both, matching the shared keys by
 * prefix.
 */
#include "application/transit/transit_sheet_edits.h"

#include "application/transit/transit_sheet_keys.h"

#include <string>
#include <vector>

namespace sk {
namespace {

bool startsWithAny(const std::string& key, const std::vector<std::string>& prefixes) {
    for (const std::string& prefix : prefixes) {
        if (key.starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace

TransitStudentRow rowOrNew(const TransitSheet& sheet, const QString& studentId, const Timestamp& now) {
    const auto stored = sheet.rows.constFind(studentId);
    // Both paths return a copy that is not tied to the sheet, so edits to it are lost unless the
    // caller inserts it into the rows again.
    if (stored != sheet.rows.cend()) return *stored;
    TransitStudentRow row;
    row.rowUpdatedAt = now;
    return row;
}

bool removeColumnData(TransitSheet& sheet, const QSet<QString>& subtopicIds, const std::optional<QString>& pageId) {
    bool changed = false;
    for (TransitStudentRow& row : sheet.rows) {
        for (const QString& id : subtopicIds) {
            // The compound assignment does not short-circuit, so values and notes are both removed
            // even once a change is known.
            changed |= row.subtopicValues.remove(id) > 0;
            changed |= row.columnNotes.remove(id) > 0;
        }
    }
    std::vector<std::string> prefixes;
    // The prefix ends in a colon, so removing column "s1" takes "column:s1:field:x" but leaves
    // "column:s10:field:x".
    for (const QString& id : subtopicIds) prefixes.push_back(columnStoragePrefix(id).toStdString());
    if (pageId) prefixes.push_back(topicPageStoragePrefix(*pageId).toStdString());
    if (prefixes.empty() || !sheet.subtopicSharedFormValues.is_object()) return changed;
    // The kept entries go into a new object, so nothing is erased from the one being iterated.
    Json kept = Json::object();
    for (const auto& [key, value] : sheet.subtopicSharedFormValues.items()) {
        if (startsWithAny(key, prefixes)) changed = true;
        else kept[key] = value;
    }
    sheet.subtopicSharedFormValues = std::move(kept);
    return changed;
}

bool mirrorFirstPageTp(TransitSheet& sheet, const QString& firstPageId) {
    bool changed = false;
    for (TransitStudentRow& row : sheet.rows) {
        const auto first = row.tpValuesByPageId.constFind(firstPageId);
        if (first == row.tpValuesByPageId.cend() || *first == row.tpValue) continue;
        row.tpValue = *first;
        changed = true;
    }
    return changed;
}

void renameTopicPageInSheet(TransitSheet& sheet, const QString& from, const QString& to) {
    const QString fromNote = TransitStudentRow::tpColumnKeyForPage(from);
    for (TransitStudentRow& row : sheet.rows) {
        // A value already held under the new id is overwritten.
        if (row.tpValuesByPageId.contains(from)) row.tpValuesByPageId.insert(to, row.tpValuesByPageId.take(from));
        if (row.columnNotes.contains(fromNote))
            row.columnNotes.insert(TransitStudentRow::tpColumnKeyForPage(to), row.columnNotes.take(fromNote));
    }
    if (!sheet.subtopicSharedFormValues.is_object()) return;
    const std::string fromPrefix = topicPageStoragePrefix(from).toStdString();
    const std::string toPrefix = topicPageStoragePrefix(to).toStdString();
    Json renamed = Json::object();
    for (const auto& [key, value] : sheet.subtopicSharedFormValues.items()) {
        // Only the prefix is swapped: from "p1" to "p2", "page:p1:meta:x" becomes
        // "page:p2:meta:x", and other keys pass through unchanged.
        renamed[key.starts_with(fromPrefix) ? toPrefix + key.substr(fromPrefix.size()) : key] = value;
    }
    sheet.subtopicSharedFormValues = std::move(renamed);
}

bool putSharedIfAbsent(TransitSheet& sheet, const QString& key, const QString& value) {
    if (!sheet.subtopicSharedFormValues.is_object()) sheet.subtopicSharedFormValues = Json::object();
    const std::string name = key.toStdString();
    // The key alone decides, so one that holds null or an empty string still counts as present.
    if (sheet.subtopicSharedFormValues.contains(name)) return false;
    sheet.subtopicSharedFormValues[name] = toJson(value);
    return true;
}

}  // namespace sk
