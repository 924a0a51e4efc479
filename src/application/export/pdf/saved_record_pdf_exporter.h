#pragma once

#include "application/export/export_error.h"
#include "application/export/pdf/pdf_document_factory.h"
#include "application/export/pdf/record_attachment_export_data.h"
#include "application/export/pdf/saved_record_pdf_options.h"
#include "application/export/report_export_blocks.h"
#include "application/export/report_statistics_block.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTimeZone>
#include <qcoro/qcorotask.h>

#include <optional>

namespace sk {

class AttachmentService;
class CustomHeaderAssetService;

// A finished PDF and the warnings (English sentences, in the order they arose) about what it had
// to leave out.
struct SavedRecordPdf {
    QByteArray bytes;
    QStringList warnings;
};

// Why an export gave no PDF: the caller cancelled it (a quiet end), or the PDF could not be made
// (`failure`, a pdfGeneration error whose message the screens show).
struct SavedRecordPdfExportError {
    std::optional<ExportError> failure;  // none: cancelled

    bool cancelled() const { return !failure; }
    bool operator==(const SavedRecordPdfExportError&) const = default;
};

inline QString toText(const SavedRecordPdfExportError& error) {
    return error.failure ? error.failure->message() : QStringLiteral("cancelled");
}

// Turns a saved record into a PDF: its header, footer and page artwork, its fields in order with
// 14 pt between blocks, its per-student tables, its attached pictures, and the pages of its
// attached PDFs after its own pages, on A4 with 40 pt side margins. Nothing the record holds
// makes the export fail: long answers continue on the next page, and attachments that cannot be
// read become warnings. Statistics blocks are not drawn yet.
//
// Holds no state between exports; one exporter serves any number of exports in turn. Main
// thread; PDF pages are rendered in background workers.
class SavedRecordPdfExporter {
public:
    // `attachments` and `headerAssets` may be null (no attachments, no default header images).
    // Everything given must outlive the exporter. Dates are shown in `localZone`.
    SavedRecordPdfExporter(const AttachmentService* attachments, const CustomHeaderAssetService* headerAssets,
                           const ReportStatisticsModelBuilder& statistics, pdf::PdfDocumentFactory& documents,
                           QTimeZone localZone = QTimeZone::systemTimeZone());

    // The PDF of one record. `isCancelled` is asked at each step; once it says true the export
    // ends with the cancelled error and nothing of it remains.
    QCoro::Task<Result<SavedRecordPdf, SavedRecordPdfExportError>> exportSingle(
        SavedRecord record, SavedRecordPdfOptions options = {}, PdfExportCancelCheck isCancelled = {}) const;

private:
    QCoro::Task<SavedRecordPdf> exportOrThrow(const SavedRecord& record, const SavedRecordPdfOptions& options,
                                              const PdfExportCancelCheck& isCancelled) const;
    QHash<QString, QImage> loadCustomHeaderImages(const CustomHeaderSettings& settings) const;

    const AttachmentService* attachments_;
    const CustomHeaderAssetService* headerAssets_;
    const ReportStatisticsModelBuilder& statistics_;
    pdf::PdfDocumentFactory& documents_;
    QTimeZone localZone_;
};

// The body of a record's pages: the template title when the template shows it, then every block
// from its builder, 14 pt apart; a section or page break after content starts a new page. An
// empty block list gives "No form fields available in this record.".
std::vector<pdf::Element> buildRecordContent(const SavedRecord& record, const RecordAttachmentExportData& attachments,
                                             const QList<ReportExportBlock>& blocks, double contentWidth);

}  // namespace sk
