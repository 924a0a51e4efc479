#pragma once

#include "application/export/pdf/element.h"

#include <vector>

namespace sk::pdf {

// A laid-out child and where it sits within its parent.
struct PlacedLayout {
    LayoutPtr layout;
    QPointF offset;
};

// The layout of a container (column, row, wrap): children placed at offsets, painted in order.
class GroupLayout final : public Layout {
public:
    GroupLayout(QSizeF size, std::vector<PlacedLayout> children) : Layout(size), children_(std::move(children)) {}

    const std::vector<PlacedLayout>& children() const { return children_; }

    void paint(QPainter& painter, QPointF topLeft) const override {
        for (const PlacedLayout& child : children_) child.layout->paint(painter, topLeft + child.offset);
    }

private:
    std::vector<PlacedLayout> children_;
};

}  // namespace sk::pdf
