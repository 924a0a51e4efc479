/*
 * Shows a running drag on screen and feeds pointer positions to the drag state. lift() starts it,
 * follow() moves the floating copy and picks the gap, and end() takes the visuals down and returns
 * the move. The view's paint code calls paintInsertionBar(), so a changed gap only has to request
 * a repaint. Items are looked up by index each time and not kept, since the view may replace them
 * during a drag.
 */
#include "ui/widgets/reorder/compact_reorder_gesture.h"

#include "ui/theme/theme_installer.h"
#include "ui/widgets/drag/reorder_drop_geometry.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include <vector>

namespace sk {
namespace {

constexpr double kLiftedOpacity = 0.38;
constexpr double kCopyOpacity = 0.96;
constexpr int kBarThickness = 3;
constexpr int kBarInset = 6;
constexpr int kBarOutside = 5;

QPoint copyCornerFor(QPoint global, const QLabel& copy) { return global - QPoint(copy.width(), copy.height()); }

void setLiftedLook(QWidget& item, bool lifted) {
    // The effect stays on the item once made and is only switched on and off, so a second lift
    // reuses it.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(item.graphicsEffect());
    if (!lifted) {
        if (effect) effect->setEnabled(false);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(&item);
        item.setGraphicsEffect(effect);
    }
    effect->setOpacity(kLiftedOpacity);
    effect->setEnabled(true);
}

// The bar just before `box` or just after it: upright in a row that flows across, lying in a column.
QRect barBeside(QRect box, bool before, bool across) {
    // QRect::right() is the last pixel inside, hence the + 1. For a box at x 100, 40 wide, the bar
    // starts at 100 - 5 - 3 = 92 before it, or at 139 + 1 + 5 = 145 after it; both leave 5 pixels
    // free.
    if (across) {
        const int left = before ? box.left() - kBarOutside - kBarThickness : box.right() + 1 + kBarOutside;
        return {left, box.top() + kBarInset, kBarThickness, box.height() - 2 * kBarInset};
    }
    const int top = before ? box.top() - kBarOutside - kBarThickness : box.bottom() + 1 + kBarOutside;
    return {box.left() + kBarInset, top, box.width() - 2 * kBarInset, kBarThickness};
}

}  // namespace

CompactReorderGesture::CompactReorderGesture(QWidget& view, std::function<QWidget*(int)> itemAt,
                                             std::function<bool()> flowsAcross)
    : QObject(&view), view_(view), itemAt_(std::move(itemAt)), flowsAcross_(std::move(flowsAcross)) {}

CompactReorderGesture::~CompactReorderGesture() {
    // The copy is a window without a parent, so nothing else would delete it.
    if (copy_) delete copy_.data();
}

void CompactReorderGesture::lift(int index, QPoint global) {
    QWidget* item = itemAt_(index);
    if (!item) return;
    drag_.begin(index);
    // begin() ignores an index outside the count, so this asks whether a drag really started
    // before anything is shown.
    if (!drag_.isDragging()) return;
    setLiftedLook(*item, true);
    if (!copy_) {
        copy_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        copy_->setAttribute(Qt::WA_TransparentForMouseEvents);
        copy_->setAttribute(Qt::WA_TranslucentBackground);
        copy_->setWindowOpacity(kCopyOpacity);
    }
    const QPixmap picture = item->grab();
    copy_->setPixmap(picture);
    // The picture may have more pixels than logical units on a high-density screen. The size must
    // be set before the move, which is computed from it.
    copy_->resize(picture.deviceIndependentSize().toSize());
    copy_->move(copyCornerFor(global, *copy_));
    copy_->show();
    qApp->installEventFilter(this);  // Escape ends the drag wherever the focus is
    view_.update();
}

void CompactReorderGesture::dimLifted() {
    if (const std::optional<int> dragged = drag_.dragged())
        if (QWidget* item = itemAt_(*dragged)) setLiftedLook(*item, true);
}

void CompactReorderGesture::follow(QPoint global) {
    if (!drag_.isDragging()) return;
    if (copy_ && copy_->isVisible()) copy_->move(copyCornerFor(global, *copy_));
    // An item that is missing still takes a place in the list, so that a position in it remains
    // the item's index.
    std::vector<std::optional<QRect>> boxes;
    for (int i = 0; i < drag_.count(); ++i) {
        const QWidget* item = itemAt_(i);
        boxes.push_back(item ? std::optional(QRect(item->mapToGlobal(QPoint(0, 0)), item->size())) : std::nullopt);
    }
    const std::optional<int> target = findClosestDropTarget(*drag_.dragged(), global, boxes);
    if (!target) return;
    const QRect& box = *boxes[std::size_t(*target)];
    // The pointer may lie outside the box; it then simply counts as before or after its middle.
    // For a box at x 200, 40 wide, a pointer at 230 is 30 in, past 20, so the gap is the one after
    // the item.
    const int insertion =
        compactInsertionAtItem(*target, QPointF(global - box.topLeft()), QSizeF(box.size()), flowsAcross_());
    if (drag_.hover(insertion)) view_.update();
}

std::optional<std::pair<int, int>> CompactReorderGesture::end(bool commit) {
    qApp->removeEventFilter(this);
    if (copy_) copy_->hide();
    // Read before finish() or cancel(), which both forget the dragged index needed below to
    // restore the item's look.
    const std::optional<int> dragged = drag_.dragged();
    std::optional<std::pair<int, int>> move;
    if (commit) {
        move = drag_.finish();
    } else {
        drag_.cancel();
    }
    if (dragged)
        if (QWidget* item = itemAt_(*dragged)) setLiftedLook(*item, false);
    view_.update();
    return move;
}

QRect CompactReorderGesture::insertionBarRect() const {
    const std::optional<int> dragged = drag_.dragged();
    const std::optional<int> hover = drag_.hoverInsertion();
    if (!dragged || !hover) return {};
    // Before item `hover`, or after the item before it, never beside the dragged one.
    const bool across = flowsAcross_();
    // Gap n lies before item n and after item n - 1. When item 2 is dragged over gap 2, the bar
    // goes after item 1; gap 4 of 4 items has no item after it, so the bar goes after item 3.
    // Dragging item 3 there leaves no neighbour, and no bar.
    const int before = *hover;
    const int after = *hover - 1;
    if (before < drag_.count() && before != *dragged)
        if (const QWidget* item = itemAt_(before)) return barBeside(item->geometry(), true, across);
    if (after >= 0 && after != *dragged)
        if (const QWidget* item = itemAt_(after)) return barBeside(item->geometry(), false, across);
    return {};
}

void CompactReorderGesture::paintInsertionBar() const {
    const QRect bar = insertionBarRect();
    if (bar.isEmpty()) return;
    QPainter painter(&view_);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(bar), kBarThickness / 2.0, kBarThickness / 2.0);
    painter.fillPath(shape, installedColorScheme().primary);
}

// Installed on the application, so it sees the key before the focused widget does. Returning true
// keeps Escape from also closing a surrounding dialog.
bool CompactReorderGesture::eventFilter(QObject* watched, QEvent* event) {
    if (drag_.isDragging() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Q_EMIT escaped();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace sk
