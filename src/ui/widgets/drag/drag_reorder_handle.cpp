/*
 * Draws a drag handle and the pill that floats with the pointer, and runs the drag between them. A
 * left press stores its place in pressedAt_; once the pointer has moved far enough, lift() creates
 * the feedback and puts an event filter on the application. From then on eventFilter() handles the
 * moves, the release and the keys, until drop() or cancel() takes the drag down through end(). The
 * existence of feedback_ is itself the dragging state that isDragging() reports.
 */
#include "ui/widgets/drag/drag_reorder_handle.h"

#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/decor/soft_shadow.h"
#include "ui/widgets/icons/material_icon.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace sk {
namespace {

constexpr int kHandleIconSize = 18;
constexpr int kFeedbackHeight = 40;
constexpr int kFeedbackPadding = 14;
constexpr int kFeedbackGap = 8;
constexpr qreal kFeedbackRadius = 20;
constexpr double kDraggingOpacity = 0.35;

// Offset 4 and blur 10 give margins of 5 left and right, 5 - 4 = 1 above and 5 + 4 = 9 below. The
// feedback's size, its painting, the grab offset and the drop position all use these margins and
// must agree on them.
SoftShadow feedbackShadow() { return {QColor(0, 0, 0, 46), 4, 10}; }

// Used both to measure the title and to draw it, so that the width fixed in the constructor fits
// the text.
QFont feedbackFont(const QFont& base) { return sizedFont(base, 12, QFont::DemiBold); }

}  // namespace

DragReorderFeedback::DragReorderFeedback(const QString& title, QWidget* parent)
    : QWidget(parent), title_(title) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QMargins shadow = feedbackShadow().margins();
    const int textWidth = QFontMetrics(feedbackFont(font())).horizontalAdvance(title_);
    // The width is 5 + 5 for the shadow, 2 * 14 padding, 18 icon and 8 gap, so 64 plus the text;
    // the height is 1 + 9 + 40 = 50.
    setFixedSize(shadow.left() + shadow.right() + 2 * kFeedbackPadding + kHandleIconSize + kFeedbackGap + textWidth,
                 shadow.top() + shadow.bottom() + kFeedbackHeight);
}

void DragReorderFeedback::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).marginsRemoved(feedbackShadow().margins());
    feedbackShadow().paint(painter, pill, kFeedbackRadius);
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(scheme.surface);
    // Half a pixel inwards, the one-pixel outline falls on whole pixels and stays inside the pill.
    painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), kFeedbackRadius, kFeedbackRadius);
    const QRectF icon(pill.left() + kFeedbackPadding, pill.center().y() - kHandleIconSize / 2.0, kHandleIconSize, kHandleIconSize);
    paintMaterialIcon(painter, u"drag_indicator", icon, scheme.onSurfaceVariant);
    painter.setFont(feedbackFont(font()));
    painter.setPen(scheme.onSurface);
    painter.drawText(QRectF(icon.right() + kFeedbackGap, pill.top(), pill.right() - icon.right(), pill.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, title_);
}

DragReorderHandle::DragReorderHandle(const QString& title, bool keyboardMoves, QWidget* parent)
    : QAbstractButton(parent), title_(title), fade_(new QGraphicsOpacityEffect(this)) {
    setFixedSize(kSize, kSize);
    // Without keyboard moves, buttons beside it reorder from the keyboard. With them a click gives
    // it the focus too, so that the keys go on from where the pointer was.
    setFocusPolicy(keyboardMoves ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(Qt::OpenHandCursor);
    fade_->setOpacity(1.0);
    // The effect is enabled only while a drag runs: lift() switches it on and end() off.
    fade_->setEnabled(false);
    setGraphicsEffect(fade_);
    retranslate();
}

DragReorderHandle::~DragReorderHandle() {
    qApp->removeEventFilter(this);
    // The feedback is a child of the window, not of the handle, so a handle destroyed during a
    // drag has to delete it here. If the window deleted it first, the QPointer is already null.
    delete feedback_;
}

void DragReorderHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hasFocus()) {
        painter.setPen(QPen(installedColorScheme().primary, 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
    const double inset = (kSize - kHandleIconSize) / 2.0;
    paintMaterialIcon(painter, u"drag_indicator", QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                      installedColorScheme().onSurfaceVariant);
}

void DragReorderHandle::mousePressEvent(QMouseEvent* event) {
    // The base class does not see the press, so the mouse does not put the button down or cause
    // clicked().
    if (event->button() != Qt::LeftButton) return event->ignore();
    pressedAt_ = event->globalPosition().toPoint();
    event->accept();
}

void DragReorderHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_) return event->ignore();
    const QPoint pointer = event->globalPosition().toPoint();
    // With a drag distance of 10, a move of 6 across and 4 down is enough to lift. The press point
    // is kept in global coordinates, so it can be compared even if the handle has moved.
    if (!isDragging() && (pointer - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) lift(pointer);
    if (isDragging()) follow(pointer);
    event->accept();
}

void DragReorderHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressedAt_) return event->ignore();
    // A release before the lift ends here and emits no signal; during a drag the event filter
    // takes the release first.
    pressedAt_.reset();
    event->accept();
}

