/*
 * Turns a record's attachments into the lookups and PDF bytes its export needs. The loader walks
 * the store's listing once and routes each blob by MIME type: pictures are decoded, while PDFs are
 * either rendered to page pictures or kept as raw bytes, depending on the type the record's
 * template snapshot gives the field. The loader and the page renderer are coroutines that poll the
 * cancel check around slow steps. In the loader a cancellation throws, while the renderer turns it
 * into an empty page list.
 */
#include "application/export/pdf/record_attachment_export_data.h"

#include "application/attachments/attachment_service.h"
#include "application/export/pdf/pdf_page_rasterizer.h"
#include "application/images/image_compression_service.h"
#include "core/logging/log.h"
#include "domain/entities/form_field_type.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace sk {
namespace {

const QString kRecordAttachmentExportDataLog = QStringLiteral("SavedRecordPdfExporter");

// A field whose type name does not parse gets no entry, so the loader treats it like a field the
// template no longer has and appends its PDFs whole.
QHash<QString, FormFieldType> fieldTypesOf(const SavedRecord& record) {
    QHash<QString, FormFieldType> types;
    for (const FieldSnapshot& field : record.templateSnapshot.fields) {
        if (const std::optional<FormFieldType> type = parseFormFieldTypeName(field.type)) types.insert(field.id, *type);
    }
    return types;
}

// The sort is stable, so links with equal order and creation time keep the listing's order. Links
// with orders 1, 0, 1 created at 09:00, 10:00 and 08:00 come out as 10:00, 08:00, 09:00.
void sortForPrint(std::vector<AttachmentWithBlob>& attachments) {
    std::stable_sort(attachments.begin(), attachments.end(),
                     [](const AttachmentWithBlob& a, const AttachmentWithBlob& b) {
                         if (a.link.order != b.link.order) return a.link.order < b.link.order;
                         return a.link.createdAt < b.link.createdAt;
                     });
}

}  // namespace

QString attachmentFileName(const AttachmentWithBlob& attachment) {
    const QString name = attachment.link.originalFilename.value_or(QString());
    return name.isEmpty() ? QStringLiteral("Attachment") : name;
}

// An unknown field yields one shared empty vector, so callers can loop without a check. For a
// known field the reference points into the hash and holds only until the hash changes.
const std::vector<AttachmentWithBlob>& RecordAttachmentExportData::attachmentsOf(const QString& fieldId) const {
    static const std::vector<AttachmentWithBlob> none;
    const auto found = attachmentsByFieldId.constFind(fieldId);
    return found == attachmentsByFieldId.constEnd() ? none : *found;
}

// The pointer aims into imagesBySha256, so it must not outlive this data or a change to that hash.
// Attachments sharing a blob get the same image.
const QImage* RecordAttachmentExportData::imageOf(const AttachmentWithBlob& attachment) const {
    const auto found = imagesBySha256.constFind(attachment.blob.sha256);
    return found == imagesBySha256.constEnd() ? nullptr : &*found;
}

// All or nothing: one page that fails discards those already rendered. The bytes are taken by
// value because the coroutine still reads them after it has been suspended.
QCoro::Task<std::vector<InlinePdfPageRenderData>> rasterizeInlinePdfPages(QByteArray pdf,
                                                                          PdfExportCancelCheck isCancelled) {
    std::vector<InlinePdfPageRenderData> pages;
    try {
        auto counting = pdf::countPdfPages(pdf);
        const std::optional<int> count = co_await std::move(counting);
        if (!count) throw std::runtime_error("the PDF cannot be opened");
        for (int index = 0; index < *count; ++index) {
            throwIfCancelled(isCancelled);
            auto rendering = pdf::rasterizePdfPage(pdf, index);
            const std::optional<pdf::PdfPageRaster> raster = co_await std::move(rendering);
            // Cancellation may arrive while the render is awaited. Testing it before the raster
            // logs such a page as cancelled, not as broken.
            throwIfCancelled(isCancelled);
            // Messages count pages from 1, so a failure at index 2 reads "page 3 cannot be
            // rendered".
            if (!raster) throw std::runtime_error("page " + std::to_string(index + 1) + " cannot be rendered");
            pages.push_back({raster->image, raster->pointSize.width(), raster->pointSize.height()});
        }
    } catch (const SavedRecordPdfExportCancelled&) {
        log(QStringLiteral("Inline PDF rasterization failed error=cancelled"), kRecordAttachmentExportDataLog, LogLevel::warning);
        co_return std::vector<InlinePdfPageRenderData>{};
    } catch (const std::exception& error) {
        log(QStringLiteral("Inline PDF rasterization failed error=") + QString::fromUtf8(error.what()), kRecordAttachmentExportDataLog,
            LogLevel::warning);
        co_return std::vector<InlinePdfPageRenderData>{};
    }
    co_return pages;
}

