#pragma once

#include "application/export/document_printer.h"
#include "application/export/export_error.h"
#include "application/export/export_format.h"
#include "application/export/export_save_dialog.h"
#include "application/export/export_share_sheet.h"
#include "application/export/exported_file.h"
#include "application/export/pdf/saved_record_pdf_exporter.h"
#include "application/export/xlsx/xlsx_export_options.h"
#include "core/time/system_time_zone.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <qcoro/qcorotask.h>

#include <functional>

namespace sk {

class AttachmentService;
class Clock;
class ReportStatisticsModelBuilder;
class UsageStatsService;
class VasoRecExporter;

// Where an export was written and what its exporter had to leave out.
struct ExportResult {
    QString filePath;
    QStringList warnings;

    bool operator==(const ExportResult&) const = default;
};

// What the export service works with; everything must outlive it.
struct ExportServiceParts {
    const SavedRecordPdfExporter& pdf;
    const VasoRecExporter& packages;
    const AttachmentService& attachments;          // given to each workbook writer
    const ReportStatisticsModelBuilder& statistics;  // the workbooks' statistics blocks
    const Clock& clock;
    ExportSaveDialog& saveDialog;
    DocumentPrinter& printer;
    ExportShareSheet& shareSheet;
    UsageStatsService* usage = nullptr;  // none: nothing is counted
    QTimeZone localZone = systemTimeZone();
};

// The one way screens turn saved records into files, prints and shares. The records are
// rendered (several records as one PDF that opens with their summary), the teacher chooses where the file goes ("Save " + the format's label, proposing its
// default name), and it is written under a name that replaces nothing ("Report (1).pdf" beside an
// existing "Report.pdf"), chosen just before the write, through a temporary file renamed into
// place: a failed write leaves nothing behind. Each action is counted in the usage statistics once
// it succeeded. No records fail with `noRecords` before any dialog opens; a closed save dialog
// answers `cancelled` (a quiet end); a failed write `fileSave` naming the proposed file. Main
// thread.
class ExportService {
public:
    explicit ExportService(ExportServiceParts parts) : parts_(std::move(parts)) {}

    QCoro::Task<Result<ExportResult, ExportError>> exportToPdf(QList<SavedRecord> records,
                                                               SavedRecordPdfOptions options = {});
    QCoro::Task<Result<ExportResult, ExportError>> exportToXlsx(QList<SavedRecord> records,
                                                                XlsxExportOptions options = {});
    QCoro::Task<Result<ExportResult, ExportError>> exportToCsv(QList<SavedRecord> records,
                                                               bool includeMetadata = false);
    QCoro::Task<Result<ExportResult, ExportError>> exportToVasoRec(QList<SavedRecord> records);

    // The PDF through the print dialog, named as its file would be: true when printed, false
    // when the dialog was closed.
    QCoro::Task<Result<bool, ExportError>> printPdf(QList<SavedRecord> records, SavedRecordPdfOptions options = {});
    // The PDF or the workbook through the share sheet: true when shared, false when dismissed.
    QCoro::Task<Result<bool, ExportError>> sharePdf(QList<SavedRecord> records, SavedRecordPdfOptions options = {});
    QCoro::Task<Result<bool, ExportError>> shareXlsx(QList<SavedRecord> records, XlsxExportOptions options = {});

private:
    QCoro::Task<Result<ExportedFile, ExportError>> renderPdf(const QList<SavedRecord>& records,
                                                             const SavedRecordPdfOptions& options) const;
    Result<ExportedFile, ExportError> renderXlsx(const QList<SavedRecord>& records,
                                                 const XlsxExportOptions& options) const;
    // Saved through the dialog, then counted by `count`.
    Result<ExportResult, ExportError> save(const QList<SavedRecord>& records, const ExportedFile& file,
                                           ExportFormat format, const std::function<void(UsageStatsService&)>& count);
    Result<QString, ExportError> saveWithDialog(const QString& suggestedName, const QByteArray& bytes,
                                                ExportFormat format);
    QString fileNameOf(const QList<SavedRecord>& records, ExportFormat format) const;

    ExportServiceParts parts_;
};

}  // namespace sk
