#pragma once

#include "application/export/pdf/group_layout.h"
#include "application/export/pdf/page_theme.h"

#include <vector>

class QPainter;

namespace sk::pdf {

// A page whose content is placed. Its header and footer are made again when the page is painted,
// with the final page count; the space they took while the page was laid out stays theirs.
struct LaidOutPage {
    PageTheme theme;
    PageCallback header;  // at the top of the content area
    PageCallback footer;  // with its bottom at the bottom of the content area
    int flowPageIndex = 0;
    std::vector<PlacedLayout> content;  // offsets from the page's top-left corner
    bool clipContent = false;           // content is cut at the margins
};

// The header or footer band of a page: `band` laid out at exactly the content width, or an empty
// layout when there is none.
LayoutPtr layoutBand(const PageCallback& band, const PageTheme& theme, const PageContext& page,
                     const LayoutContext& context);

// A page that holds `content` within its margins and never continues: what passes the bottom
// margin is cut off.
LaidOutPage singlePage(const PageTheme& theme, const Element& content, const LayoutContext& context);

// Paints the background, the header, the content and the footer of `page`, in that order.
void paintPage(QPainter& painter, const LaidOutPage& page, const PageContext& context,
               const LayoutContext& layoutContext);

}  // namespace sk::pdf
