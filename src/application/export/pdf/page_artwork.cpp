/*
 * Builds the background of a record page from header and footer pictures and the edge settings
 * stored in a template. Picture bytes become an asset with a fixed height, template values become
 * settings in points, and pageArtwork() stacks the pieces that show into one column. Asset heights
 * and divider widths are both worked out for a page orientation, so they need the same one as the
 * page they are drawn on.
 */
#include "application/export/pdf/page_artwork.h"

#include "application/export/pdf/box_element.h"
#include "application/export/pdf/column_element.h"
#include "application/export/pdf/image_box_element.h"
#include "application/images/image_compression_service.h"
#include "domain/schema/layout_sanitizers.h"

#include <algorithm>

namespace sk {
namespace {

// An ARGB32 value as a colour; opaque black when unset.
QColor colourOf(const std::optional<std::int64_t>& argb) {
    if (!argb) return Qt::black;
    // The cast keeps the low 32 bits, with alpha in the top byte: 0x80FF0000 becomes red with
    // alpha 128.
    const auto value = static_cast<std::uint32_t>(*argb);
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, (value >> 24) & 0xFF);
}

PageEdgeSettings edgeSettings(bool firstPageOnly, bool dividerOn, std::int64_t lengthPercent,
                              const std::optional<std::int64_t>& colour, bool paddingOn, std::int64_t paddingPx,
                              pdf::PageOrientation orientation) {
    const double pageWidth = pdf::PageTheme::a4Size(orientation).width();
    // A stored 0 means the teacher never set the value: the sanitisers' defaults apply.
    const auto stored = [](std::int64_t value) { return value > 0 ? std::optional<int>(static_cast<int>(value)) : std::nullopt; };
    PageEdgeSettings settings;
    settings.firstPageOnly = firstPageOnly;
    settings.dividerOn = dividerOn;
    // On a page 600 points wide, a sanitised length of 50 percent gives a divider of 300.
    settings.dividerWidthPt = pageWidth * sanitizePageArtworkDividerLengthPercent(stored(lengthPercent)) / 100.0;
    settings.dividerColour = colourOf(colour);
    // The pixel number is used as points without conversion. Padding that is off gives 0 directly
    // and never reaches the sanitiser's default.
    settings.paddingPt = paddingOn ? sanitizePageArtworkPaddingPx(stored(paddingPx)) : 0;
    return settings;
}

pdf::Element artworkBand(const ArtworkAsset& artwork, double pageWidth) {
    // White shows through transparent pixels. It also fills the sides when the height was capped,
    // because the picture is then fitted whole and centred in a band wider than itself.
    return pdf::imageBox(artwork.image, QSizeF(pageWidth, artwork.heightPt), {.background = QColor(Qt::white)});
}

}  // namespace

double resolveArtworkHeightPt(int pixelHeight, int pixelWidth, pdf::PageOrientation orientation, double fallbackPt) {
    if (pixelWidth < 1 || pixelHeight < 1) return fallbackPt;
    const QSizeF page = pdf::PageTheme::a4Size(orientation);
    // On a page of 600 x 840, a picture of 1200 x 300 pixels gets a height of 150, while one of
    // 1200 x 600 would need 300 and is held at 210. The width is a qreal and comes first, so no
    // integer division cuts off the fraction.
    return std::min(page.width() * pixelHeight / pixelWidth, page.height() / 4);
}

std::optional<ArtworkAsset> createArtworkAsset(const std::optional<QByteArray>& bytes,
                                               pdf::PageOrientation orientation, double fallbackPt) {
    if (!bytes || bytes->isEmpty()) return std::nullopt;
    QImage image = QImage::fromData(*bytes);
    if (image.isNull()) return std::nullopt;
    // The pixel size is read from the bytes separately from decoding, so a picture that decodes is
    // still used, at the fallback height, when this gives nothing.
    const std::optional<ImagePixelSize> size = ImageCompressionService::getImageDimensions(*bytes);
    const double height = size ? resolveArtworkHeightPt(size->height, size->width, orientation, fallbackPt) : fallbackPt;
    return ArtworkAsset{std::move(image), height};
}

PageEdgeSettings headerEdgeSettings(const TemplateSnapshot& s, pdf::PageOrientation orientation) {
    return edgeSettings(s.headerFirstPageOnly, s.headerDividerEnabled, s.headerDividerLengthPercent,
                        s.headerDividerColorValue, s.headerPaddingEnabled, s.headerPaddingPx, orientation);
}

PageEdgeSettings footerEdgeSettings(const TemplateSnapshot& s, pdf::PageOrientation orientation) {
    return edgeSettings(s.footerFirstPageOnly, s.footerDividerEnabled, s.footerDividerLengthPercent,
                        s.footerDividerColorValue, s.footerPaddingEnabled, s.footerPaddingPx, orientation);
}

pdf::Element artworkDivider(const QColor& colour, double widthPt) {
    return pdf::column({pdf::box({.width = widthPt, .height = 1, .fill = colour})}, pdf::ColumnAlign::center);
}

pdf::Element pageArtwork(const pdf::PageContext& page, const std::optional<ArtworkAsset>& header,
                         const PageEdgeSettings& headerSettings, const std::optional<ArtworkAsset>& footer,
                         const PageEdgeSettings& footerSettings) {
    // The index counts pages within the record's flow, so it must not be replaced by the page
    // number in the whole document.
    const bool showHeader = header && headerSettings.showsOn(page.flowPageIndex);
    const bool showFooter = footer && footerSettings.showsOn(page.flowPageIndex);
    if (!showHeader && !showFooter) return nullptr;
    const double width = page.pageSize.width();
    const double height = page.pageSize.height();

    std::vector<pdf::Element> parts;
    double y = 0;
    // Turns absolute positions into a column by adding a gap from y, the end of the last piece, to
    // the wanted top. With y at 0, a piece 100 high at 20 adds a gap of 20 and moves y to 120.
    // Pieces must come from top to bottom: one whose top lies above y gets no gap and follows
    // directly. The height passed in must match the element's own, or later pieces drift.
    const auto placeAt = [&](double top, pdf::Element element, double elementHeight) {
        if (top > y) parts.push_back(pdf::gap(top - y));
        parts.push_back(std::move(element));
        y = std::max(y, top) + elementHeight;
    };
    if (showHeader) {
        placeAt(headerSettings.paddingPt, artworkBand(*header, width), header->heightPt);
        if (headerSettings.dividerOn) {
            // This top equals y after the picture, so the divider touches its lower edge.
            placeAt(header->heightPt + headerSettings.paddingPt,
                    artworkDivider(headerSettings.dividerColour, headerSettings.dividerWidthPt), 1);
        }
    }
    if (showFooter) {
        const double bottom = height - footerSettings.paddingPt;
        if (footerSettings.dividerOn) {
            // The divider goes first because it lies above the picture. On a page 840 high with
            // padding 20 and a footer of 100, bottom is 820, the divider sits at 719 and the
            // picture at 720.
            placeAt(bottom - footer->heightPt - 1, artworkDivider(footerSettings.dividerColour, footerSettings.dividerWidthPt), 1);
        }
        placeAt(bottom - footer->heightPt, artworkBand(*footer, width), footer->heightPt);
    }
    // Stretching gives the divider's own column the full page width to centre its line in.
    return pdf::column(std::move(parts), pdf::ColumnAlign::stretch);
}

}  // namespace sk
