/*
 * Runs each export, print and share along the same path: render the records to bytes, name them,
 * hand them over, then count the action. A failed rendering ends the action before any dialog,
 * printer or share sheet is reached. Exports end in save(), which writes through the save dialog;
 * prints and shares give the bytes straight to their own part. Everything works through the
 * collaborators in `parts_`, which are borrowed, so the service must not outlive them.
 */
#include "application/export/export_service.h"

#include "application/export/csv_exporter.h"
#include "application/export/export_file_names.h"
#include "application/export/export_file_save.h"
#include "application/export/vasorec_exporter.h"
#include "application/export/xlsx/xlsx_exporter.h"
#include "application/usage/usage_stats_service.h"

#include <exception>
#include <functional>

namespace sk {
namespace {

// "Unable to share file: " + this, whatever made the workbook's share fail.
const QString kShareUnavailable = QStringLiteral("Unable to share this export right now.");

// Counts a finished action. The action has already succeeded, so a failing count must not undo it.
template <class Recorder>
void recordUsage(UsageStatsService* usage, Recorder recorder) {
    if (!usage) return;
    // The recorder runs here and now and is not kept, so callers may pass lambdas that capture
    // their locals by reference. Only exceptions derived from std::exception are held back.
    try {
        recorder(*usage);
    } catch (const std::exception&) {
        // The statistics miss one action; the teacher's file is there.
    }
}

}  // namespace

// Saving, printing and sharing all take their name from here, so the same records in the same
// format carry the same proposed name in each.
QString ExportService::fileNameOf(const QList<SavedRecord>& records, ExportFormat format) const {
    return generateExportFilename(records, format, parts_.localZone);
}

// The references must stay valid while the task is suspended. They do because each caller is a
// coroutine that holds the records and options by value in its own frame and awaits this task
// before it ends.
QCoro::Task<Result<ExportedFile, ExportError>> ExportService::renderPdf(const QList<SavedRecord>& records,
                                                                        const SavedRecordPdfOptions& options) const {
    // Must come first: without it an empty list would go to exportBatch, as only a size of exactly
    // 1 takes the single form.
    if (records.isEmpty()) co_return Failure(ExportError::noRecords());
    auto rendering = records.size() == 1 ? parts_.pdf.exportSingle(records.first(), options)
                                         : parts_.pdf.exportBatch(records, options);
    auto rendered = co_await rendering;
    if (rendered.isFailure()) {
        // Without a cancellation check the export is never cancelled: a failure is a failure.
        const std::optional<ExportError>& failure = rendered.error().failure;
        // An error without a failure inside means a cancelled rendering. It is reported as a PDF
        // failure and not as ExportError::cancelled(), which screens take for a closed save dialog
        // and end quietly.
        co_return Failure(failure.value_or(ExportError::pdfGeneration(QStringLiteral("cancelled"))));
    }
    co_return Success(ExportedFile{std::move(rendered.value().bytes), std::move(rendered.value().warnings)});
}

// The exporter is made anew for each call because the options belong to the call and not to the
// service. Nothing is awaited here, so the calling thread is busy until the workbook is done.
Result<ExportedFile, ExportError> ExportService::renderXlsx(const QList<SavedRecord>& records,
                                                            const XlsxExportOptions& options) const {
    return XlsxExporter(options, parts_.attachments, parts_.statistics, parts_.clock, parts_.localZone)
        .exportRecords(records);
}

// The records are taken by value so that the coroutine owns them: the caller's list may change or
// go away while the rendering is awaited, and the name and the count still come from the records
// rendered.
QCoro::Task<Result<ExportResult, ExportError>> ExportService::exportToPdf(QList<SavedRecord> records,
                                                                          SavedRecordPdfOptions options) {
    auto rendering = renderPdf(records, options);
    auto rendered = co_await rendering;
    if (rendered.isFailure()) co_return Failure(rendered.error());
    // save() calls the lambda before it returns, so capturing `records` by reference is sound.
    co_return save(records, rendered.value(), ExportFormat::pdf, [&](UsageStatsService& usage) {
        usage.recordExportCompleted(QStringLiteral("exports_pdf"), QStringLiteral("PDF export"), records.size());
    });
}

QCoro::Task<Result<ExportResult, ExportError>> ExportService::exportToXlsx(QList<SavedRecord> records,
                                                                           XlsxExportOptions options) {
    const auto rendered = renderXlsx(records, options);
    if (rendered.isFailure()) co_return Failure(rendered.error());
    co_return save(records, rendered.value(), ExportFormat::xlsx, [&](UsageStatsService& usage) {
        usage.recordExportCompleted(QStringLiteral("exports_xlsx"), QStringLiteral("XLSX export"), records.size());
    });
}

QCoro::Task<Result<ExportResult, ExportError>> ExportService::exportToCsv(QList<SavedRecord> records,
                                                                          bool includeMetadata) {
    const auto rendered = CsvExporter(includeMetadata, parts_.localZone).exportRecords(records);
    if (rendered.isFailure()) co_return Failure(rendered.error());
    co_return save(records, rendered.value(), ExportFormat::csv, [&](UsageStatsService& usage) {
        usage.recordExportCompleted(QStringLiteral("exports_csv"), QStringLiteral("CSV export"), records.size());
    });
}

QCoro::Task<Result<ExportResult, ExportError>> ExportService::exportToVasoRec(QList<SavedRecord> records) {
    const auto rendered = parts_.packages.exportRecords(records);
    if (rendered.isFailure()) co_return Failure(rendered.error());
    co_return save(records, rendered.value(), ExportFormat::vasorec, [&](UsageStatsService& usage) {
        // Packages are counted as a general action with the number of records as text in its
        // metadata, while the other three formats use recordExportCompleted.
        UsageActionDetails details;
        details.metadata = {{QStringLiteral("recordCount"), QString::number(records.size())}};
        usage.recordAction(UsageEventKind::exported, UsageSubjectKind::export_, QStringLiteral("VasoRec export"),
                           details);
    });
}

QCoro::Task<Result<bool, ExportError>> ExportService::printPdf(QList<SavedRecord> records,
                                                               SavedRecordPdfOptions options) {
    auto rendering = renderPdf(records, options);
    auto rendered = co_await rendering;
    if (rendered.isFailure()) co_return Failure(rendered.error());
    // `rendered` stays in this frame until the await below has ended, so the bytes outlive the
    // printing.
    auto printing = parts_.printer.printPdf(fileNameOf(records, ExportFormat::pdf), rendered.value().bytes);
    const bool printed = co_await printing;
    // A closed print dialog is a success holding false: it is not counted, and the caller must
    // look at the value to tell it from a finished print.
    if (printed) recordUsage(parts_.usage, [&](UsageStatsService& usage) { usage.recordPrintCompleted(records.size()); });
    co_return Success(printed);
}

QCoro::Task<Result<bool, ExportError>> ExportService::sharePdf(QList<SavedRecord> records,
                                                               SavedRecordPdfOptions options) {
    auto rendering = renderPdf(records, options);
    auto rendered = co_await rendering;
    if (rendered.isFailure()) co_return Failure(rendered.error());
    auto sharing = parts_.shareSheet.shareFile(fileNameOf(records, ExportFormat::pdf), rendered.value().bytes);
    const auto shared = co_await sharing;
    // The share sheet's own error text is passed on here, while shareXlsx answers a fixed text.
    if (shared.isFailure()) co_return Failure(ExportError::fileShare(shared.error()));
    // Two separate questions: a failure means the share could not be made, false means the teacher
    // dismissed it. Only true is counted.
    if (shared.value()) {
        recordUsage(parts_.usage, [&](UsageStatsService& usage) {
            usage.recordShareCompleted(QStringLiteral("shares_pdf"), QStringLiteral("PDF share"), records.size());
        });
    }
    co_return Success(shared.value());
}

QCoro::Task<Result<bool, ExportError>> ExportService::shareXlsx(QList<SavedRecord> records,
                                                                XlsxExportOptions options) {
    const auto rendered = renderXlsx(records, options);
    if (rendered.isFailure()) co_return Failure(rendered.error());
    auto sharing = parts_.shareSheet.shareFile(fileNameOf(records, ExportFormat::xlsx), rendered.value().bytes);
    const auto shared = co_await sharing;
    // The error from the share sheet is dropped on purpose of the fixed text, so the cause cannot
    // be read from the result.
    if (shared.isFailure()) co_return Failure(ExportError::fileShare(kShareUnavailable));
    if (shared.value()) {
        recordUsage(parts_.usage, [&](UsageStatsService& usage) {
            usage.recordShareCompleted(QStringLiteral("shares_xlsx"), QStringLiteral("XLSX share"), records.size());
        });
    }
    co_return Success(shared.value());
}

// Counting comes after the write has succeeded, so a closed dialog or a failed write returns first
// with its error unchanged and leaves the statistics alone. The exporter's warnings travel on
// beside the path, since a file can be written and still lack something.
Result<ExportResult, ExportError> ExportService::save(const QList<SavedRecord>& records, const ExportedFile& file,
                                                      ExportFormat format,
                                                      const std::function<void(UsageStatsService&)>& count) {
    const auto saved = saveWithDialog(fileNameOf(records, format), file.bytes, format);
    if (saved.isFailure()) return Failure(saved.error());
    recordUsage(parts_.usage, count);
    return Success(ExportResult{saved.value(), file.warnings});
}

Result<QString, ExportError> ExportService::saveWithDialog(const QString& suggestedName, const QByteArray& bytes,
                                                           ExportFormat format) {
    // The dialog takes the extension without its dot, so mid(1) turns ".pdf" into "pdf". For xlsx
    // the title is "Save Excel", from the label and not the extension.
    return saveExportWithDialog(parts_.saveDialog, QStringLiteral("Save ") + exportFormatLabel(format), suggestedName,
                                bytes, exportFormatExtension(format).mid(1));
}

}  // namespace sk