bool DragReorderHandle::eventFilter(QObject* watched, QEvent* event) {
    // While a drag runs the pointer and Escape belong to it, wherever they go: the list may hide
    // the handle (a dragged card shows without its settings) and the handle would lose them.
    if (!isDragging()) return QAbstractButton::eventFilter(watched, event);
    // Returning true keeps the event from the widget it was meant for. Releases of other buttons
    // and keys other than Escape are swallowed too, and the drag goes on.
    switch (event->type()) {
        case QEvent::MouseMove:
            follow(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return true;
            pressedAt_.reset();
            // The feedback moves to the release point first, because drop() reads the final
            // position from it.
            follow(mouse->globalPosition().toPoint());
            drop();
            return true;
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return true;
            cancel();
            return true;
        default: return QAbstractButton::eventFilter(watched, event);
    }
}

void DragReorderHandle::keyPressEvent(QKeyEvent* event) {
    const bool moveKey = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    // The focus policy stands in for `keyboardMoves`, which is not stored. Alt must be the sole
    // modifier: Alt+Shift+Up goes to the base class.
    if (focusPolicy() != Qt::NoFocus && moveKey && event->modifiers() == Qt::AltModifier) {
        Q_EMIT moveRequested(event->key() == Qt::Key_Up ? -1 : 1);
        return event->accept();
    }
    QAbstractButton::keyPressEvent(event);
}

void DragReorderHandle::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    update();
}

void DragReorderHandle::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    update();
}

void DragReorderHandle::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QAbstractButton::changeEvent(event);
}

void DragReorderHandle::retranslate() {
    setToolTip(tr("Drag to reorder"));
    setAccessibleName(tr("Drag to reorder"));
}

void DragReorderHandle::lift(QPoint globalPointer) {
    QWidget* host = window();
    feedback_ = new DragReorderFeedback(title_, host);
    // The feedback starts where the handle is, so the pointer keeps its place on it.
    const QMargins shadow = feedbackShadow().margins();
    // Pressed at (110, 205) on a handle at (100, 200), the offset is (10, 5) plus the shadow's (5,
    // 1), so (15, 6). The pill's visible corner, not the shadow's, then lies on the handle's
    // corner. Needs pressedAt_ to be set.
    grabOffset_ = (*pressedAt_ - mapToGlobal(QPoint())) + QPoint(shadow.left(), shadow.top());
    feedback_->show();
    feedback_->raise();
    fade_->setOpacity(kDraggingOpacity);
    fade_->setEnabled(true);
    qApp->installEventFilter(this);
    follow(globalPointer);
    // Emitted last, so that a listener finds isDragging() true and the feedback in place.
    Q_EMIT dragStarted();
}

void DragReorderHandle::follow(QPoint globalPointer) {
    if (!feedback_) return;
    // The feedback is placed in its parent window's coordinates, while the pointer comes in global
    // ones.
    feedback_->move(feedback_->parentWidget()->mapFromGlobal(globalPointer - grabOffset_));
}

void DragReorderHandle::drop() {
    const QMargins shadow = feedbackShadow().margins();
    // Read before end() deletes the feedback. The corner is the pill's, without the shadow; the
    // signal follows end(), so listeners already see isDragging() false.
    const QPoint topLeft = feedback_->mapToGlobal(QPoint(shadow.left(), shadow.top()));
    end();
    Q_EMIT dragEnded(topLeft);
}

void DragReorderHandle::cancel() {
    // The button may still be down after Escape: with the press forgotten, further moves cannot
    // lift the item again.
    pressedAt_.reset();
    end();
    Q_EMIT dragCancelled();
}

void DragReorderHandle::end() {
    qApp->removeEventFilter(this);
    // Deleting the feedback clears the QPointer, which turns isDragging() false.
    delete feedback_;
    fade_->setEnabled(false);
}

}  // namespace sk
