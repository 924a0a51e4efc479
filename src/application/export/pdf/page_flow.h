#pragma once

#include "application/export/pdf/laid_out_page.h"
#include "application/export/pdf/page_theme.h"
#include "application/export/pdf/pdf_error.h"
#include "domain/common/result.h"

#include <vector>

namespace sk::pdf {

// Content that runs over as many pages as it needs, each page with the same theme, a header band
// at the top of its content area and a footer band at the bottom.
//
// The content elements go one under the other from the top of the space between the bands, at
// their natural widths from the left margin (at most the content width). An element that does not
// fit the space left on a page starts the next page; a table continues there between two rows.
// Page breaks (page_break_element.h) act here. An element taller than the free space of an empty
// page (or a table row with the header above it) cannot be placed: the layout fails.
struct PageFlow {
    PageTheme theme;
    std::vector<Element> content;
    PageCallback header;
    PageCallback footer;
};

// The height left for content between the bands of the flow's pages: the least of its first page
// and of the pages after it (a band may show on the first page only).
qreal leastContentHeight(const PageFlow& flow, const LayoutContext& context);

// The pages of `flow`, at least one, numbered from `firstPageNumber`. The header and footer
// callbacks run once per page here with a page count of 0, to measure the bands; painting runs
// them again. Fails with `layout` when an element cannot be placed.
[[nodiscard]] Result<std::vector<LaidOutPage>, PdfError> paginate(const PageFlow& flow, const LayoutContext& context,
                                                                  int firstPageNumber);

}  // namespace sk::pdf
