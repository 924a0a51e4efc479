/*
 * Builds single pages from content and paints laid-out pages in page coordinates, with the origin
 * at the top left. Content is placed before painting, while background, header and footer are made
 * from their callbacks during painting, using the page context passed in.
 */
#include "application/export/pdf/laid_out_page.h"

#include <QPainter>

namespace sk::pdf {

LayoutPtr layoutBand(const PageCallback& band, const PageTheme& theme, const PageContext& page,
                     const LayoutContext& context) {
    return layoutOf(band ? band(page) : nullptr, context, WidthRange::exactly(theme.contentWidth()));
}

LaidOutPage singlePage(const PageTheme& theme, const Element& content, const LayoutContext& context) {
    // No header or footer, flow page 0, no content yet, and clipping switched on.
    LaidOutPage page{theme, nullptr, nullptr, 0, {}, true};
    page.content.push_back({layoutOf(content, context, WidthRange::upTo(theme.contentWidth())),
                            QPointF(theme.margins.left, theme.margins.top)});
    return page;
}

void paintPage(QPainter& painter, const LaidOutPage& page, const PageContext& context,
               const LayoutContext& layoutContext) {
    const PageTheme& theme = page.theme;
    const QRectF pageArea(QPointF(0, 0), theme.size);
    if (theme.background) {
        // The background spans the full page width, margins included, unlike the bands, which get
        // the content width.
        const LayoutPtr background =
            layoutOf(theme.background(context), layoutContext, WidthRange::exactly(theme.size.width()));
        painter.save();
        painter.setClipRect(pageArea);
        background->paint(painter, QPointF(0, 0));
        painter.restore();
    }

    const LayoutPtr header = layoutBand(page.header, theme, context, layoutContext);
    header->paint(painter, QPointF(theme.margins.left, theme.margins.top));

    painter.save();
    if (page.clipContent) {
        painter.setClipRect(QRectF(theme.margins.left, theme.margins.top, theme.contentWidth(),
                                   theme.size.height() - theme.margins.vertical()));
    }
    // Offsets already count from the page corner, so adding the margins here would shift the
    // content twice.
    for (const PlacedLayout& placed : page.content) placed.layout->paint(painter, placed.offset);
    // Lifts the content clip before the footer is painted.
    painter.restore();

    const LayoutPtr footer = layoutBand(page.footer, theme, context, layoutContext);
    // The footer hangs from the bottom margin, so its height must be known first: on a page 840
    // high with a margin of 40, a footer 20 high starts at 780.
    const qreal footerTop = theme.size.height() - theme.margins.bottom - footer->size().height();
    footer->paint(painter, QPointF(theme.margins.left, footerTop));
}

}  // namespace sk::pdf
