/*
 * Computes item boxes for two row layouts and sets up the grid's drag handle. Both layoutFor
 * overrides return one box per size in the order given, so a box's index is also its item's index.
 * The wrap keeps each item's own size, while the grid gives a whole row one cell width and height.
 */
#include "ui/widgets/reorder/reorderable_compact_wrap.h"

#include <QVBoxLayout>

#include <algorithm>

namespace sk {

std::vector<QRect> ReorderableCompactWrap::layoutFor(int width, const std::vector<QSize>& sizes) const {
    std::vector<QRect> boxes;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    // With width 100, items 40 and 50 wide sit at 0 and 48 and end at 98; a third would start at
    // 106, so it wraps. An item wider than the view stays at x 0 with no empty row before it.
    for (const QSize& size : sizes) {
        // A new row when this item does not fit beside the ones already on it.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + kSpacing;
            rowHeight = 0;
        }
        boxes.emplace_back(QPoint(x, y), size);
        x += size.width() + kSpacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    return boxes;
}

std::vector<QRect> ReorderableCompactGrid::layoutFor(int width, const std::vector<QSize>& sizes) const {
    std::vector<QRect> boxes;
    // With 3 columns in 316 pixels, (316 - 16) / 3 gives cells of 100. A remainder stays unused at
    // the right.
    const int cellWidth = std::max(1, (width - (columns_ - 1) * kSpacing) / columns_);
    int y = 0;
    for (std::size_t rowStart = 0; rowStart < sizes.size(); rowStart += std::size_t(columns_)) {
        const std::size_t rowEnd = std::min(sizes.size(), rowStart + std::size_t(columns_));
        int rowHeight = 0;
        for (std::size_t i = rowStart; i < rowEnd; ++i) rowHeight = std::max(rowHeight, sizes[i].height());
        for (std::size_t i = rowStart; i < rowEnd; ++i)
            boxes.emplace_back(int(i - rowStart) * (cellWidth + kSpacing), y, cellWidth, rowHeight);
        y += rowHeight + kSpacing;
    }
    return boxes;
}

ReorderableCompactGridDragHandle::ReorderableCompactGridDragHandle(QWidget* child, bool enabled, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) layout->addWidget(child);
    setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(enabled ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

}  // namespace sk
