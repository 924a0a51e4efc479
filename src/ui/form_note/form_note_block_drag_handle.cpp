/*
 * Turns a press and a move on a small handle into a drag, with a floating pill as feedback.
 * pressedAt_ marks a held button and feedback_ a running drag: a press sets the first, lift()
 * creates the second once the pointer has moved far enough, and follow() moves the pill from then
 * on. A release ends in drop(), which reports the position, while Escape tears the drag down
 * silently. Both paths must release the keyboard, delete the pill and turn the fade off.
 */
#include "ui/form_note/form_note_block_drag_handle.h"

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

SoftShadow feedbackShadow() { return {QColor(0, 0, 0, 46), 4, 10}; }

QFont feedbackFont(const QFont& base) { return sizedFont(base, 12, QFont::DemiBold); }

}  // namespace

FormNoteBlockDragFeedback::FormNoteBlockDragFeedback(const QString& title, QWidget* parent)
    : QWidget(parent), title_(title) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QMargins shadow = feedbackShadow().margins();
    const int textWidth = QFontMetrics(feedbackFont(font())).horizontalAdvance(title_);
    // The widget is larger than the pill by the shadow's margins, as a widget cannot paint outside
    // itself. A title 100 wide gives a pill of 28 + 18 + 8 + 100 = 154 by 40.
    setFixedSize(shadow.left() + shadow.right() + 2 * kFeedbackPadding + kHandleIconSize + kFeedbackGap + textWidth,
                 shadow.top() + shadow.bottom() + kFeedbackHeight);
}

void FormNoteBlockDragFeedback::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).marginsRemoved(feedbackShadow().margins());
    feedbackShadow().paint(painter, pill, kFeedbackRadius);
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(scheme.surface);
    // The half-pixel inset puts the 1 wide outline on whole pixels and keeps it inside the pill.
    painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), kFeedbackRadius, kFeedbackRadius);
    const QRectF icon(pill.left() + kFeedbackPadding, pill.center().y() - kHandleIconSize / 2.0, kHandleIconSize, kHandleIconSize);
    paintMaterialIcon(painter, u"drag_indicator", icon, scheme.onSurfaceVariant);
    painter.setFont(feedbackFont(font()));
    painter.setPen(scheme.onSurface);
    painter.drawText(QRectF(icon.right() + kFeedbackGap, pill.top(), pill.right() - icon.right(), pill.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, title_);
}

FormNoteBlockDragHandle::FormNoteBlockDragHandle(const QString& title, QWidget* parent)
    : QAbstractButton(parent), title_(title), fade_(new QGraphicsOpacityEffect(this)) {
    setFixedSize(kSize, kSize);
    // The move buttons beside it reorder from the keyboard; the handle is for the pointer only.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::OpenHandCursor);
    fade_->setOpacity(1.0);
    // The effect stays installed but off between drags, so the handle is drawn directly until
    // lift() turns it on.
    fade_->setEnabled(false);
    setGraphicsEffect(fade_);
    retranslate();
}

// The pill is a child of the window, not of the handle, so it would stay on screen if the handle
// went away during a drag. feedback_ is a QPointer and is null if the window has deleted the pill
// first.
FormNoteBlockDragHandle::~FormNoteBlockDragHandle() { delete feedback_; }

void FormNoteBlockDragHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // (28 - 18) / 2 leaves 5 on each side of the icon.
    const double inset = (kSize - kHandleIconSize) / 2.0;
    paintMaterialIcon(painter, u"drag_indicator", QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                      installedColorScheme().onSurfaceVariant);
}

void FormNoteBlockDragHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    pressedAt_ = event->globalPosition().toPoint();
    event->accept();
}

void FormNoteBlockDragHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_) return event->ignore();
    const QPoint pointer = event->globalPosition().toPoint();
    // The distance is the sum of both axes: with a drag distance of 10, a move of 6 across and 4
    // down lifts the block. A shorter move followed by a release is no drag and emits nothing.
    if (!isDragging() && (pointer - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) lift(pointer);
    if (isDragging()) follow(pointer);
    event->accept();
}

void FormNoteBlockDragHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressedAt_) return event->ignore();
    pressedAt_.reset();
    if (isDragging()) {
        follow(event->globalPosition().toPoint());
        drop();
    }
    event->accept();
}

void FormNoteBlockDragHandle::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && isDragging()) {
        // The button may still be held here; with pressedAt_ empty, further moves are ignored and
        // cannot lift the block again.
        pressedAt_.reset();
        releaseKeyboard();
        delete feedback_;
        fade_->setEnabled(false);
        return event->accept();
    }
    QAbstractButton::keyPressEvent(event);
}

void FormNoteBlockDragHandle::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QAbstractButton::changeEvent(event);
}

void FormNoteBlockDragHandle::retranslate() {
    setToolTip(tr("Drag to reorder"));
    setAccessibleName(tr("Drag to reorder"));
}

void FormNoteBlockDragHandle::lift(QPoint globalPointer) {
    QWidget* host = window();
    feedback_ = new FormNoteBlockDragFeedback(title_, host);
    // The feedback starts where the handle is, so the pointer keeps its place on it.
    const QMargins shadow = feedbackShadow().margins();
    // For a press 10 right of and 12 below the handle's corner, the pill's corner also stays 10
    // left of and 12 above the pointer. The shadow margins are added because move() places the
    // whole widget, not the pill.
    grabOffset_ = (*pressedAt_ - mapToGlobal(QPoint())) + QPoint(shadow.left(), shadow.top());
    feedback_->show();
    feedback_->raise();
    fade_->setOpacity(kDraggingOpacity);
    fade_->setEnabled(true);
    // The handle takes no focus, so Escape would not reach keyPressEvent() without the grab.
    grabKeyboard();
    follow(globalPointer);
}

void FormNoteBlockDragHandle::follow(QPoint globalPointer) {
    if (!feedback_) return;
    feedback_->move(feedback_->parentWidget()->mapFromGlobal(globalPointer - grabOffset_));
}

void FormNoteBlockDragHandle::drop() {
    releaseKeyboard();
    const QMargins shadow = feedbackShadow().margins();
    // Must be read before the pill is deleted; it is the visible pill's corner, without the
    // shadow.
    const QPoint topLeft = feedback_->mapToGlobal(QPoint(shadow.left(), shadow.top()));
    delete feedback_;
    fade_->setEnabled(false);
    // Emitted last, when feedback_ is already null and the handle is ready for another drag.
    Q_EMIT dragEnded(topLeft);
}

}  // namespace sk
