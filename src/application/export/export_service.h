#pragma once

#include "application/export/document_printer.h"
#include "application/export/export_error.h"
#include "application/export/export_save_dialog.h"
#include "application/export/pdf/saved_record_pdf_exporter.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace sk {

// Where an export was written and what its exporter had to leave out.
struct ExportResult {
    QString filePath;
    QStringList warnings;

    bool operator==(const ExportResult&) const = default;
};

// The one way screens turn saved records into files and prints: the record is rendered, the
// teacher chooses where it goes ("Save PDF", proposing its default name), and the file is written
// under a name that replaces nothing ("Report (1).pdf" beside an existing "Report.pdf"), through a
// temporary file renamed into place. PDFs of one record for now: several records take the batch
// layout, which comes with the bulk export. Main thread; the references must outlive the service.
class ExportService {
public:
    ExportService(const SavedRecordPdfExporter& pdf, ExportSaveDialog& saveDialog, DocumentPrinter& printer)
        : pdf_(pdf), saveDialog_(saveDialog), printer_(printer) {}

    // The record's PDF, saved where the teacher chose. A closed save dialog answers `cancelled`
    // (a quiet end; nothing is written), a failed render `pdfGeneration` and a failed write
    // `fileSave` naming the proposed file.
    QCoro::Task<Result<ExportResult, ExportError>> exportToPdf(SavedRecord record, SavedRecordPdfOptions options = {});
    // The record's PDF through the print dialog, named as its file would be: true when printed,
    // false when the dialog was closed.
    QCoro::Task<Result<bool, ExportError>> printPdf(SavedRecord record, SavedRecordPdfOptions options = {});

private:
    QCoro::Task<Result<SavedRecordPdf, ExportError>> renderPdf(const SavedRecord& record,
                                                               const SavedRecordPdfOptions& options) const;
    Result<QString, ExportError> saveWithDialog(const QString& suggestedName, const QByteArray& bytes,
                                                const QString& label, const QString& extension);

    const SavedRecordPdfExporter& pdf_;
    ExportSaveDialog& saveDialog_;
    DocumentPrinter& printer_;
};

}  // namespace sk
