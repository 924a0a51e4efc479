/*
 * Cuts a container's placed children at a page end into a head for this page and a rest for the
 * next. The split kind picks the column or the row cutter, and both ask a child that crosses the
 * cut to split itself, giving up with nullopt when it cannot. The halves are new groups of the
 * same kind, so a long rest can be cut again. Children that are not cut are shared by pointer, and
 * the group being split stays unchanged.
 */
#include "application/export/pdf/group_layout.h"

#include "application/export/pdf/layout_values.h"

namespace sk::pdf {
namespace {

qreal bottomOf(const PlacedLayout& child) { return child.offset.y() + child.layout->size().height(); }

// The head of `child` cut at `height` points below the container's top; null when the child
// cannot give one.
std::optional<LayoutSplit> splitChild(const PlacedLayout& child, qreal height) {
    // The cut is moved into the child's own coordinates: a cut at 700 with the child at 500 asks
    // it to split at 200.
    const std::optional<LayoutSplit> split = child.layout->splitAt(height - child.offset.y());
    if (!split || !split->head) return std::nullopt;
    return split;
}

}  // namespace

std::optional<LayoutSplit> GroupLayout::splitAt(qreal height) const {
    switch (split_) {
    case GroupSplit::none: return std::nullopt;
    case GroupSplit::column: return splitColumn(height);
    case GroupSplit::row: return splitRow(height);
    }
    return std::nullopt;
}

std::optional<LayoutSplit> GroupLayout::splitColumn(qreal height) const {
    // Finds the first child that ends below the cut, which relies on children being stored from
    // top to bottom. With bottoms at 100, 250 and 400 and a cut at 300, crossing ends as 2.
    std::size_t crossing = 0;
    while (crossing < children_.size() && bottomOf(children_[crossing]) <= height + kPointTolerance) ++crossing;
    // Nothing reaches past the cut, so both parts are null. This differs from nullopt, though
    // splitChild() treats the two alike for an enclosing group.
    if (crossing == children_.size()) return LayoutSplit{nullptr, nullptr};
    const PlacedLayout& cut = children_[crossing];
    const std::optional<LayoutSplit> split = splitChild(cut, height);
    if (!split) return std::nullopt;

    std::vector<PlacedLayout> head(children_.begin(), children_.begin() + static_cast<std::ptrdiff_t>(crossing));
    head.push_back({split->head, cut.offset});
    const qreal headHeight = cut.offset.y() + split->head->size().height();
    if (!split->rest && crossing + 1 == children_.size()) {
        return LayoutSplit{std::make_shared<GroupLayout>(QSizeF(size().width(), headHeight), std::move(head),
                                                         GroupSplit::column),
                           nullptr};
    }

    std::vector<PlacedLayout> rest;
    qreal restTop = 0;
    // A crossing child may end entirely in its head; restTop then stays 0 and the children after
    // it open the rest.
    if (split->rest) {
        rest.push_back({split->rest, QPointF(cut.offset.x(), 0)});
        restTop = split->rest->size().height();
    }
    // Moves later children up while keeping their gaps. If the cut child ended at 400 and its rest
    // is 150 high, the shift is 250: a child at 410 lands at 160, still 10 below, and a group 600
    // high leaves a rest of 350.
    const qreal shift = bottomOf(cut) - restTop;
    for (std::size_t i = crossing + 1; i < children_.size(); ++i) {
        rest.push_back({children_[i].layout, children_[i].offset - QPointF(0, shift)});
    }
    const qreal restHeight = std::max<qreal>(0, size().height() - shift);
    return LayoutSplit{
        std::make_shared<GroupLayout>(QSizeF(size().width(), headHeight), std::move(head), GroupSplit::column),
        std::make_shared<GroupLayout>(QSizeF(size().width(), restHeight), std::move(rest), GroupSplit::column)};
}

std::optional<LayoutSplit> GroupLayout::splitRow(qreal height) const {
    std::vector<PlacedLayout> head;
    std::vector<PlacedLayout> rest;
    qreal headHeight = 0;
    qreal restHeight = 0;
    for (const PlacedLayout& child : children_) {
        if (bottomOf(child) <= height + kPointTolerance) {
            head.push_back(child);
            headHeight = std::max(headHeight, bottomOf(child));
            continue;
        }
        const std::optional<LayoutSplit> split = splitChild(child, height);
        // One crossing child that cannot be cut stops the whole row from splitting, even if its
        // neighbours could.
        if (!split) return std::nullopt;
        head.push_back({split->head, child.offset});
        headHeight = std::max(headHeight, child.offset.y() + split->head->size().height());
        if (split->rest) {
            // The rest starts at the top of the next page but keeps its x, so it stays in its
            // place across the row. Children that ended on the first page leave their place empty.
            rest.push_back({split->rest, QPointF(child.offset.x(), 0)});
            restHeight = std::max(restHeight, split->rest->size().height());
        }
    }
    auto headLayout = std::make_shared<GroupLayout>(QSizeF(size().width(), headHeight), std::move(head), GroupSplit::row);
    if (rest.empty()) return LayoutSplit{std::move(headLayout), nullptr};
    return LayoutSplit{std::move(headLayout),
                       std::make_shared<GroupLayout>(QSizeF(size().width(), restHeight), std::move(rest), GroupSplit::row)};
}

}  // namespace sk::pdf
