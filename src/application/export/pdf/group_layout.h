#pragma once

#include "application/export/pdf/element.h"

#include <vector>

namespace sk::pdf {

// A laid-out child and where it sits within its parent.
struct PlacedLayout {
    LayoutPtr layout;
    QPointF offset;
};

// How a container continues on the next page. A container never breaks merely between two of
// its children, so that a label stays with what follows it; it continues only where a child that
// reaches past the page end continues itself (a long paragraph, a table).
enum class GroupSplit {
    none,    // moves to the next page whole (wrap)
    column,  // the children above the cut, and the head of the one child it crosses
    row,     // every child the cut crosses continues; the others stay whole on the first page
};

// The layout of a container (column, row, wrap): children placed at offsets, painted in order.
class GroupLayout final : public Layout {
public:
    GroupLayout(QSizeF size, std::vector<PlacedLayout> children, GroupSplit split = GroupSplit::none)
        : Layout(size), children_(std::move(children)), split_(split) {}

    const std::vector<PlacedLayout>& children() const { return children_; }

    void paint(QPainter& painter, QPointF topLeft) const override {
        for (const PlacedLayout& child : children_) child.layout->paint(painter, topLeft + child.offset);
    }

    std::optional<LayoutSplit> splitAt(qreal height) const override;

private:
    std::optional<LayoutSplit> splitColumn(qreal height) const;
    std::optional<LayoutSplit> splitRow(qreal height) const;

    std::vector<PlacedLayout> children_;
    GroupSplit split_;
};

}  // namespace sk::pdf