// The record and options are copies, but the store and the warnings list are only pointed to, so
// both must live until the task ends. The warnings pointer must not be null.
QCoro::Task<RecordAttachmentExportData> loadRecordAttachmentData(const AttachmentService* attachments,
                                                                 SavedRecord record, SavedRecordPdfOptions options,
                                                                 QStringList* warnings,
                                                                 PdfExportCancelCheck isCancelled) {
    RecordAttachmentExportData data;
    if (!attachments) co_return data;
    // The override changes only whose attachments are listed; field types still come from the
    // record passed in.
    const QString recordId = options.attachmentRecordIdOverride.value_or(record.id);
    log(QStringLiteral("Loading attachment data recordId=%1 attachmentRecordId=%2").arg(record.id, recordId),
        kRecordAttachmentExportDataLog);
    throwIfCancelled(isCancelled);

    const auto listed = attachments->getAttachmentsForRecord(recordId);
    if (listed.isFailure()) {
        warnings->append(QStringLiteral("Attachments for record %1 could not be loaded for PDF export.").arg(recordId));
        co_return RecordAttachmentExportData{};
    }
    const QHash<QString, FormFieldType> fieldTypes = fieldTypesOf(record);

    for (const AttachmentWithBlob& attachment : listed.value()) {
        throwIfCancelled(isCancelled);
        const AttachmentBlob& blob = attachment.blob;
        // Every listed attachment is filed here first, whatever its type and even if its bytes
        // turn out unreadable.
        data.attachmentsByFieldId[attachment.link.fieldId].push_back(attachment);
        log(QStringLiteral("Attachment recordId=%1 fieldId=%2 mime=%3 bytes=%4")
                .arg(recordId, attachment.link.fieldId, blob.mimeType)
                .arg(blob.byteLength),
            kRecordAttachmentExportDataLog);

        if (blob.mimeType.startsWith(QStringLiteral("image/"))) {
            const auto bytes = attachments->readBlobBytes(blob.sha256);
            throwIfCancelled(isCancelled);
            if (bytes.isSuccess()) {
                const QImage image = QImage::fromData(bytes.value());
                if (image.isNull()) {
                    // One unreadable picture must not cost the teacher the whole document.
                    warnings->append(QStringLiteral("Attached image \"%1\" could not be read and was left out of the PDF.")
                                         .arg(attachmentFileName(attachment)));
                } else {
                    data.imagesBySha256.insert(blob.sha256, image);
                    const std::optional<ImagePixelSize> size = ImageCompressionService::getImageDimensions(bytes.value());
                    // A size that is missing or not positive is not stored, so an image can be
                    // present without an entry in imageSizesBySha256.
                    if (size && size->width > 0 && size->height > 0) {
                        data.imageSizesBySha256.insert(blob.sha256, *size);
                        log(QStringLiteral("Image dimensions fieldId=%1 sha=%2 size=%3x%4")
                                .arg(attachment.link.fieldId, blob.sha256)
                                .arg(size->width)
                                .arg(size->height),
                            kRecordAttachmentExportDataLog);
                    }
                }
            }
        }

        if (blob.mimeType.contains(QStringLiteral("pdf"))) {
            const auto bytes = attachments->readBlobBytes(blob.sha256);
            throwIfCancelled(isCancelled);
            if (bytes.isFailure()) continue;
            const auto type = fieldTypes.constFind(attachment.link.fieldId);
            // Only a field known to be of type fileAndImages gets its PDF inline; any other PDF is
            // queued as bytes.
            if (type == fieldTypes.constEnd() || *type != FormFieldType::fileAndImages) {
                data.appendedPdfBytes.append(bytes.value());
                continue;
            }
            auto rasterizing = rasterizeInlinePdfPages(bytes.value(), isCancelled);
            std::vector<InlinePdfPageRenderData> pages = co_await std::move(rasterizing);
            // Skipping an empty result keeps the rule that an InlinePdfAttachment has at least one
            // page. A cancelled render ends up here too.
            if (pages.empty()) {
                warnings->append(QStringLiteral("Attached PDF \"%1\" had no readable pages for inline export.")
                                     .arg(attachmentFileName(attachment)));
            } else {
                data.inlinePdfsByFieldId[attachment.link.fieldId].push_back({attachment, std::move(pages)});
            }
        }
    }
    // Sorting waits until every field's list is complete. Inline and appended PDFs are not sorted
    // and stay in listing order.
    for (auto& fieldAttachments : data.attachmentsByFieldId) sortForPrint(fieldAttachments);
    co_return data;
}

}  // namespace sk
