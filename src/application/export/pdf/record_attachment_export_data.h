#pragma once

#include "application/export/pdf/saved_record_pdf_options.h"
#include "application/images/image_codec.h"
#include "domain/entities/attachment.h"
#include "domain/entities/saved_record.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <vector>

namespace sk {

class AttachmentService;

// One page of a PDF attached to a file-and-images field, as a picture, with its size in points.
struct InlinePdfPageRenderData {
    QImage image;
    double widthPt = 0;
    double heightPt = 0;
};

struct InlinePdfAttachment {
    AttachmentWithBlob attachment;
    std::vector<InlinePdfPageRenderData> pages;  // never empty
};

// Everything a record's attachments bring to its PDF, gathered before its pages are laid out;
// the block builders and the page bands read only this.
struct RecordAttachmentExportData {
    // By field id, in print order: the link's order, then its creation time.
    QHash<QString, std::vector<AttachmentWithBlob>> attachmentsByFieldId;
    // Every image attachment whose bytes could be read and decoded, by blob SHA-256.
    QHash<QString, QImage> imagesBySha256;
    // The pixel sizes of those images, when positive both ways.
    QHash<QString, ImagePixelSize> imageSizesBySha256;
    // PDFs attached to file-and-images fields, as page pictures, in the store's order.
    QHash<QString, std::vector<InlinePdfAttachment>> inlinePdfsByFieldId;
    // PDFs attached to any other field (or to one the template no longer has), appended after the
    // record's pages, in the store's order.
    QList<QByteArray> appendedPdfBytes;

    const std::vector<AttachmentWithBlob>& attachmentsOf(const QString& fieldId) const;
    // The decoded image of the attachment's blob, or null.
    const QImage* imageOf(const AttachmentWithBlob& attachment) const;
};

// The name an attachment is shown under: its original file name, or "Attachment".
QString attachmentFileName(const AttachmentWithBlob& attachment);

// Gathers the attachments of `record` (or of the options' override id) from `attachments`, which
// may be null: then, and when the store cannot list them, the data is empty. Problems become
// warnings appended to `warnings`: a listing that fails, an image whose bytes cannot be decoded
// (left out; the export goes on), an inline PDF without a readable page. A blob whose bytes
// cannot be read is left out silently. Throws SavedRecordPdfExportCancelled when the check says
// so. Main thread; PDF pages are rendered in background workers.
QCoro::Task<RecordAttachmentExportData> loadRecordAttachmentData(const AttachmentService* attachments,
                                                                 SavedRecord record, SavedRecordPdfOptions options,
                                                                 QStringList* warnings,
                                                                 PdfExportCancelCheck isCancelled);

// The pages of one PDF as pictures; empty when any page cannot be rendered or the check says
// the caller is gone (a cancellation here ends the export at the caller's next check).
QCoro::Task<std::vector<InlinePdfPageRenderData>> rasterizeInlinePdfPages(QByteArray pdf,
                                                                          PdfExportCancelCheck isCancelled);

}  // namespace sk
