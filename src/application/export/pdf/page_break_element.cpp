/*
 * Makes elements that carry a page break rule for the page flow, which reads the rule instead of
 * laying them out; laid out anywhere else, they wrap a null element.
 */
#include "application/export/pdf/page_break_element.h"

namespace sk::pdf {
namespace {

class PageBreakElement final : public ElementNode {
public:
    explicit PageBreakElement(PageBreakRule rule) : rule_(rule) {}

    LayoutPtr layout(const LayoutContext& context, WidthRange width) const override {
        return layoutOf(nullptr, context, width);
    }
    std::optional<PageBreakRule> pageBreak() const override { return rule_; }

private:
    PageBreakRule rule_;
};

}  // namespace

// A rule without a minimum breaks whatever space is left.
Element pageBreak() { return std::make_shared<PageBreakElement>(PageBreakRule{}); }

Element pageBreakUnlessFree(qreal minFreeSpace) {
    return std::make_shared<PageBreakElement>(PageBreakRule{minFreeSpace});
}

}  // namespace sk::pdf
