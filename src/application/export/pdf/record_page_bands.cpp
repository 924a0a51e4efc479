/*
 * Builds the header, footer and background of each page of a record's PDF. Header and footer each
 * pick one of three forms: a custom layout, blank space as high as the artwork needs, or a fixed
 * empty band. The custom layout wins over artwork, and both apply only to pages the settings'
 * showsOn accepts. Artwork itself is not placed by the bands: they reserve its height, and the
 * background passes the same artwork and settings on to be drawn.
 */
#include "application/export/pdf/record_page_bands.h"

#include "application/export/export_field_visibility.h"
#include "application/export/pdf/box_element.h"
#include "application/export/pdf/column_element.h"
#include "application/export/pdf/custom_header_element.h"
#include "application/export/pdf/image_box_element.h"
#include "application/export/pdf/padding_element.h"
#include "application/export/pdf/row_element.h"
#include "application/export/pdf/text_element.h"

namespace sk {
namespace {

// These heights are in points, like the artwork heights they are added to.
constexpr double kArtworkContentGap = 18;
constexpr double kEmptyBand = 40;
constexpr double kPageNumberBand = 22;

// Common values that are not a JSON object, and an id they lack, both give a default Json.
Json commonValueOf(const SavedRecord& record, const QString& fieldId) {
    const auto found = record.commonValues.is_object() ? record.commonValues.find(fieldId.toStdString())
                                                       : record.commonValues.end();
    return found == record.commonValues.end() ? Json() : *found;
}

// The first attachment with a decoded image fills the slot and later ones are ignored; with none,
// a blank of 28 stands in. The picture is 42 high with its width in proportion: 400 x 200 pixels
// gives 42 * 400 / 200 = 84. The max keeps a zero height from being a divisor.
pdf::Element footerImageSlot(const std::vector<AttachmentWithBlob>& attachments,
                             const QHash<QString, QImage>& images) {
    for (const AttachmentWithBlob& attachment : attachments) {
        const auto found = images.constFind(attachment.blob.sha256);
        if (found == images.constEnd()) continue;
        // As wide as its cell: a stretched column hands the image box the full width.
        return pdf::column({pdf::box({.height = 42, .fill = QColor(Qt::white), .align = pdf::Alignment::center()},
                                     pdf::imageBox(*found, QSizeF(42 * found->width() / std::max(1, found->height()), 42)))},
                           pdf::ColumnAlign::stretch);
    }
    return pdf::gap(28);
}

}  // namespace

pdf::Element pageNumberText(const pdf::PageContext& page) {
    return pdf::text(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount),
                     {.size = 8, .colour = QColor(0x75, 0x75, 0x75)});
}

pdf::Element RecordPageBands::header(const pdf::PageContext& page) const {
    const bool shows = headerSettings.showsOn(page.flowPageIndex);
    if (customHeader && shows) {
        // The record pointer is followed only in this branch, so it must be set whenever a custom
        // header is.
        const SavedRecord& saved = *record;
        std::vector<pdf::Element> parts{
            customHeaderRow(headerImages, [&saved](const QString& id) { return commonValueOf(saved, id); }, *customHeader)};
        if (headerSettings.dividerOn) parts.push_back(artworkDivider(headerSettings.dividerColour, headerSettings.dividerWidthPt));
        return pdf::padding({0, headerSettings.paddingPt, 0, 0},
                            pdf::box({.minHeight = 96}, pdf::column(std::move(parts), pdf::ColumnAlign::stretch)));
    }
    if (headerArtwork && shows) {
        // Artwork 80 high with padding 10 and the divider on reserves 80 + 18 + 10 + 1 = 109.
        return pdf::gap(headerArtwork->heightPt + kArtworkContentGap + headerSettings.paddingPt +
                        (headerSettings.dividerOn ? 1 : 0));
    }
    return pdf::gap(kEmptyBand);
}

