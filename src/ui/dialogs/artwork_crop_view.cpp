/*
 * Draws a picture with its crop frame and turns mouse and key input into changes of that frame.
 * The frame lives in the caller's object, in the turned picture's pixels; scale(), pictureRect()
 * and frameRect() work out its place on screen at each use, so a resize needs only a repaint.
 * Input goes the other way, through toPicture() or a division by scale(). Once the frame object
 * has been turned, showTurn() must follow, or the cached image no longer matches the size the
 * frame reports.
 */
#include "ui/dialogs/artwork_crop_view.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <array>
#include <cmath>

namespace sk {
namespace {

constexpr double kCornerReach = 36;
constexpr double kSmallestFrameOnScreen = 48;
constexpr double kHandleLength = 17;
constexpr double kPanelPadding = 12;
constexpr double kPanelCorner = 16;
constexpr std::array<Qt::Corner, 4> kFrameCorners{Qt::TopLeftCorner, Qt::TopRightCorner, Qt::BottomLeftCorner,
                                                  Qt::BottomRightCorner};

QPointF cornerOf(const QRectF& rect, Qt::Corner corner) {
    switch (corner) {
    case Qt::TopLeftCorner: return rect.topLeft();
    case Qt::TopRightCorner: return rect.topRight();
    case Qt::BottomLeftCorner: return rect.bottomLeft();
    case Qt::BottomRightCorner: return rect.bottomRight();
    }
    return rect.center();
}

}  // namespace

ArtworkCropView::ArtworkCropView(QImage picture, ArtworkCropFrame& frame, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)), frame_(frame) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(240, 200);
    showTurn();
}

void ArtworkCropView::showTurn() {
    // Rotates the unturned picture each time, not the last result, so two turns to the right are
    // one rotation by 180 degrees.
    turned_ = frame_.quarterTurns() == 0 ? picture_ : picture_.transformed(QTransform().rotate(90.0 * frame_.quarterTurns()));
    update();
}

double ArtworkCropView::scale() const {
    const QSizeF turned = frame_.turnedSize();
    const QSizeF room = QSizeF(size()) - QSizeF(2 * kPanelPadding, 2 * kPanelPadding);
    // Screen pixels per picture pixel. A 524 x 424 view leaves 500 x 400 inside the padding, so a
    // 1000 x 1000 picture gets min(0.5, 0.4) = 0.4. The floor keeps the result positive in a view
    // smaller than its padding, as other methods divide by it.
    return std::max(0.01, std::min(room.width() / turned.width(), room.height() / turned.height()));
}

QRectF ArtworkCropView::pictureRect() const {
    const QSizeF shown = QSizeF(frame_.turnedSize()) * scale();
    return {QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown};
}

QRectF ArtworkCropView::frameRect() const {
    const QRectF frame = frame_.frame();
    return {pictureRect().topLeft() + frame.topLeft() * scale(), frame.size() * scale()};
}

QPointF ArtworkCropView::toPicture(QPointF point) const { return (point - pictureRect().topLeft()) / scale(); }

void ArtworkCropView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const ColorScheme scheme = installedColorScheme();
    painter.setPen(hasFocus() ? QPen(scheme.primary, 2) : Qt::NoPen);
    painter.setBrush(colorOr(scheme.surfaceContainerHighest, scheme.surface));
    // Inset by one pixel because the 2 pixel focus outline is centred on the edge and would
    // otherwise be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kPanelCorner, kPanelCorner);
    painter.setBrush(Qt::NoBrush);
    const QRectF shown = pictureRect();
    painter.drawImage(shown, turned_);
    const QRectF frame = frameRect();
    // The path's default odd-even rule leaves out what both rectangles cover, so only the picture
    // around the frame is dimmed.
    QPainterPath outside;
    outside.addRect(shown);
    outside.addRect(frame);
    painter.fillPath(outside, QColor(0, 0, 0, 133));

    QColor thirds(Qt::white);
    thirds.setAlphaF(0.7);
    painter.setPen(QPen(thirds, 1));
    for (int i = 1; i < 3; ++i) {
        const double x = frame.left() + frame.width() * i / 3;
        const double y = frame.top() + frame.height() * i / 3;
        painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
        painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    }
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap));
    for (const Qt::Corner corner : kFrameCorners) {
        const QPointF at = cornerOf(frame, corner);
        // Both strokes of a handle run inwards along the frame's edges, so their signs depend on
        // the corner.
        const double dx = (corner == Qt::TopLeftCorner || corner == Qt::BottomLeftCorner) ? kHandleLength : -kHandleLength;
        const double dy = (corner == Qt::TopLeftCorner || corner == Qt::TopRightCorner) ? kHandleLength : -kHandleLength;
        painter.drawLine(at, at + QPointF(dx, 0));
        painter.drawLine(at, at + QPointF(0, dy));
    }
}

void ArtworkCropView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void ArtworkCropView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const QRectF frame = frameRect();
    // The first corner within reach wins, in the order of kFrameCorners; the reaches overlap on a
    // small frame.
    for (const Qt::Corner corner : kFrameCorners) {
        const QPointF offset = at - cornerOf(frame, corner);
        if (std::hypot(offset.x(), offset.y()) <= kCornerReach) {
            draggedCorner_ = corner;
            return;
        }
    }
    moveFrom_ = at;
}

void ArtworkCropView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (draggedCorner_) {
        // The smallest width is set on screen, so it is converted: at a scale of 0.4, 48 screen
        // pixels are 120 picture pixels.
        frame_.dragCorner(*draggedCorner_, toPicture(at), kSmallestFrameOnScreen / scale());
    } else if (moveFrom_) {
        frame_.moveBy((at - *moveFrom_) / scale());
        // Each event moves the frame by the step since the last one, so the start point has to
        // advance with the pointer.
        moveFrom_ = at;
    }
    update();
}

void ArtworkCropView::mouseReleaseEvent(QMouseEvent*) {
    draggedCorner_.reset();
    moveFrom_.reset();
}

void ArtworkCropView::keyPressEvent(QKeyEvent* event) {
    // Ten screen pixels whatever the scale: 25 picture pixels at 0.4.
    const double step = 10 / scale();
    switch (event->key()) {
    case Qt::Key_Left: frame_.moveBy({-step, 0}); break;
    case Qt::Key_Right: frame_.moveBy({step, 0}); break;
    case Qt::Key_Up: frame_.moveBy({0, -step}); break;
    case Qt::Key_Down: frame_.moveBy({0, step}); break;
    // Other keys go to the base class, which leaves them to the parent, so Escape can still reach
    // a dialog.
    default: return QWidget::keyPressEvent(event);
    }
    update();
}

}  // namespace sk
