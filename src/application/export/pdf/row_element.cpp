/*
 * Lays children out side by side in two passes. Children of flex 0 are measured first, each within
 * the width still left, and the flexible ones then split the remainder by weight. The tallest
 * child sets the height, the spread turns unused width into gaps, and the placed children go into
 * a GroupLayout that splits as a row.
 */
#include "application/export/pdf/row_element.h"

#include "application/export/pdf/group_layout.h"

namespace sk::pdf {
namespace {

// The space before the first child and between neighbours, for `free` points to spread.
std::pair<qreal, qreal> spreadSpace(RowSpread spread, qreal free, std::size_t count) {
    // An empty row has returned before this is called, so n is at least 1. With 60 pt free and 3
    // children, spaceBetween gives {0, 30}, spaceAround {10, 20} and spaceEvenly {15, 15}.
    const qreal n = static_cast<qreal>(count);
    switch (spread) {
    case RowSpread::start: return {0, 0};
    case RowSpread::center: return {free / 2, 0};
    case RowSpread::end: return {free, 0};
    case RowSpread::spaceBetween: return {0, count > 1 ? free / (n - 1) : 0};
    case RowSpread::spaceAround: return {free / n / 2, free / n};
    case RowSpread::spaceEvenly: return {free / (n + 1), free / (n + 1)};
    }
    return {0, 0};
}

class RowElement final : public ElementNode {
public:
    RowElement(std::vector<RowChild> children, RowStyle style) : children_(std::move(children)), style_(style) {}

    LayoutPtr layout(const LayoutContext& context, WidthRange width) const override {
        if (children_.empty()) return layoutOf(nullptr, context, width);
        std::vector<LayoutPtr> laidOut(children_.size());
        qreal totalFlex = 0;
        // The gaps are reserved before any child is measured. The unsigned subtraction relies on
        // the empty row having returned above.
        qreal used = style_.spacing * static_cast<qreal>(children_.size() - 1);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (children_[i].flex > 0) {
                totalFlex += children_[i].flex;
                continue;
            }
            laidOut[i] = layoutOf(children_[i].element, context, WidthRange::upTo(width.max - used));
            used += laidOut[i]->size().width();
        }
        // Wide fixed children can use more than the maximum; the floor of 0 then gives flexible
        // children no width instead of a negative one.
        const qreal left = std::max<qreal>(0, width.max - used);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (children_[i].flex <= 0) continue;
            laidOut[i] = layoutOf(children_[i].element, context,
                                  WidthRange::exactly(left * children_[i].flex / totalFlex));
            used += laidOut[i]->size().width();
        }

        const bool fills = totalFlex > 0 || style_.spread != RowSpread::start;
        const qreal rowWidth = fills ? width.max : width.clamp(used);
        qreal height = 0;
        for (const LayoutPtr& child : laidOut) height = std::max(height, child->size().height());

        const auto [lead, between] = spreadSpace(style_.spread, std::max<qreal>(0, rowWidth - used), laidOut.size());
        std::vector<PlacedLayout> placed;
        qreal x = lead;
        for (const LayoutPtr& child : laidOut) {
            placed.push_back({child, QPointF(x, alignedOffset(style_.align, height - child->size().height()))});
            // The fixed spacing is already counted in `used`, so `between` comes on top of it.
            x += child->size().width() + style_.spacing + between;
        }
        return std::make_shared<GroupLayout>(QSizeF(rowWidth, height), std::move(placed), GroupSplit::row);
    }

private:
    std::vector<RowChild> children_;
    RowStyle style_;
};

}  // namespace

Element row(std::vector<RowChild> children, RowStyle style) {
    return std::make_shared<RowElement>(std::move(children), style);
}

}  // namespace sk::pdf
