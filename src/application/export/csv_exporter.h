#pragma once

#include "application/export/export_error.h"
#include "application/export/exported_file.h"
#include "core/time/system_time_zone.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QString>
#include <QTimeZone>

namespace sk {

// Saved records as one comma-separated table (export_rows.h): a header row, then one row per
// student of each record, every row ending in a line feed, the whole file UTF-8 behind a byte
// order mark so that spreadsheet programs read it as UTF-8. With metadata, each row starts with
// the record's date (in `localZone`), template title, class name and status. A cell holding a
// comma, a double quote or a line break is quoted, its quotes doubled; a cell a spreadsheet would
// run as a formula (starting with "=", "+", "-", "@", a tab or a carriage return, and not a plain
// number such as "-5") gets a leading apostrophe. There is no limit on the number of records.
// Pure: any thread.
class CsvExporter {
public:
    explicit CsvExporter(bool includeMetadata = false, QTimeZone localZone = systemTimeZone())
        : includeMetadata_(includeMetadata), localZone_(std::move(localZone)) {}

    // `noRecords` for an empty list; the warning "No fields found in records" when the records
    // have no field columns (the file still lists the students).
    [[nodiscard]] Result<ExportedFile, ExportError> exportRecords(const QList<SavedRecord>& records) const;

    // The text as one cell of the file carries it.
    static QString escapeCell(const QString& text);

private:
    bool includeMetadata_;
    QTimeZone localZone_;
};

}  // namespace sk
