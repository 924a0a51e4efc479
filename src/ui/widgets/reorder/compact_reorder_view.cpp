/*
 * Builds, places and reorders a row or grid of small items, with subclasses supplying the boxes
 * and the flow direction. Mouse events on the handles reach eventFilter(), which passes them to
 * the gesture; a finished drag comes out as the reordered signal. Items are thrown away and built
 * anew by rebuild(), so slots hold guarded pointers and handles are recognised by an index
 * property. Sizes flow the other way: a child's changed hint queues one relayout, which places the
 * items and informs the parent layout.
 */
#include "ui/widgets/reorder/compact_reorder_view.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <optional>
#include <utility>
#include <vector>

namespace sk {

// The callbacks given to the gesture reach a virtual method. They are called only while a drag
// runs, not during construction, when the subclass part does not exist yet.
CompactReorderView::CompactReorderView(CompactReorderBuilders builders, QWidget* parent)
    : QWidget(parent),
      builders_(std::move(builders)),
      gesture_(new CompactReorderGesture(
          *this, [this](int index) { return itemAt(index); }, [this] { return horizontalFlow(); })) {
    connect(gesture_, &CompactReorderGesture::escaped, this, &CompactReorderView::cancelDrag);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CompactReorderView::setCount(int count) {
    CompactReorderDrag& drag = gesture_->drag();
    // The same count is ignored once items exist; with no slots yet, the build still runs.
    if (count == drag.count() && !slots_.empty()) return;
    const bool wasDragging = drag.isDragging();
    drag.setCount(count);
    // The drag state has already dropped an item that no longer exists; this also takes down the
    // floating copy and the application's event filter.
    if (wasDragging && !drag.isDragging()) endDrag(false);
    rebuild();
}

void CompactReorderView::setReorderEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!canReorder() && drag().isDragging()) endDrag(false);
    rebuild();
}

void CompactReorderView::rebuild() {
    for (Slot& slot : slots_) {
        if (slot.item) {
            slot.item->hide();
            // Deleted later because a rebuild can be started from a handle's own event, by way of
            // the reordered signal. Hiding comes first so old and new items are not seen together.
            slot.item->deleteLater();
        }
    }
    slots_.clear();
    const bool active = canReorder();
    for (int i = 0; i < count(); ++i) {
        Slot slot;
        slot.handle = builders_.handle ? builders_.handle(i, active) : nullptr;
        slot.item = builders_.item ? builders_.item(i, slot.handle) : nullptr;
        if (slot.item) {
            slot.item->setParent(this);
            // Changing the parent hides a widget, so it has to be shown explicitly.
            slot.item->show();
        }
        if (slot.handle) {
            slot.handle->setFocusPolicy(active ? Qt::StrongFocus : Qt::NoFocus);
            slot.handle->setCursor(active ? Qt::OpenHandCursor : Qt::ArrowCursor);
            slot.handle->setProperty("compactReorderIndex", i);
            slot.handle->installEventFilter(this);
        }
        slots_.push_back(slot);
    }
    // Needs the filled slots: a drag that survives the rebuild has a new, undimmed item under its
    // index.
    gesture_->dimLifted();
    placeItems();
    updateGeometry();
}

QWidget* CompactReorderView::itemAt(int index) const {
    return index >= 0 && std::size_t(index) < slots_.size() ? slots_[std::size_t(index)].item.data() : nullptr;
}

QWidget* CompactReorderView::handleAt(int index) const {
    return index >= 0 && std::size_t(index) < slots_.size() ? slots_[std::size_t(index)].handle.data() : nullptr;
}

std::vector<QSize> CompactReorderView::itemSizes() const {
    std::vector<QSize> sizes;
    for (const Slot& slot : slots_) {
        if (!slot.item) {
            sizes.emplace_back(0, 0);
            continue;
        }
        // A widget without a hint reports -1 by -1, which is raised to 0. The maximum is applied
        // last and wins over the minimum.
        const QSize hint = slot.item->sizeHint().expandedTo(slot.item->minimumSize()).expandedTo({0, 0});
        sizes.push_back(hint.boundedTo(slot.item->maximumSize()));
    }
    return sizes;
}

