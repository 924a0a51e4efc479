#pragma once

#include "application/export/pdf/element.h"
#include "application/export/pdf/layout_values.h"

#include <QSizeF>

#include <functional>

namespace sk::pdf {

enum class PageOrientation { portrait, landscape };

// What a page's header, footer and background callbacks know about the page.
struct PageContext {
    int pageNumber = 1;     // in the whole document, from 1
    int pageCount = 0;      // of the whole document as saved; 0 while the page is being laid out
    int flowPageIndex = 0;  // within the flow that made the page, from 0 (0 for a single page)
    QSizeF pageSize;
};

// Makes an element for one page; it may return null (nothing).
using PageCallback = std::function<Element(const PageContext&)>;

// The geometry of a page and what is drawn under everything else on it.
struct PageTheme {
    QSizeF size = a4Size();
    Insets margins;
    // Covers the whole page, margins ignored: laid out at exactly the page's width from the page's
    // top-left corner; what reaches past the page is cut off.
    PageCallback background;

    // A4, 595.28 x 841.89 points (210 x 297 mm), turned for landscape.
    static QSizeF a4Size(PageOrientation orientation = PageOrientation::portrait) {
        const QSizeF portrait(595.28, 841.89);
        return orientation == PageOrientation::portrait ? portrait : portrait.transposed();
    }
    qreal contentWidth() const { return std::max<qreal>(0, size.width() - margins.horizontal()); }
};

}  // namespace sk::pdf
