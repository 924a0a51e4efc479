/*
 * An item view that lays model rows out as cards in equal columns, filled left to right, and asks
 * for the full height its width needs, leaving scrolling to an enclosing scroll area. cellRect()
 * is the one source of geometry: painting, hit testing, size hints and scrolling go through it,
 * and it asks the column rule afresh for the width given. A click and the Space key both end in
 * picked().
 */
#include "ui/lists/column_card_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace sk {

ColumnCardGrid::ColumnCardGrid(ColumnRule columns, int selectedRole, QWidget* parent)
    : QAbstractItemView(parent), rule_(std::move(columns)), selectedRole_(selectedRole) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a layout would not ask heightForWidth() and the cards could be cut off.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QAbstractItemView::clicked, this, &ColumnCardGrid::picked);
}

int ColumnCardGrid::rowCountOfModel() const { return model() ? model()->rowCount(rootIndex()) : 0; }

QRect ColumnCardGrid::cellRect(int row, int width) const {
    const ColumnCardGridColumns grid = rule_(width);
    const double cardWidth = (width - (grid.count - 1) * kSpacing) / static_cast<double>(grid.count);
    // A fixed height wins over the aspect ratio, which is width divided by height.
    const double cardHeight = grid.cardHeight > 0 ? grid.cardHeight : cardWidth / grid.aspectRatio;
    const int column = row % grid.count;
    const int line = row / grid.count;
    const int left = static_cast<int>(std::lround(column * (cardWidth + kSpacing)));
    // Both edges are rounded from exact positions, so errors do not add up across a line. With a
    // spacing of 10, three columns in 400 px are 126.67 wide and become 0-127, 137-263 and
    // 273-400, the last ending exactly at the edge.
    const int right = static_cast<int>(std::lround(column * (cardWidth + kSpacing) + cardWidth));
    const int top = static_cast<int>(std::lround(line * (cardHeight + kSpacing)));
    return {left, top, right - left, static_cast<int>(std::lround(cardHeight))};
}

int ColumnCardGrid::heightForWidth(int width) const {
    const int rows = rowCountOfModel();
    if (rows == 0) return 0;
    // The last row's card lies on the lowest line; QRect::bottom() is the last pixel inside, hence
    // the 1.
    return cellRect(rows - 1, width).bottom() + 1;
}

QSize ColumnCardGrid::sizeHint() const {
    // The floor keeps a viewport that has not been laid out yet from giving a height meant for
    // tiny cards.
    const int width = std::max(viewport()->width(), 300);
    return {width, heightForWidth(width)};
}

// The width may shrink freely, while the height holds all cards at the present width.
QSize ColumnCardGrid::minimumSizeHint() const { return {0, heightForWidth(width())}; }

QRect ColumnCardGrid::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model()) return {};
    return cellRect(index.row(), viewport()->width());
}

// Points in the gaps between cards give an invalid index, which also clears the hover.
QModelIndex ColumnCardGrid::indexAt(const QPoint& point) const {
    for (int row = 0; row < rowCountOfModel(); ++row)
        if (cellRect(row, viewport()->width()).contains(point)) return model()->index(row, 0, rootIndex());
    return {};
}

void ColumnCardGrid::scrollTo(const QModelIndex& index, ScrollHint) {
    // The page that holds the grid does the scrolling.
    for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(above);
        // The nearest enclosing scroll area that has a widget is used; areas further out are left
        // alone.
        if (!area || !area->widget()) continue;
        const QRect card = visualRect(index);
        const QPoint centre = viewport()->mapTo(area->widget(), card.center());
        // ensureVisible() takes a point in the area's content, so the margins of half a card plus
        // the spacing bring the whole card into view.
        area->ensureVisible(centre.x(), centre.y(), card.width() / 2 + kSpacing, card.height() / 2 + kSpacing);
        return;
    }
}

QModelIndex ColumnCardGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = rowCountOfModel();
    if (rows == 0) return {};
    const int columns = this->columns().count;
    const int current = currentIndex().isValid() ? currentIndex().row() : 0;
    int next = current;
    switch (action) {
    case MoveLeft: case MovePrevious: next = current - 1; break;
    case MoveRight: case MoveNext: next = current + 1; break;
    case MoveUp: next = current - columns; break;
    case MoveDown: next = current + columns; break;
    case MovePageUp: next = current - columns * 3; break;
    case MovePageDown: next = current + columns * 3; break;
    case MoveHome: next = 0; break;
    case MoveEnd: next = rows - 1; break;
    }
    // Moves past either end stop at the first or last card: with 3 columns and 8 cards, down from
    // row 6 gives 9 and lands on 7, and up from row 1 gives -2 and lands on 0.
    return model()->index(std::clamp(next, 0, rows - 1), 0, rootIndex());
}

void ColumnCardGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    for (int row = 0; row < rowCountOfModel(); ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        if (!option.rect.intersects(event->rect())) continue;
        option.state |= QStyle::State_Enabled;
        if (index == hovered_) option.state |= QStyle::State_MouseOver;
        // The focused card is marked once the keyboard moves the focus, as Qt's own views do.
        if (index == currentIndex() && hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void ColumnCardGrid::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
    // A new width can need another height, so the layout is asked again, but only on a mismatch,
    // which lets resizing settle.
    if (height() != heightForWidth(width())) updateGeometry();
}

void ColumnCardGrid::keyPressEvent(QKeyEvent* event) {
    // Handled ahead of the base class, which has its own use for Space.
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
        Q_EMIT picked(currentIndex());
        event->accept();
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}

void ColumnCardGrid::mouseMoveEvent(QMouseEvent* event) {
    setHovered(indexAt(event->position().toPoint()));
    QAbstractItemView::mouseMoveEvent(event);
}

bool ColumnCardGrid::viewportEvent(QEvent* event) {
    // No mouse move follows once the pointer is outside, so the last card would stay highlighted.
    if (event->type() == QEvent::Leave) setHovered({});
    return QAbstractItemView::viewportEvent(event);
}

void ColumnCardGrid::focusInEvent(QFocusEvent* event) {
    // The keyboard starts on the selected card, or on the first.
    if (!currentIndex().isValid() && rowCountOfModel() > 0) {
        QModelIndex start = model()->index(0, 0, rootIndex());
        for (int row = 0; row < rowCountOfModel(); ++row) {
            const QModelIndex index = model()->index(row, 0, rootIndex());
            // If several cards are marked selected, the last one wins.
            if (index.data(selectedRole_).toBool()) start = index;
        }
        setCurrentIndex(start);
    }
    // Runs after the current index is set: with none, the base class would ask moveCursor() for
    // the next card and start on row 1.
    QAbstractItemView::focusInEvent(event);
}

void ColumnCardGrid::setHovered(const QModelIndex& index) {
    // Moves within one card stop here and cause no repaint.
    if (index == hovered_) return;
    hovered_ = index;
    viewport()->update();
}

}  // namespace sk