void CompactReorderView::placeItems() {
    const std::vector<QRect> boxes = layoutFor(width(), itemSizes());
    for (std::size_t i = 0; i < slots_.size() && i < boxes.size(); ++i)
        if (slots_[i].item) slots_[i].item->setGeometry(boxes[i]);
    update();
}

void CompactReorderView::scheduleRelayout() {
    // Item sizes are taken up after the current turn of the event loop, so a size change never
    // lays the view out again while a layout runs.
    if (relayoutQueued_) return;
    relayoutQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before placing, so that a request made meanwhile queues another pass and is not
        // lost.
        relayoutQueued_ = false;
        placeItems();
        updateGeometry();
    });
}

int CompactReorderView::heightForWidth(int width) const {
    int bottom = 0;
    for (const QRect& box : layoutFor(width, itemSizes())) bottom = std::max(bottom, box.bottom() + 1);
    return bottom;
}

QSize CompactReorderView::sizeHint() const {
    int right = 0;
    // The width of all items in one row: sizes 40 and 60 give 48 + 68 = 116, less the last spacing
    // 108. Without items the result is -8, raised to 0.
    for (const QSize& size : itemSizes()) right += size.width() + kSpacing;
    const int width = std::max(0, right - kSpacing);
    return {width, heightForWidth(width > 0 ? width : 1)};
}

QSize CompactReorderView::minimumSizeHint() const { return {0, 0}; }

void CompactReorderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeItems();
}

bool CompactReorderView::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) scheduleRelayout();
    return QWidget::event(event);
}

void CompactReorderView::pressHandle(int index) {
    if (!canReorder() || index < 0 || index >= count()) return;
    gesture_->lift(index, QCursor::pos());
    // The event filter swallows the press, so the handle would not get the focus by itself; Alt
    // with an arrow key needs it there.
    if (QWidget* handle = handleAt(index)) handle->setFocus(Qt::MouseFocusReason);
}

void CompactReorderView::movePointer(QPoint global) { gesture_->follow(global); }

void CompactReorderView::releasePointer() { endDrag(true); }

void CompactReorderView::cancelDrag() { endDrag(false); }

void CompactReorderView::endDrag(bool commit) {
    // The drag is over before the signal goes out, so the owner can rebuild the view from its
    // slot.
    if (const std::optional<std::pair<int, int>> move = gesture_->end(commit)) Q_EMIT reordered(move->first, move->second);
}

QRect CompactReorderView::insertionBarRect() const { return gesture_->insertionBarRect(); }

void CompactReorderView::paintEvent(QPaintEvent*) { gesture_->paintInsertionBar(); }

bool CompactReorderView::eventFilter(QObject* watched, QEvent* event) {
    // Old handles waiting for deletion still carry an index; comparing with the current handle at
    // that index leaves them out.
    const QVariant indexProperty = watched->property("compactReorderIndex");
    if (!indexProperty.isValid() || !canReorder() || handleAt(indexProperty.toInt()) != watched)
        return QWidget::eventFilter(watched, event);
    const int index = indexProperty.toInt();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        pressHandle(index);
        return true;
    }
    // Qt keeps sending moves and the release to the widget that was pressed, even when the pointer
    // has left it.
    case QEvent::MouseMove:
        if (drag().isDragging()) {
            movePointer(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (drag().isDragging() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            releasePointer();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::AltModifier || (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right)) break;
        const int to = key->key() == Qt::Key_Left ? index - 1 : index + 1;
        // At either end the key is still consumed but nothing is reported: Alt+Left on item 0
        // would lead to -1. On item 1, Alt+Right reports (1, 2) when there is an item 2.
        if (to >= 0 && to < count()) Q_EMIT reordered(index, to);
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace sk