// Page numbers do not depend on showsOn: when they are on, each of the three forms carries one.
pdf::Element RecordPageBands::footer(const pdf::PageContext& page) const {
    const bool shows = footerSettings.showsOn(page.flowPageIndex);
    if (customFooter && shows) {
        std::vector<pdf::Element> parts;
        if (footerSettings.dividerOn) {
            parts.push_back(artworkDivider(footerSettings.dividerColour, footerSettings.dividerWidthPt));
            parts.push_back(pdf::gap(8));
        }
        if (!customFooter->columns.isEmpty()) {
            std::vector<pdf::Element> cells;
            for (const ReportCustomFooterColumn& footerColumn : customFooter->columns) {
                std::vector<pdf::Element> entries{pdf::text(footerColumn.label, {.size = 9, .bold = true}),
                                                  pdf::gap(footerColumn.labelGap)};
                // Tracks entries actually placed, not visited, so a skipped slot leaves no stray
                // gap before the next one.
                bool first = true;
                for (const ReportCommonFieldBlock& entry : footerColumn.entries) {
                    const std::vector<AttachmentWithBlob>& slotAttachments = attachments->attachmentsOf(entry.field.id);
                    if (shouldSkipEmptyFooterSlotInExport(entry.field, static_cast<qsizetype>(slotAttachments.size()))) continue;
                    if (!first) entries.push_back(pdf::gap(6));
                    first = false;
                    if (entry.field.type == FormFieldType::image) {
                        // Footer pictures are looked up in headerImages, the same map the custom
                        // header uses; one missing there shows as blank space.
                        entries.push_back(footerImageSlot(slotAttachments, headerImages));
                    } else {
                        entries.push_back(pdf::text(entry.displayValue.isEmpty() ? QStringLiteral(" ") : entry.displayValue,
                                                    {.size = 9}));
                    }
                }
                // A column whose entries were all skipped still adds its label cell, so the other
                // columns keep their places.
                cells.push_back(pdf::column(std::move(entries), pdf::ColumnAlign::start));
            }
            // Two columns stand at the left and the right, with an empty cell between them.
            if (cells.size() == 2) cells.insert(cells.begin() + 1, nullptr);
            std::vector<pdf::RowChild> rowCells;
            for (pdf::Element& cell : cells) rowCells.push_back(pdf::flex(1, std::move(cell)));
            parts.push_back(pdf::row(std::move(rowCells), {.spacing = 12, .align = pdf::VAlign::bottom}));
        }
        if (pageNumbers) {
            if (!customFooter->columns.isEmpty()) parts.push_back(pdf::gap(8));
            // The empty flexible cell takes up the spare width and pushes the number to the end of
            // the row.
            parts.push_back(pdf::row({pdf::flex(1, nullptr), pageNumberText(page)}));
        }
        return pdf::padding({0, 10, 0, footerSettings.paddingPt}, pdf::column(std::move(parts), pdf::ColumnAlign::stretch));
    }
    // Artwork 60 high with padding 10, divider and page numbers gives 60 + 18 + 10 + 1 + 22 = 111.
    // The empty band stays at 40 with or without a number, which is then drawn inside it.
    const double height = footerArtwork && shows
                              ? footerArtwork->heightPt + kArtworkContentGap + footerSettings.paddingPt +
                                    (footerSettings.dividerOn ? 1 : 0) + (pageNumbers ? kPageNumberBand : 0)
                              : kEmptyBand;
    if (!pageNumbers) return pdf::gap(height);
    return pdf::box({.height = height, .align = {pdf::HAlign::end, pdf::VAlign::bottom}},
                    pdf::padding({0, 0, 0, 6}, pageNumberText(page)));
}

pdf::Element RecordPageBands::background(const pdf::PageContext& page) const {
    return pageArtwork(page, headerArtwork, headerSettings, footerArtwork, footerSettings);
}

}  // namespace sk
