#pragma once

#include "application/export/pdf/element.h"
#include "application/export/pdf/page_artwork.h"
#include "application/export/pdf/page_theme.h"
#include "application/export/pdf/record_attachment_export_data.h"
#include "application/export/report_export_blocks.h"
#include "domain/entities/saved_record.h"

#include <QHash>
#include <QImage>

#include <optional>

namespace sk {

// What the header and footer bands of one record's pages show, fixed before they are laid out.
// Borrows the record and the attachment data, which must outlive every page of the record.
struct RecordPageBands {
    const SavedRecord* record = nullptr;
    const RecordAttachmentExportData* attachments = nullptr;
    std::optional<CustomHeaderSettings> customHeader;
    QHash<QString, QImage> headerImages;  // the attachment images with the custom header images over them
    std::optional<ArtworkAsset> headerArtwork;
    PageEdgeSettings headerSettings;
    std::optional<ReportCustomFooterBlock> customFooter;
    std::optional<ArtworkAsset> footerArtwork;
    PageEdgeSettings footerSettings;
    bool pageNumbers = false;

    // The band at the top of a page: the custom header (at least 96 pt, below the header padding,
    // with its divider), else space for the header artwork (its height + 18 + padding + 1 with a
    // divider), else 40 pt. "First page only" counts the record's own first page.
    pdf::Element header(const pdf::PageContext& page) const;
    // The band at the bottom: the custom footer, else space for the footer artwork (+ 22 pt with
    // page numbers) or 40 pt, with "Page N of M" 6 pt above the page's bottom edge.
    pdf::Element footer(const pdf::PageContext& page) const;
    // The artwork under everything else on the page.
    pdf::Element background(const pdf::PageContext& page) const;
};

// "Page N of M", 8 pt grey.
pdf::Element pageNumberText(const pdf::PageContext& page);

}  // namespace sk
