/*
 * Builds the elements for attached pictures in three forms: a wrapping grid, one image per row,
 * and a mix of images and PDF pages. All of them draw images through imageCell, and take decoded
 * pictures from the export data passed in, so nothing is decoded or loaded here. The grid returns
 * only a body for a label built elsewhere, while the other two start with labelElements. The
 * free-space estimate uses the same layout function as the grid, so the two have to change
 * together.
 */
#include "application/export/pdf/pdf_image_blocks.h"

#include "application/export/pdf/box_element.h"
#include "application/export/pdf/column_element.h"
#include "application/export/pdf/image_box_element.h"
#include "application/export/pdf/padding_element.h"
#include "application/export/pdf/text_element.h"
#include "application/export/pdf/wrap_element.h"
#include "application/export/report_field_texts.h"
#include "application/export/report_image_layout.h"
#include "core/logging/log.h"

#include <algorithm>

namespace sk {
namespace {

const pdf::TextStyle kPlaceholderStyle{.size = 10, .colour = QColor(158, 158, 158)};
const QString kExporterLog = QStringLiteral("SavedRecordPdfExporter");

QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

// Sizes are keyed by the hash of the blob, so attachments with the same hash share one entry. A
// missing entry gives none, which fullWidthImageHeight turns into its default height.
std::optional<ImagePixelSize> sizeOf(const AttachmentWithBlob& attachment, const RecordAttachmentExportData& data) {
    const auto found = data.imageSizesBySha256.constFind(attachment.blob.sha256);
    return found == data.imageSizesBySha256.constEnd() ? std::nullopt : std::optional<ImagePixelSize>(*found);
}

// The given height covers the picture alone; file name and caption add to the cell below it. Their
// limits of one and two lines keep long texts from stretching the cell without bound.
pdf::Element imageCell(const FormField& field, const AttachmentWithBlob& attachment, const QImage& image,
                       double width, double imageHeight) {
    std::vector<pdf::Element> parts{
        pdf::imageBox(image, QSizeF(width, imageHeight), {.background = QColor(Qt::white)})};
    if (showAttachmentNamesInExport(field)) {
        parts.push_back(pdf::gap(4));
        parts.push_back(pdf::text(attachmentFileName(attachment), {.size = 8, .colour = pdf::kSecondaryTextGrey, .maxLines = 1, .clip = true}));
    }
    // A caption of blanks alone is trimmed to nothing and adds neither its gap nor a text.
    const QString caption = attachment.link.caption.value_or(QString()).trimmed();
    if (showImageCaptionsInExport(field) && !caption.isEmpty()) {
        parts.push_back(pdf::gap(2));
        parts.push_back(pdf::text(caption, {.size = 8, .bold = true, .align = pdf::HAlign::center, .maxLines = 2, .clip = true}));
    }
    return pdf::box({.width = width}, pdf::column(std::move(parts), pdf::ColumnAlign::stretch));
}

pdf::Element noAttachments(const FormField& field) {
    if (useEmptySpaceForMissingAttachmentsInExport(field)) return pdf::gap(56);
    return pdf::text(QStringLiteral("No images attached"), kPlaceholderStyle);
}

// The 3 pt gap needs both texts, the 6 pt gap at least one. With neither the list stays empty, and
// mixedFieldElements relies on that to decide whether its first attachment needs a gap in front.
std::vector<pdf::Element> labelElements(const FormField& field) {
    std::vector<pdf::Element> elements;
    const std::optional<QString> primary = reportFieldPrimaryText(field);
    const std::optional<QString> secondary = reportFieldSecondaryText(field);
    if (primary) elements.push_back(pdf::text(*primary, {.size = 10, .bold = true}));
    if (secondary) {
        if (primary) elements.push_back(pdf::gap(3));
        elements.push_back(pdf::text(*secondary, {.size = 9, .colour = pdf::kSecondaryTextGrey}));
    }
    if (primary || secondary) elements.push_back(pdf::gap(6));
    return elements;
}

}  // namespace

pdf::Element imageGridBody(const FormField& field, const std::vector<AttachmentWithBlob>& fieldAttachments,
                           const RecordAttachmentExportData& attachments, double contentWidth) {
    if (fieldAttachments.empty()) return noAttachments(field);
    // The layout is worked out from the number of attachments, including those that turn out to
    // have no picture, so a skipped image does not change the size of the remaining cells.
    const ImageAttachmentLayout layout =
        resolveImageAttachmentLayout(field, static_cast<int>(fieldAttachments.size()), contentWidth);
    std::vector<pdf::Element> cells;
    for (const AttachmentWithBlob& attachment : fieldAttachments) {
        if (const QImage* image = attachments.imageOf(attachment)) {
            cells.push_back(imageCell(field, attachment, *image, layout.itemWidth, layout.imageHeight));
        }
    }
    if (cells.empty()) return pdf::text(QStringLiteral("Images could not be embedded"), kPlaceholderStyle);
    return pdf::wrap(std::move(cells), layout.spacing, layout.spacing);
}

std::optional<double> imageBlockMinimumFreeSpace(const FormField& field,
                                                 const std::vector<AttachmentWithBlob>& fieldAttachments,
                                                 double contentWidth) {
    // Besides limiting the estimate to grids of several images, this keeps the layout call below
    // from running for an empty list.
    if (field.type != FormFieldType::image || fieldAttachments.size() < 2 || useFullWidthImageLayoutInExport(field)) {
        return std::nullopt;
    }
    const ImageAttachmentLayout layout =
        resolveImageAttachmentLayout(field, static_cast<int>(fieldAttachments.size()), contentWidth);
    const bool hasLabel = reportFieldPrimaryText(field).has_value();
    const bool hasDescription = reportFieldSecondaryText(field).has_value();
    // With label and description, and two rows of 100 pt images with 20 pt captions, the sum is 36
    // + 12 + 6 + 2 * 120 + 3 + 22 = 319. A single row of 60 pt without either text or captions
    // gives 22 + 60 + 22 = 104, which is raised to 220. The upper bound keeps a field with many
    // rows from asking for ever more space.
    double estimate = hasLabel ? 36 : 22;
    if (hasDescription) estimate += 12;
    if (hasLabel || hasDescription) estimate += 6;
    estimate += layout.rowCount * (layout.imageHeight + layout.captionHeight) + (layout.rowCount - 1) * 3 + 22;
    return std::clamp(estimate, 220.0, 620.0);
}

double fullWidthImageHeight(const std::optional<ImagePixelSize>& size, double width) {
    // Sizes below one pixel are treated as unknown, which also keeps the division below from
    // dividing by zero.
    if (!size || size->width < 1 || size->height < 1) return 240;
    // Across 500 pt, an image of 1000 x 400 pixels gets 200 pt. One of 1000 x 1000 would need 500
    // and is cut to 280, and one of 2000 x 100 would need 25 and is raised to 80. The double comes
    // first in the product, so no integer division takes place.
    return std::clamp(width * size->height / size->width, 80.0, 280.0);
}

std::vector<pdf::Element> fullWidthImageFieldElements(const FormField& field,
                                                      const RecordAttachmentExportData& attachments,
                                                      double contentWidth) {
    std::vector<pdf::Element> elements = labelElements(field);
    const std::vector<AttachmentWithBlob>& fieldAttachments = attachments.attachmentsOf(field.id);
    if (fieldAttachments.empty()) {
        elements.push_back(noAttachments(field));
        return elements;
    }
    // The item width comes from the layout and may differ from the content width, so heights below
    // are computed from this value; the log line records both.
    const double width =
        resolveImageAttachmentLayout(field, static_cast<int>(fieldAttachments.size()), contentWidth).itemWidth;
    log(QStringLiteral("Building full-width image field fieldId=%1 attachments=%2 contentWidth=%3 layoutWidth=%4")
            .arg(field.id)
            .arg(fieldAttachments.size())
            .arg(oneDecimal(contentWidth), oneDecimal(width)),
        kExporterLog);
    // The list may already hold the label, so its being empty cannot tell whether a picture was
    // added; this flag does.
    bool drawn = false;
    for (std::size_t i = 0; i < fieldAttachments.size(); ++i) {
        const AttachmentWithBlob& attachment = fieldAttachments[i];
        const QImage* image = attachments.imageOf(attachment);
        if (!image) {
            log(QStringLiteral("Missing image bytes for full-width fieldId=%1 sha=%2").arg(field.id, attachment.blob.sha256),
                kExporterLog);
            continue;
        }
        const std::optional<ImagePixelSize> size = sizeOf(attachment, attachments);
        const double height = fullWidthImageHeight(size, width);
        // An unknown size is logged as -1x-1, next to the default height that was used for it.
        log(QStringLiteral("Full-width image fieldId=%1 imageIndex=%2 original=%3x%4 render=%5x%6 file=%7")
                .arg(field.id)
                .arg(i)
                .arg(size ? size->width : -1)
                .arg(size ? size->height : -1)
                .arg(oneDecimal(width), oneDecimal(height), attachmentFileName(attachment)),
            kExporterLog);
        elements.push_back(imageCell(field, attachment, *image, width, height));
        if (i + 1 < fieldAttachments.size()) elements.push_back(pdf::gap(3));
        drawn = true;
    }
    if (!drawn) elements.push_back(pdf::text(QStringLiteral("Images could not be embedded"), kPlaceholderStyle));
    elements.push_back(pdf::gap(4));
    return elements;
}

std::vector<pdf::Element> mixedFieldElements(const FormField& field, const RecordAttachmentExportData& attachments,
                                             double contentWidth) {
    std::vector<pdf::Element> elements = labelElements(field);
    const std::vector<AttachmentWithBlob>& fieldAttachments = attachments.attachmentsOf(field.id);
    if (fieldAttachments.empty()) {
        elements.push_back(pdf::text(QStringLiteral("No files or images attached"), kPlaceholderStyle));
        return elements;
    }
    // A field without inline PDFs gets an empty value here, so the search below finds nothing and
    // its PDFs are skipped.
    const auto inlinePdfs = attachments.inlinePdfsByFieldId.value(field.id);
    for (const AttachmentWithBlob& attachment : fieldAttachments) {
        // Each attachment is collected in its own list first, so that one with nothing to show
        // adds neither content nor the gap before it.
        std::vector<pdf::Element> drawn;
        if (attachment.blob.isImage()) {
            if (const QImage* image = attachments.imageOf(attachment)) {
                drawn.push_back(imageCell(field, attachment, *image, contentWidth,
                                          fullWidthImageHeight(sizeOf(attachment, attachments), contentWidth)));
            }
        } else {
            // Matched by the id of the link and not by the blob, so each attachment finds the
            // pages prepared for that very link.
            const auto found = std::find_if(inlinePdfs.begin(), inlinePdfs.end(), [&](const InlinePdfAttachment& pdf) {
                return pdf.attachment.link.id == attachment.link.id;
            });
            if (found != inlinePdfs.end()) {
                if (showAttachmentNamesInExport(field)) {
                    drawn.push_back(pdf::text(attachmentFileName(attachment), {.size = 8, .colour = pdf::kSecondaryTextGrey}));
                    drawn.push_back(pdf::gap(4));
                }
                for (std::size_t i = 0; i < found->pages.size(); ++i) {
                    const InlinePdfPageRenderData& page = found->pages[i];
                    if (i > 0) drawn.push_back(pdf::gap(6));
                    // A page of 600 x 800 pt across a content width of 480 gets 640 pt. A page
                    // without a positive width gets a height of 0 instead of a division by zero.
                    const double height = page.widthPt > 0 ? page.heightPt * contentWidth / page.widthPt : 0;
                    // The picture is 8 pt narrower than the frame because the padding takes 4 pt
                    // on each side.
                    drawn.push_back(pdf::box(
                        {.width = contentWidth, .fill = QColor(Qt::white),
                         .border = pdf::BoxBorder::all({0.6, QColor(224, 224, 224)})},
                        pdf::padding(pdf::Insets::all(4), pdf::imageBox(page.image, QSizeF(contentWidth - 8, height)))));
                }
            }
        }
        if (drawn.empty()) continue;
        // The gap goes in front of an attachment, never after it, so the field does not end in
        // blank space; without a label the first one shown starts at the top.
        if (!elements.empty()) elements.push_back(pdf::gap(10));
        for (pdf::Element& element : drawn) elements.push_back(std::move(element));
    }
    return elements;
}

}  // namespace sk
