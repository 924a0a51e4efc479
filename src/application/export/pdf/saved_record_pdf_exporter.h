#pragma once

#include "application/export/export_error.h"
#include "application/export/pdf/pdf_document_factory.h"
#include "application/export/pdf/pdf_statistics_block.h"
#include "application/export/pdf/record_attachment_export_data.h"
#include "application/export/pdf/saved_record_pdf_options.h"
#include "application/export/report_export_blocks.h"
#include "application/export/report_statistics_block.h"
#include "application/export/statistics_chart_capture.h"
#include "core/time/system_time_zone.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTimeZone>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace sk {

class AttachmentService;
class Clock;
class CustomHeaderAssetService;

// A finished PDF and the warnings (English sentences, in the order they arose) about what it had
// to leave out.
struct SavedRecordPdf {
    QByteArray bytes;
    QStringList warnings;
};

// Why an export gave no PDF: the caller cancelled it (a quiet end), or the PDF could not be made
// (`failure`, a pdfGeneration error whose message the screens show; noRecords for a batch of none).
struct SavedRecordPdfExportError {
    std::optional<ExportError> failure;  // none: cancelled

    bool cancelled() const { return !failure; }
    bool operator==(const SavedRecordPdfExportError&) const = default;
};

inline QString toText(const SavedRecordPdfExportError& error) {
    return error.failure ? error.failure->message() : QStringLiteral("cancelled");
}

// What the exporter draws with. Everything given must outlive the exporter.
struct SavedRecordPdfExporterParts {
    const AttachmentService* attachments = nullptr;          // none: no attachments are drawn
    const CustomHeaderAssetService* headerAssets = nullptr;  // none: no default header images
    const ReportStatisticsModelBuilder& statistics;
    StatisticsChartCapture& charts;  // the pictures of statistics charts
    pdf::PdfDocumentFactory& documents;
    const Clock& clock;  // the export time on a batch's summary page
    QTimeZone localZone = systemTimeZone();  // where dates are shown
};

// Renders a record as its saved-record PDF: the exporter's exportSingle.
using SavedRecordPdfRender = std::function<QCoro::Task<Result<SavedRecordPdf, SavedRecordPdfExportError>>(
    SavedRecord, SavedRecordPdfOptions, PdfExportCancelCheck)>;

// Turns saved records into PDFs: each record's header, footer and page artwork, its fields in
// order with 14 pt between blocks, its per-student and records compiler tables, its statistics
// with their charts, its attached pictures, and the pages of its attached PDFs after its own
// pages, on A4 with 40 pt side margins. Nothing the record holds makes the export fail: long
// answers and tables continue on the next page, and attachments that cannot be read become
// warnings. A chart capture that throws fails the export.
//
// Holds no state between exports; one exporter serves any number of exports in turn. Main
// thread; PDF pages are rendered in background workers.
class SavedRecordPdfExporter {
public:
    explicit SavedRecordPdfExporter(SavedRecordPdfExporterParts parts);

    // The PDF of one record. `isCancelled` is asked at each step; once it says true the export
    // ends with the cancelled error and nothing of it remains.
    QCoro::Task<Result<SavedRecordPdf, SavedRecordPdfExportError>> exportSingle(
        SavedRecord record, SavedRecordPdfOptions options = {}, PdfExportCancelCheck isCancelled = {}) const;

    // Several records in one PDF, in their order: a summary page first when the options ask for
    // it and there is more than one record (the totals and a table of the records, continuing
    // on further pages with its header row when long), then each record's pages exactly as its
    // own export lays them out, then the pages of every record's attached PDFs. A field hidden
    // when empty is left out only when no record fills it. Page numbers count the whole
    // document; a record's first-page header and footer show on its own first page. No records
    // fail with noRecords. It cannot be cancelled.
    QCoro::Task<Result<SavedRecordPdf, SavedRecordPdfExportError>> exportBatch(QList<SavedRecord> records,
                                                                               SavedRecordPdfOptions options = {}) const;

private:
    struct PreparedRecord;

    QCoro::Task<SavedRecordPdf> exportOrThrow(const SavedRecord& record, const SavedRecordPdfOptions& options,
                                              const PdfExportCancelCheck& isCancelled) const;
    QCoro::Task<SavedRecordPdf> exportBatchOrThrow(const QList<SavedRecord>& records,
                                                   const SavedRecordPdfOptions& options) const;
    // Everything a record's pages are laid out from, gathered with the checks of a single export
    // (none without `isCancelled`).
    QCoro::Task<std::unique_ptr<PreparedRecord>> prepareRecord(const SavedRecord& record, QStringList hiddenFieldIds,
                                                               const SavedRecordPdfOptions& options,
                                                               QStringList* warnings,
                                                               const PdfExportCancelCheck& isCancelled) const;
    // The record's page flow after the pages `document` has. `prepared` must outlive the
    // document's saving: its header and footer are made again then.
    void addRecordPages(pdf::PdfDocument& document, const PreparedRecord& prepared,
                        const SavedRecordPdfOptions& options) const;
    QHash<QString, QImage> loadCustomHeaderImages(const CustomHeaderSettings& settings) const;
    // A document with the fonts, or the exporter's failure.
    pdf::PdfDocument createDocument() const;
    static QByteArray save(const pdf::PdfDocument& document);

    SavedRecordPdfExporterParts parts_;
};

// The body of a record's pages: the template title when the template shows it, then every block
// from its builder, 14 pt apart; a section or page break after content starts a new page. An
// empty block list gives "No form fields available in this record.". `contentHeight` is the
// least height between the bands of the record's pages.
std::vector<pdf::Element> buildRecordContent(const SavedRecord& record, const RecordAttachmentExportData& attachments,
                                             const QList<ReportExportBlock>& blocks,
                                             const CapturedStatistics& statistics, double contentWidth,
                                             double contentHeight);

}  // namespace sk
