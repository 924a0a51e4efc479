#pragma once

#include "application/export/export_error.h"
#include "application/export/export_save_dialog.h"
#include "application/transit/export/transit_table_export_format.h"
#include "application/transit/export/transit_table_export_input.h"
#include "core/time/system_time_zone.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <qcoro/qcorotask.h>

#include <vector>

namespace sk {

class Clock;

namespace pdf {
class PdfDocumentFactory;
}

// Where an export of a whole transit table went: the path written, empty when the teacher closed
// the save dialog.
struct TransitTableExportResult {
    QString path;

    bool operator==(const TransitTableExportResult&) const = default;
};

// What the export service works with; everything must outlive it.
struct TransitTableExportServiceParts {
    pdf::PdfDocumentFactory& documents;
    ExportSaveDialog& saveDialog;
    const Clock& clock;  // the file names' time and the table file's `exportedAt`
    QTimeZone localZone = systemTimeZone();  // of the file names and the date labels
};

// Turns a transit table, its sheet and its class's students into a table file, a PDF or a
// workbook, and writes it where the teacher chooses. Every format has the number, the name, one
// column per subtopic and the TP; students by sort order, numbered `sortOrder` + 1. Holds nothing
// between calls; main thread only.
class TransitTableExportService {
public:
    explicit TransitTableExportService(TransitTableExportServiceParts parts) : parts_(std::move(parts)) {}

    // The file of `format`, named by buildFilename and saved through "Save export" allowing the
    // format's extension only (saveExportWithDialog: folder made, a free name, a temporary file
    // renamed into place). A closed dialog answers an empty path and writes nothing. Fails when
    // the file cannot be made (`pdfGeneration`, `xlsxGeneration`) or written (`fileSave`).
    QCoro::Task<Result<TransitTableExportResult, ExportError>> exportTable(TransitTableExportFormat format,
                                                                           TransitTableExportInput input) const;

    // "<class> <subject> <topic>-yyyy-MM-dd-hh-mm-AP<extension>" of the current local time: the
    // export class and subject over the table's own, the topic name; each trimmed, empty ones left
    // out, the title cleaned for a file name ("Export" when nothing is left).
    QString buildFilename(const QString& className, TransitTableExportFormat format, const TransitTable& table) const;

    // The table file (transit_table_package_json.h), stamped with the current time.
    QByteArray buildKfrmBytes(const TransitTableExportInput& input) const;
    // The PDF (transit_table_pdf.h).
    QCoro::Task<Result<QByteArray, ExportError>> buildPdfBytes(TransitTableExportInput input) const;
    // The workbook and its grid (transit_table_workbook.h).
    Result<QByteArray, ExportError> buildXlsxBytes(const TransitTableExportInput& input) const;
    std::vector<QStringList> buildGridRows(const std::optional<TransitSheet>& sheet, const QList<Student>& students,
                                           const TransitTable& table) const;

    // A PDF already made, saved as exportTable saves: the path, empty when the dialog was closed.
    Result<QString, ExportError> savePdf(const QString& suggestedName, const QByteArray& bytes) const;

private:
    Result<QString, ExportError> save(const QString& suggestedName, const QByteArray& bytes,
                                      TransitTableExportFormat format) const;

    TransitTableExportServiceParts parts_;
};

}  // namespace sk
