// The operations of TransitTableService that write a sheet's values.

#include "application/transit/transit_service_log.h"
#include "application/transit/transit_sheet_edits.h"
#include "application/transit/transit_sheet_keys.h"
#include "application/transit/transit_table_rules.h"
#include "application/transit/transit_table_service.h"
#include "application/transit/transit_topic_pages.h"
#include "domain/common/json_fields.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

// A plain copy of the value as JSON would carry it; a time as its UTC ISO-8601 text.
Json normalizedSharedFormValue(const TransitSharedFormValue& value) {
    if (const auto* time = std::get_if<Timestamp>(&value)) return timeToJson(*time);
    const Json& json = std::get<Json>(value);
    if (json.is_null()) return json;
    // Writing the value out and parsing it again leaves only what JSON can express, so a number
    // that is not finite comes back as null. The replace handler puts a substitute character in
    // place of invalid UTF-8, where the default handler would throw.
    return Json::parse(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Null, "", [] and {} count as empty. Zero, false and a string of spaces do not, so they are
// stored like other values.
bool isEmptySharedValue(const Json& value) {
    return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty()) ||
           ((value.is_array() || value.is_object()) && value.empty());
}

}  // namespace

// Merges one student's values into the stored sheet: subtopics missing from the map keep their
// stored values, while the TP value is set on every call. With a page id the value goes under that
// page, and without one only the row's plain `tpValue` changes.
Result<TransitSheet, TransitTableError> TransitTableService::saveRow(const QString& tableId, const QString& studentId,
                                                                     const QMap<QString, QString>& subtopicValues,
                                                                     const std::optional<QString>& tpPageId,
                                                                     const QString& tpValue) {
    auto sheet = getOrCreateSheet(tableId);
    if (sheet.isFailure()) return sheet;
    // The table is read only when a page id is given, because only then must the first page be
    // known. It is then handed on to writeSheet, which otherwise gets no table.
    std::optional<QString> firstPageId;
    std::optional<TransitTable> table;
    if (tpPageId) {
        auto read = readTable(tableId);
        if (read.isFailure()) return Failure(read.error());
        firstPageId = firstTopicPageId(read.value());
        table = std::move(read.value());
    }
    // One reading of the clock serves both the row and the write, so the two times agree.
    const Timestamp now = clock_.now().toUtc();
    TransitStudentRow row = rowOrNew(sheet.value(), studentId, now);
    // Over the row as stored now: a caller's older copy never takes back another's edit.
    for (auto it = subtopicValues.cbegin(); it != subtopicValues.cend(); ++it) row.subtopicValues.insert(it.key(), it.value());
    if (tpPageId) {
        row.tpValuesByPageId.insert(*tpPageId, tpValue);
        // The plain `tpValue` mirrors the first page. If that page is "p1", saving "4" for "p1"
        // sets both places, while saving "4" for "p2" leaves `tpValue` as it was.
        if (*tpPageId == firstPageId) row.tpValue = tpValue;
    } else {
        row.tpValue = tpValue;
    }
    // An existing row still carries its old time here, as rowOrNew stamps only new rows.
    row.rowUpdatedAt = now;
    sheet.value().rows.insert(studentId, std::move(row));
    return writeSheet("saveRow", std::move(sheet.value()), now, std::move(table));
}

// Sets one column for many students in a single write. The key decides where the values go: a TP
// key writes page values, and another key is used as the subtopic id itself. Students outside the
// map are left alone, and an empty map still writes the sheet.
Result<TransitSheet, TransitTableError> TransitTableService::saveColumnValues(
    const QString& tableId, const QString& columnKey, const QMap<QString, QString>& valuesByStudentId) {
    auto sheet = getOrCreateSheet(tableId);
    if (sheet.isFailure()) return sheet;
    const bool tpColumn = TransitStudentRow::isTpColumnKey(columnKey);
    QString firstPageId;
    std::optional<TransitTable> table;
    if (tpColumn) {
        auto read = readTable(tableId);
        if (read.isFailure()) return Failure(read.error());
        firstPageId = firstTopicPageId(read.value());
        table = std::move(read.value());
    }
    // Used only for TP columns; it stays empty when no page id can be read from the key.
    const std::optional<QString> pageId = TransitStudentRow::tpPageIdFromColumnKey(columnKey);
    const Timestamp now = clock_.now().toUtc();
    for (auto it = valuesByStudentId.cbegin(); it != valuesByStudentId.cend(); ++it) {
        TransitStudentRow row = rowOrNew(sheet.value(), it.key(), now);
        if (!tpColumn) {
            row.subtopicValues.insert(columnKey, it.value());
        } else {
            // A TP key without a page id stands for the first page, so its values land in both the
            // page map and `tpValue`.
            const QString page = pageId.value_or(firstPageId);
            row.tpValuesByPageId.insert(page, it.value());
            if (page == firstPageId) row.tpValue = it.value();
        }
        row.rowUpdatedAt = now;
        sheet.value().rows.insert(it.key(), std::move(row));
    }
    transitLog("TransitTableService: saveColumnValues tableId=" + tableId + " columnKey=" + columnKey +
               " studentCount=" + QString::number(valuesByStudentId.size()));
    return writeSheet("saveColumnValues", std::move(sheet.value()), now, std::move(table));
}

// Sets or clears one student's note on a column. The row is inserted and stamped even when a blank
// note had nothing to remove, so a student without a row gains one. The column key is used as
// given, for subtopic and TP columns alike.
Result<TransitSheet, TransitTableError> TransitTableService::saveColumnNote(const QString& tableId,
                                                                            const QString& columnKey,
                                                                            const QString& studentId,
                                                                            const QString& note) {
    auto sheet = getOrCreateSheet(tableId);
    if (sheet.isFailure()) return sheet;
    const Timestamp now = clock_.now().toUtc();
    TransitStudentRow row = rowOrNew(sheet.value(), studentId, now);
    if (isBlank(note)) row.columnNotes.remove(columnKey);
    else row.columnNotes.insert(columnKey, note);
    row.rowUpdatedAt = now;
    sheet.value().rows.insert(studentId, std::move(row));
    return writeSheet("saveColumnNote", std::move(sheet.value()), now);
}

// Merges the given fields into the column's shared values, and fields not in the map stay as
// stored. An empty value deletes its key, so a cleared field leaves no entry behind.
Result<TransitSheet, TransitTableError> TransitTableService::saveSubtopicFullFormValues(
    const QString& tableId, const QString& columnId, const QMap<QString, TransitSharedFormValue>& valuesByFieldId) {
    auto sheet = getOrCreateSheet(tableId);
    if (sheet.isFailure()) return sheet;
    Json& shared = sheet.value().subtopicSharedFormValues;
    // Inserting by key needs an object, so shared values of another kind, such as null, are
    // replaced by an empty one.
    if (!shared.is_object()) shared = Json::object();
    for (auto it = valuesByFieldId.cbegin(); it != valuesByFieldId.cend(); ++it) {
        const std::string key = subtopicFullFormFieldStorageKey(columnId, it.key()).toStdString();
        Json value = normalizedSharedFormValue(it.value());
        // The test runs on the normalised value, so input that turned into null is erased too.
        // Erasing a key that is not there does nothing.
        if (isEmptySharedValue(value)) shared.erase(key);
        else shared[key] = std::move(value);
    }
    sheet.value().schemaVersion = kTransitSheetSchemaVersion;
    return writeSheet("saveSubtopicFullFormValues", std::move(sheet.value()), clock_.now().toUtc());
}

}  // namespace sk
