/*
 * Stacks items in one column, with stack() as the one pass behind measuring and placing:
 * heightForWidth() gives it a placer that does nothing, setGeometry() one that sets each item's
 * rectangle, so both reach the same heights at the same width. sizeHint() and minimumSize() go
 * through stackedSize() instead, which adds up item sizes without regard to a given width. Empty
 * items take no room and no spacing. Changes to the item list invalidate the layout, so that it is
 * measured again.
 */
#include "ui/widgets/layout/stacked_column_layout.h"

#include <QWidget>

#include <algorithm>

namespace sk {
namespace {

// An item whose height does not depend on its width gets the larger of its hint and its minimum: a
// hint of 30 with a minimum of 40 gives 40.
int heightAt(const QLayoutItem& item, int width) {
    if (item.hasHeightForWidth()) return item.heightForWidth(width);
    return std::max(item.sizeHint().height(), item.minimumSize().height());
}

// The widest of the items' sizes and the sum of their heights, `spacing` apart, margins added.
template <typename SizeOf>
QSize stackedSize(const QList<QLayoutItem*>& items, int spacing, const QMargins& m, SizeOf sizeOf) {
    QSize size(0, 0);
    bool first = true;
    for (const QLayoutItem* item : items) {
        if (item->isEmpty()) continue;
        const QSize each = sizeOf(*item);
        // Items of 100 by 20 and 80 by 30, 8 apart, give 100 by 58.
        size = {std::max(size.width(), each.width()), size.height() + each.height() + (first ? 0 : spacing)};
        first = false;
    }
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

}  // namespace

StackedColumnLayout::StackedColumnLayout(QWidget* parent, int spacing) : QLayout(parent), spacing_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

StackedColumnLayout::~StackedColumnLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void StackedColumnLayout::insertWidget(int index, QWidget* widget) {
    addWidget(widget);
    moveWidget(widget, index);
}

void StackedColumnLayout::moveWidget(QWidget* widget, int index) {
    const int from = indexOf(widget);
    if (from < 0) return;
    // The widget was found above, so the column has at least one item and the upper bound is never
    // below 0.
    const int to = std::clamp(index, 0, count() - 1);
    if (from == to) return;
    items_.move(from, to);
    invalidate();
}

void StackedColumnLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

QLayoutItem* StackedColumnLayout::takeAt(int index) {
    // The null past the end is what stops the destructor's loop.
    if (index < 0 || index >= items_.size()) return nullptr;
    QLayoutItem* taken = items_.takeAt(index);
    invalidate();
    return taken;
}

Qt::Orientations StackedColumnLayout::expandingDirections() const {
    Qt::Orientations directions;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) directions |= item->expandingDirections();
    return directions;
}

template <typename Place>
int StackedColumnLayout::stack(int width, Place place) const {
    int y = 0;
    bool first = true;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        if (!first) y += spacing_;
        first = false;
        // An item with a smaller maximum width stays at the column's left edge, and its height is
        // asked for at that narrower width, where wrapped text may need more lines.
        const int itemWidth = std::min(width, item->maximumSize().width());
        const int height = heightAt(*item, itemWidth);
        place(*item, y, itemWidth, height);
        y += height;
    }
    return y;
}

int StackedColumnLayout::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    return stack(width - m.left() - m.right(), [](QLayoutItem&, int, int, int) {}) + m.top() + m.bottom();
}

QSize StackedColumnLayout::minimumSize() const {
    return stackedSize(items_, spacing_, contentsMargins(), [](const QLayoutItem& item) { return item.minimumSize(); });
}

QSize StackedColumnLayout::sizeHint() const {
    return stackedSize(items_, spacing_, contentsMargins(), [](const QLayoutItem& item) { return item.sizeHint(); });
}

void StackedColumnLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    stack(area.width(), [&area](QLayoutItem& item, int y, int width, int height) {
        item.setGeometry(QRect(area.x(), area.y() + y, width, height));
    });
}

}  // namespace sk
