#pragma once

#include "ui/widgets/reorder/compact_reorder_view.h"

namespace sk {

// Small items (thumbnails, choices, chips) that flow in rows and wrap, 8 apart and 8 between
// rows, started at the left; dragged by their handles to a new place (CompactReorderView).
class ReorderableCompactWrap final : public CompactReorderView {
    Q_OBJECT
public:
    explicit ReorderableCompactWrap(CompactReorderBuilders builders, QWidget* parent = nullptr)
        : CompactReorderView(std::move(builders), parent) {}

protected:
    std::vector<QRect> layoutFor(int width, const std::vector<QSize>& sizes) const override;
    bool horizontalFlow() const override { return true; }
};

// Small items in a grid of a fixed number of columns of equal width, rows as tall as their
// tallest item, 8 apart; dragged by their handles (ReorderableCompactGridDragHandle wraps what
// the handle shows) to a new place.
class ReorderableCompactGrid final : public CompactReorderView {
    Q_OBJECT
public:
    ReorderableCompactGrid(int columns, CompactReorderBuilders builders, QWidget* parent = nullptr)
        : CompactReorderView(std::move(builders), parent), columns_(qMax(1, columns)) {}

    int columns() const { return columns_; }

protected:
    std::vector<QRect> layoutFor(int width, const std::vector<QSize>& sizes) const override;
    bool horizontalFlow() const override { return true; }

private:
    int columns_;
};

// The handle of a grid item: its child, taking the focus and the pointer for the grid; inert (no
// focus, the arrow cursor) when not enabled.
class ReorderableCompactGridDragHandle final : public QWidget {
    Q_OBJECT
public:
    ReorderableCompactGridDragHandle(QWidget* child, bool enabled, QWidget* parent = nullptr);
};

}  // namespace sk
