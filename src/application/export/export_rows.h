#pragma once

#include "domain/common/json.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk {

// The flat form of saved records that a CSV file takes: one column layout shared by every
// record of the export, one row per student of each record. Plain functions.

enum class ExportColumnKind { rowNumber, studentName, studentCode, fieldValue };

struct ExportColumn {
    QString key;  // unique within a layout: "__rowNumber__", "__studentName__", "__studentCode__" or field based
    QString label;
    QString fieldType;  // the type text the cell is formatted by (parseFieldSnapshotType)
    ExportColumnKind kind = ExportColumnKind::fieldValue;
    std::optional<QString> fieldId;   // none for the fixed columns
    std::optional<QString> valueKey;  // where the row's values hold the cell; "__note__" for a note
    std::optional<Json> fieldOptions;  // a current-layout class selector's options, on its value column

    bool operator==(const ExportColumn&) const = default;
};

struct ExportLayout {
    QList<ExportColumn> fixedColumns;
    QList<ExportColumn> fieldColumns;

    // The fixed columns, then the field columns.
    QList<ExportColumn> columns() const { return fixedColumns + fieldColumns; }
    bool operator==(const ExportLayout&) const = default;
};

struct ExportRowData {
    const SavedRecord* record = nullptr;  // the record the row belongs to, borrowed
    std::optional<StudentSnapshot> student;
    int rowNumber = 1;
    Json values = Json::object();  // the common values with the student's own values over them
};

// The columns of the records, fields in first-seen order across the records (the first record
// with a key names its column): a current-layout class selector gives its value column
// ("<id>::value") and, with student notes, a note column ("<id>::note", "Notes" unless the note
// label is set); a legacy class selector one column per slot that has a type ("<id>::slotA");
// every other field one column, non-data fields included. Fields that the export hides when empty
// and that no record fills are left out. The fixed columns: "No." when some record has a
// current-layout class selector, "Name" always, "Student Code" when some record has none or one
// of them shows student ids.
ExportLayout buildExportLayout(const QList<SavedRecord>& records);

// One row per student in the record's order, or one row without a student when it has none.
QList<ExportRowData> buildExportRows(const SavedRecord& record);

// The raw value of one cell (null when there is none): the row number, the student's name or
// code ("" when absent), the student's note, a class selector answer as its text, or the row's
// value under the column's key unchanged.
Json resolveExportColumnValue(const ExportRowData& row, const ExportColumn& column);

// The text of one cell: "" for null; for checkboxes and toggles a text unchanged, true "Yes" and
// anything else "No"; for checkbox groups and classes dropdowns a list's items joined by "; ";
// any other value its plain text form (textForm), dates as the record stores them.
QString formatExportValue(const Json& value, const QString& fieldType);

}  // namespace sk
