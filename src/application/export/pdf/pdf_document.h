#pragma once

#include "application/export/pdf/font_theme.h"
#include "application/export/pdf/laid_out_page.h"
#include "application/export/pdf/page_flow.h"
#include "application/export/pdf/pdf_error.h"
#include "domain/common/result.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace sk::pdf {

// A PDF being put together: pages are laid out as they are added and written when the document
// is saved. Saving is two passes in one: the content stays where it was laid out, while every
// page's header, footer and background are made again with the final page count, so that
// "Page N of M" is right on every page.
//
// Pages hold their own copies of what they need; a document may be built and saved on any one
// thread at a time, once its font theme is loaded.
class PdfDocument {
public:
    explicit PdfDocument(std::shared_ptr<const FontTheme> fonts);

    // Lays out `flow` now and appends its pages (at least one) after those already here. Fails
    // with `layout` when an element does not fit on an empty page (page_flow.h); the document is
    // then unchanged.
    [[nodiscard]] Result<Unit, PdfError> addFlow(const PageFlow& flow);

    // Appends one page holding `content` within the theme's margins; it never continues, and what
    // passes the bottom margin is cut off. The page has no header or footer.
    void addPage(const PageTheme& theme, const Element& content);

    int pageCount() const { return static_cast<int>(pages_.size()); }

    // The least height `flow`'s pages would leave for content between their bands.
    qreal contentHeightOf(const PageFlow& flow) const { return leastContentHeight(flow, context_); }

    // The finished PDF: every page at exactly its theme's size, the fonts embedded as subsets, the
    // text of each laid-out line written as runs that readers find and copy as words, no title or
    // author. A document without pages gives one blank A4 page. Fails with `writing` when
    // the PDF writer cannot start.
    [[nodiscard]] Result<QByteArray, PdfError> save() const;

private:
    LayoutContext context_;
    std::vector<LaidOutPage> pages_;
};

}  // namespace sk::pdf
