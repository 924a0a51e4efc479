/*
 * Turns a flow's elements into laid-out pages by moving a cursor down the current page. paginate
 * hands each element to a Paginator, which places it whole, splits it or starts another page, and
 * which remembers a requested break until more content comes. The bands are measured anew for each
 * page, because their callbacks may answer differently. leastContentHeight takes the same
 * measurements without placing anything.
 */
#include "application/export/pdf/page_flow.h"

#include <algorithm>

namespace sk::pdf {
namespace {

// Places a flow's content page by page.
class Paginator {
public:
    Paginator(const PageFlow& flow, const LayoutContext& context, int firstPageNumber)
        : flow_(flow), context_(context), firstPageNumber_(firstPageNumber) {
        // Starting a page here gives even an empty flow one page, and pages_.back() is valid from
        // then on.
        startPage();
    }

    // The new page starts only when content follows, so that a break at the end adds no page.
    void breakPage(const PageBreakRule& rule) {
        if (!placedAny_ || breakPending_) return;
        // The tolerance favours staying: with a minimum of 100 and exactly 100 points free, no
        // break is made.
        breakPending_ = !rule.minFreeSpace || free() + kPointTolerance < *rule.minFreeSpace;
    }

    // False when `layout` cannot be placed even on an empty page.
    bool place(LayoutPtr layout) {
        if (breakPending_) startPage();
        while (layout) {
            if (layout->size().height() <= free() + kPointTolerance) {
                put(layout);
                return true;
            }
            const std::optional<LayoutSplit> split = layout->splitAt(free());
            // The head fills this page and the rest goes round the loop on a fresh one, where it
            // may be split again. A null rest ends the loop as placed.
            if (split && split->head) {
                put(split->head);
                layout = split->rest;
                if (layout) startPage();
                continue;
            }
            // Nothing of any height stands on this page, so a new one is not tried; without this
            // check an element that is too tall would add pages without end.
            if (!placedAny_) {
                failure_ = split ? QStringLiteral("A table row with the header rows above it")
                                 : QStringLiteral("An element %1 pt tall").arg(layout->size().height(), 0, 'f', 1);
                return false;
            }
            startPage();
        }
        return true;
    }

    // Meaningful only after place() has returned false. The current page is the last one: with a
    // first number of 5 and three pages, it names page 7.
    PdfError layoutError() const {
        return {PdfError::Kind::layout,
                QStringLiteral("%1 does not fit on page %2, which has %3 pt free for content.")
                    .arg(failure_)
                    .arg(firstPageNumber_ + static_cast<int>(pages_.size()) - 1)
                    .arg(free(), 0, 'f', 1)};
    }

    std::vector<LaidOutPage> takePages() { return std::move(pages_); }

private:
    void startPage() {
        const int index = static_cast<int>(pages_.size());
        // The index is taken before the page is appended, so it is 0 for the first page of the
        // flow.
        const PageContext page{firstPageNumber_ + index, 0, index, flow_.theme.size};
        const qreal header = layoutBand(flow_.header, flow_.theme, page, context_)->size().height();
        const qreal footer = layoutBand(flow_.footer, flow_.theme, page, context_)->size().height();
        pages_.push_back(LaidOutPage{flow_.theme, flow_.header, flow_.footer, index, {}, false});
        y_ = flow_.theme.margins.top + header;
        bottom_ = flow_.theme.size.height() - flow_.theme.margins.bottom - footer;
        placedAny_ = false;
        breakPending_ = false;
    }

    void put(const LayoutPtr& layout) {
        pages_.back().content.push_back({layout, QPointF(flow_.theme.margins.left, y_)});
        y_ += layout->size().height();
        // Content without height does not count, so a break after it on an otherwise empty page
        // still does nothing.
        if (layout->size().height() > 0) placedAny_ = true;
    }

    qreal free() const { return bottom_ - y_; }

    // Both are references, so the flow and the context must outlive the paginator.
    const PageFlow& flow_;
    const LayoutContext& context_;
    int firstPageNumber_;
    std::vector<LaidOutPage> pages_;
    qreal y_ = 0;
    qreal bottom_ = 0;
    bool placedAny_ = false;  // on the current page
    bool breakPending_ = false;
    QString failure_;  // what could not be placed
};

}  // namespace

qreal leastContentHeight(const PageFlow& flow, const LayoutContext& context) {
    qreal least = flow.theme.size.height();
    // Index 1 stands for every page after the first. The page numbers given are 1 and 2, wherever
    // the flow will really start.
    for (const int index : {0, 1}) {
        const PageContext page{index + 1, 0, index, flow.theme.size};
        const qreal bands = layoutBand(flow.header, flow.theme, page, context)->size().height() +
                            layoutBand(flow.footer, flow.theme, page, context)->size().height();
        least = std::min(least, flow.theme.size.height() - flow.theme.margins.vertical() - bands);
    }
    // Bands and margins taller than the page give 0, not a negative height.
    return std::max<qreal>(0, least);
}

Result<std::vector<LaidOutPage>, PdfError> paginate(const PageFlow& flow, const LayoutContext& context,
                                                    int firstPageNumber) {
    Paginator paginator(flow, context, firstPageNumber);
    const WidthRange width = WidthRange::upTo(flow.theme.contentWidth());
    for (const Element& element : flow.content) {
        if (!element) continue;
        // A break is recorded and not laid out, so it takes no space in the flow.
        if (const std::optional<PageBreakRule> rule = element->pageBreak()) {
            paginator.breakPage(*rule);
            continue;
        }
        if (!paginator.place(element->layout(context, width))) return Failure{paginator.layoutError()};
    }
    return Success{paginator.takePages()};
}

}  // namespace sk::pdf
