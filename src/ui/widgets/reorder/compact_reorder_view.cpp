#include "ui/widgets/reorder/compact_reorder_view.h"

#include "ui/theme/theme_installer.h"
#include "ui/widgets/drag/reorder_drop_geometry.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace sk {
namespace {

constexpr double kDraggedOpacity = 0.38;
constexpr double kFeedbackOpacity = 0.96;
constexpr int kInsertionBarWidth = 3;
constexpr int kInsertionBarInset = 6;
constexpr int kInsertionBarOutside = 5;

}  // namespace

CompactReorderView::CompactReorderView(CompactReorderBuilders builders, QWidget* parent)
    : QWidget(parent), builders_(std::move(builders)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

CompactReorderView::~CompactReorderView() {
    if (feedback_) delete feedback_.data();
}

void CompactReorderView::setCount(int count) {
    if (count == drag_.count() && !slots_.empty()) return;
    const bool wasDragging = drag_.isDragging();
    drag_.setCount(count);
    if (wasDragging && !drag_.isDragging()) endDrag(false);
    rebuild();
}

void CompactReorderView::setReorderEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!canReorder() && drag_.isDragging()) endDrag(false);
    rebuild();
}

void CompactReorderView::rebuild() {
    for (Slot& slot : slots_) {
        if (slot.item) {
            slot.item->hide();
            slot.item->deleteLater();
        }
    }
    slots_.clear();
    const bool active = canReorder();
    for (int i = 0; i < drag_.count(); ++i) {
        Slot slot;
        slot.handle = builders_.handle ? builders_.handle(i, active) : nullptr;
        slot.item = builders_.item ? builders_.item(i, slot.handle) : nullptr;
        if (slot.item) {
            slot.item->setParent(this);
            slot.dim = new QGraphicsOpacityEffect(slot.item);
            slot.dim->setOpacity(1.0);
            slot.dim->setEnabled(false);
            slot.item->setGraphicsEffect(slot.dim);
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
    setDimmed(drag_.dragged());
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

void CompactReorderView::setDimmed(std::optional<int> index) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].dim) continue;
        const bool dimmed = index && std::size_t(*index) == i;
        slots_[i].dim->setOpacity(dimmed ? kDraggedOpacity : 1.0);
        slots_[i].dim->setEnabled(dimmed);
    }
}

void CompactReorderView::showFeedback(int index) {
    QWidget* item = itemAt(index);
    if (!item) return;
    if (!feedback_) {
        feedback_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        feedback_->setAttribute(Qt::WA_TransparentForMouseEvents);
        feedback_->setAttribute(Qt::WA_TranslucentBackground);
        feedback_->setWindowOpacity(kFeedbackOpacity);
    }
    const QPixmap picture = item->grab();
    feedback_->setPixmap(picture);
    feedback_->resize(picture.deviceIndependentSize().toSize());
    // Anchored at the item's bottom-right corner: the copy hangs up and left of the pointer.
    feedback_->move(QCursor::pos() - QPoint(feedback_->width(), feedback_->height()));
    feedback_->show();
}

void CompactReorderView::pressHandle(int index) {
    if (!canReorder() || index < 0 || index >= count()) return;
    drag_.begin(index);
    setDimmed(index);
    showFeedback(index);
    if (QWidget* handle = handleAt(index)) handle->setFocus(Qt::MouseFocusReason);
    qApp->installEventFilter(this);  // Escape ends the drag wherever the focus is
    update();
}

void CompactReorderView::movePointer(QPoint global) {
    if (!drag_.isDragging()) return;
    if (feedback_ && feedback_->isVisible()) feedback_->move(global - QPoint(feedback_->width(), feedback_->height()));
    std::vector<std::optional<QRect>> boxes;
    for (const Slot& slot : slots_) {
        if (!slot.item) {
            boxes.push_back(std::nullopt);
            continue;
        }
        boxes.push_back(QRect(slot.item->mapToGlobal(QPoint(0, 0)), slot.item->size()));
    }
    const std::optional<int> target = findClosestDropTarget(*drag_.dragged(), global, boxes);
    if (!target) return;
    const QRect& box = *boxes[std::size_t(*target)];
    const int insertion = compactInsertionAtItem(*target, QPointF(global - box.topLeft()), QSizeF(box.size()), horizontalFlow());
    if (drag_.hover(insertion)) update();
}

void CompactReorderView::releasePointer() { endDrag(true); }

void CompactReorderView::cancelDrag() { endDrag(false); }

void CompactReorderView::endDrag(bool commit) {
    qApp->removeEventFilter(this);
    if (feedback_) feedback_->hide();
    const std::optional<std::pair<int, int>> move = commit ? drag_.finish() : std::nullopt;
    if (!commit) drag_.cancel();
    setDimmed(std::nullopt);
    update();
    if (move) Q_EMIT reordered(move->first, move->second);
}

QRect CompactReorderView::insertionBarRect() const {
    const std::optional<int> dragged = drag_.dragged();
    const std::optional<int> hover = drag_.hoverInsertion();
    if (!dragged || !hover) return {};
    // The bar stands before item `hover`, or after the item before it, never beside the dragged one.
    const int before = *hover;
    const int after = *hover - 1;
    if (before < count() && before != *dragged) {
        const QRect box = itemAt(before) ? itemAt(before)->geometry() : QRect();
        if (box.isValid())
            return QRect(box.left() - kInsertionBarOutside - kInsertionBarWidth, box.top() + kInsertionBarInset, kInsertionBarWidth, box.height() - 2 * kInsertionBarInset);
    }
    if (after >= 0 && after != *dragged) {
        const QRect box = itemAt(after) ? itemAt(after)->geometry() : QRect();
        if (box.isValid()) return QRect(box.right() + 1 + kInsertionBarOutside, box.top() + kInsertionBarInset, kInsertionBarWidth, box.height() - 2 * kInsertionBarInset);
    }
    return {};
}

void CompactReorderView::paintEvent(QPaintEvent*) {
    const QRect bar = insertionBarRect();
    if (bar.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(bar), kInsertionBarWidth / 2.0, kInsertionBarWidth / 2.0);
    painter.fillPath(shape, installedColorScheme().primary);
}

bool CompactReorderView::eventFilter(QObject* watched, QEvent* event) {
    if (drag_.isDragging() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancelDrag();
        return true;
    }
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
    case QEvent::MouseMove:
        if (drag_.isDragging()) {
            movePointer(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (drag_.isDragging() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            releasePointer();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::AltModifier || (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right)) break;
        const int to = key->key() == Qt::Key_Left ? index - 1 : index + 1;
        if (to >= 0 && to < count()) Q_EMIT reordered(index, to);
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace sk
