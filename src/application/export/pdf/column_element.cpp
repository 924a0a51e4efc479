/*
 * Stacks children vertically in two passes. The first lays every child out and finds the widest,
 * because the column's width must be known before any child can be aligned in it; the second
 * assigns positions. The result is a group marked as a column, which decides how it may be cut at
 * a page end.
 */
#include "application/export/pdf/column_element.h"

#include "application/export/pdf/group_layout.h"
#include "application/export/pdf/layout_values.h"

namespace sk::pdf {
namespace {

class ColumnElement final : public ElementNode {
public:
    ColumnElement(std::vector<Element> children, ColumnAlign align) : children_(std::move(children)), align_(align) {}

    LayoutPtr layout(const LayoutContext& context, WidthRange width) const override {
        const bool stretch = align_ == ColumnAlign::stretch;
        const WidthRange childRange = stretch ? WidthRange::exactly(width.max) : WidthRange::upTo(width.max);
        std::vector<LayoutPtr> laidOut;
        qreal widest = 0;
        for (const Element& child : children_) {
            laidOut.push_back(layoutOf(child, context, childRange));
            widest = std::max(widest, laidOut.back()->size().width());
        }
        const qreal columnWidth = stretch ? width.max : width.clamp(widest);

        std::vector<PlacedLayout> placed;
        qreal y = 0;
        // Each child starts where the previous one ends: heights 10, 12 and 20 give y of 0, 10 and
        // 22, and a column 42 tall.
        for (const LayoutPtr& child : laidOut) {
            const qreal x = alignedOffset(horizontal(), columnWidth - child->size().width());
            placed.push_back({child, QPointF(x, y)});
            y += child->size().height();
        }
        return std::make_shared<GroupLayout>(QSizeF(columnWidth, y), std::move(placed), GroupSplit::column);
    }

private:
    // `stretch` falls to start: its children are given the full width, and one of a fixed size
    // that stays narrower sits at the left.
    HAlign horizontal() const {
        return align_ == ColumnAlign::center ? HAlign::center : align_ == ColumnAlign::end ? HAlign::end : HAlign::start;
    }

    std::vector<Element> children_;
    ColumnAlign align_;
};

}  // namespace

Element column(std::vector<Element> children, ColumnAlign align) {
    return std::make_shared<ColumnElement>(std::move(children), align);
}

}  // namespace sk::pdf
