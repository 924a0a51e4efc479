/*
 * Shows one decoded picture through a single placement_, which pictureRect() turns into the
 * rectangle to paint, using a geometry built afresh from the widget and picture sizes. A new
 * source passes through startSource(), which recalls its placement, and then a background decode
 * that ends in onDecoded(). Wheel, drag, pinch and arrow input first stop a running glide, then
 * either set the result with place(), which also stores it under the source key, or hand a target
 * to animateTo(), whose frames come back to place() through advance().
 */
#include "ui/dialogs/zoomable_image_view.h"

#include "core/time/clock.h"
#include "ui/dialogs/picture_decode.h"
#include "ui/widgets/scroll/wheel_input.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

constexpr qreal kBoxCorner = 20;
constexpr int kSettleMs = 220;
constexpr int kGlideMs = 320;
// zoomOut() uses the inverse, 0.8, so a step out undoes a step in (1.25 * 0.8 = 1) unless a scale
// limit cuts one of them short.
constexpr double kKeyboardZoomStep = 1.25;
constexpr double kArrowPanPixels = 48;
// A drag released this fast (pixels per second) glides kGlidePixels further.
constexpr double kGlideVelocity = 400;
constexpr double kGlidePixels = 100;
// The release velocity is measured over the last 100 ms of the drag; a pointer that rested
// longer than 40 ms before the release had stopped.
constexpr double kVelocityWindowMs = 100;
constexpr double kRestedMs = 40;

}  // namespace

// The clock is kept as a plain pointer, so it must outlive the view, as `memory` must.
ZoomableImageView::ZoomableImageView(ImageViewMemory& memory, const AnimationSeams& seams, QWidget* parent)
    : QWidget(parent),
      memory_(memory),
      clock_(seams.clock),
      ticker_(seams.makeTicker()),
      decode_(new PictureDecode(this)) {
    setFocusPolicy(Qt::StrongFocus);
    connect(ticker_.get(), &FrameTicker::frame, this, &ZoomableImageView::advance);
    connect(decode_, &PictureDecode::finished, this, &ZoomableImageView::onDecoded);
}

ZoomableImageView::~ZoomableImageView() = default;

void ZoomableImageView::showBytes(const QByteArray& bytes) {
    startSource(ImageViewMemory::keyOfBytes(bytes));
    decode_->startBytes(bytes, kMaxDecodedEdge);
}

void ZoomableImageView::showFile(const QString& path) {
    startSource(ImageViewMemory::keyOfFile(path));
    decode_->startFile(path, kMaxDecodedEdge);
}

bool ZoomableImageView::isDecoding() const { return decode_->isRunning(); }

// The glide must stop before the key changes: its next frame would otherwise store the old
// picture's placement under the new key. Clearing the picture keeps the old one off the screen and
// makes input do nothing until the decode is done.
void ZoomableImageView::startSource(const QString& key) {
    stopAnimation();
    sourceKey_ = key;
    picture_ = QPixmap();
    placement_ = memory_.recall(key).value_or(ImageViewPlacement{});
    update();
}

// The recalled placement may come from a view of another size, so it is bounded once the picture's
// size is known. The signal goes out even when the decoded image is null, so listeners must ask
// hasPicture().
void ZoomableImageView::onDecoded() {
    picture_ = QPixmap::fromImage(decode_->picture());
    if (hasPicture()) placement_ = viewGeometry().bounded(placement_);
    update();
    Q_EMIT pictureShown();
}

ImageViewGeometry ZoomableImageView::viewGeometry() const {
    return ImageViewGeometry(size(), picture_.size());
}

QRectF ZoomableImageView::pictureRect() const { return viewGeometry().pictureRect(placement_); }

void ZoomableImageView::zoomIn() { zoomAboutTheMiddle(kKeyboardZoomStep); }

void ZoomableImageView::zoomOut() { zoomAboutTheMiddle(1 / kKeyboardZoomStep); }

void ZoomableImageView::zoomAboutTheMiddle(double factor) {
    // Steps pressed while one glides go on from where it is heading.
    const ImageViewPlacement from = isAnimating() ? animationTo_ : placement_;
    // Two quick steps from scale 1 head for 1.25 and then 1.5625, however far the first glide has
    // got.
    animateTo(viewGeometry().zoomedAbout(from, factor, rect().center(), kImageViewRestingScales), kSettleMs);
}

void ZoomableImageView::resetZoom() { animateTo(ImageViewPlacement{}, kSettleMs); }

// Native gestures have no handler of their own in QWidget, so they are picked out here. Returning
// true marks them handled, even those pinch() ignores.
bool ZoomableImageView::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        pinch(static_cast<const QNativeGestureEvent&>(*event));
        return true;
    }
    return QWidget::event(event);
}

void ZoomableImageView::pinch(const QNativeGestureEvent& event) {
    if (!hasPicture()) return;
    switch (event.gestureType()) {
        case Qt::BeginNativeGesture:
            stopAnimation();
            pinching_ = true;
            break;
        case Qt::ZoomNativeGesture:
            stopAnimation();
            pinchPoint_ = event.position();
            // The event's value is the change in scale, so 0.05 multiplies the scale by 1.05. The
            // point under the fingers is kept in pinchPoint_ for the settling at the end.
            place(viewGeometry().zoomedAbout(placement_, 1 + event.value(), pinchPoint_,
                                             kImageViewGestureScales));
            // A platform that sends no begin and end makes each step a gesture of its own.
            if (!pinching_) animateTo(viewGeometry().settled(placement_, pinchPoint_), kSettleMs);
            break;
        case Qt::EndNativeGesture:
            // A begin that came before the picture was ready was not recorded; its steps have
            // settled one by one, so its end has nothing left to do.
            if (!pinching_) break;
            pinching_ = false;
            animateTo(viewGeometry().settled(placement_, pinchPoint_), kSettleMs);
            break;
        case Qt::SmartZoomNativeGesture:
            resetZoom();
            break;
        default:
            break;
    }
}

void ZoomableImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), kBoxCorner, kBoxCorner);
    painter.fillPath(box, Qt::black);
    if (!hasPicture()) return;
    // Without the clip, a zoomed picture would paint over the rounded corners.
    painter.setClipPath(box);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(pictureRect(), picture_, QRectF(picture_.rect()));
}

void ZoomableImageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Set directly and not through place(), so a resize does not overwrite the remembered
    // placement.
    if (hasPicture()) placement_ = viewGeometry().bounded(placement_);
}

void ZoomableImageView::wheelEvent(QWheelEvent* event) {
    // Accepted even without a picture, so that the wheel does not scroll a parent instead.
    event->accept();
    if (!hasPicture()) return;
    stopAnimation();
    const QPointF pixels = wheelPixelDelta(*event);
    // A touchpad's two-finger scroll pans; with Ctrl (how some touchpads report a pinch) it zooms.
    if (!isMouseWheel(*event) && !(event->modifiers() & Qt::ControlModifier)) {
        place(viewGeometry().pannedBy(placement_, -pixels));
        return;
    }
    const QPointF at = event->position();
    place(viewGeometry().zoomedAbout(placement_, imageViewWheelZoomFactor(pixels), at,
                                     kImageViewGestureScales));
    // The step above may overshoot the resting range, for example to 5, and this glides it back to
    // 4 about the same point.
    animateTo(viewGeometry().settled(placement_, at), kSettleMs);
}

void ZoomableImageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    stopAnimation();
    dragFrom_ = event->position();
    // Samples of an earlier drag would distort the release velocity.
    dragSamples_.clear();
    dragSamples_.push_back({nowMs(), event->position()});
    setCursor(Qt::ClosedHandCursor);
}

void ZoomableImageView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) return QWidget::mouseMoveEvent(event);
    if (hasPicture()) place(viewGeometry().pannedBy(placement_, event->position() - *dragFrom_));
    // Moving the start along makes each event pan only by the distance since the previous one.
    dragFrom_ = event->position();
    const double now = nowMs();
    dragSamples_.push_back({now, event->position()});
    while (dragSamples_.size() > 2 && dragSamples_.front().ms < now - kVelocityWindowMs)
        dragSamples_.pop_front();
}

void ZoomableImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragFrom_) return QWidget::mouseReleaseEvent(event);
    dragFrom_.reset();
    unsetCursor();
    const QPointF velocity = releaseVelocity(nowMs());
    const double speed = std::hypot(velocity.x(), velocity.y());
    // The threshold also keeps a speed of zero out of the division below. A velocity of (300, 400)
    // has speed 500 and glides by (60, 80), which is 100 pixels.
    if (!hasPicture() || speed < kGlideVelocity) return;
    animateTo(viewGeometry().pannedBy(placement_, velocity / speed * kGlidePixels), kGlideMs);
}

// Qt sends this in place of the second press, so no drag starts and the release that follows
// cannot begin a glide over the reset.
void ZoomableImageView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    resetZoom();
}

// An arrow acts like a drag the opposite way: Left moves the picture 48 pixels to the right,
// showing more of its left side. Other keys go to QWidget, which lets the parent have them.
void ZoomableImageView::keyPressEvent(QKeyEvent* event) {
    QPointF pan;
    switch (event->key()) {
        case Qt::Key_Left:
            pan = {kArrowPanPixels, 0};
            break;
        case Qt::Key_Right:
            pan = {-kArrowPanPixels, 0};
            break;
        case Qt::Key_Up:
            pan = {0, kArrowPanPixels};
            break;
        case Qt::Key_Down:
            pan = {0, -kArrowPanPixels};
            break;
        default:
            return QWidget::keyPressEvent(event);
    }
    if (!hasPicture()) return;
    stopAnimation();
    place(viewGeometry().pannedBy(placement_, pan));
}

// Average velocity in pixels per second between the oldest sample in the window and the last one.
// Samples at 0 ms and 80 ms that lie 40 pixels apart, released at 90 ms, give 40 / 80 * 1000 =
// 500. The window is applied again here because the release can come later than the last move. A
// single sample, as from a plain click, spans no time and gives zero.
QPointF ZoomableImageView::releaseVelocity(double releaseMs) const {
    if (dragSamples_.empty() || releaseMs - dragSamples_.back().ms > kRestedMs) return {};
    auto first = dragSamples_.begin();
    while (first != dragSamples_.end() && first->ms < releaseMs - kVelocityWindowMs) ++first;
    if (first == dragSamples_.end()) return {};
    const Sample& last = dragSamples_.back();
    const double elapsedMs = last.ms - first->ms;
    if (elapsedMs <= 0) return {};
    return (last.position - first->position) / elapsedMs * 1000;
}

void ZoomableImageView::place(const ImageViewPlacement& placement) {
    placement_ = placement;
    memory_.remember(sourceKey_, placement_);
    update();
}

void ZoomableImageView::animateTo(const ImageViewPlacement& target, int durationMs) {
    if (!hasPicture()) return;
    // A glide may still be running towards another target, so it has to be stopped and not just
    // left alone.
    if (target == placement_) return stopAnimation();
    animationFrom_ = placement_;
    animationTo_ = target;
    animationStartMs_ = nowMs();
    animationMs_ = durationMs;
    ticker_->start();
}

void ZoomableImageView::advance() {
    // The clamp holds a late frame at the end of the glide. Halfway, at 110 of 220 ms, OutCubic
    // gives 1 - 0.5^3 = 0.875, so the motion starts fast and ends slowly.
    const double progress = std::clamp((nowMs() - animationStartMs_) / animationMs_, 0.0, 1.0);
    place(interpolatedPlacement(animationFrom_, animationTo_,
                                QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress)));
    if (progress >= 1) stopAnimation();
}

void ZoomableImageView::stopAnimation() { ticker_->stop(); }

// Dividing by 1000.0 keeps fractions of a millisecond: 1500 microseconds become 1.5.
double ZoomableImageView::nowMs() const { return clock_->now().microsecondsSinceEpoch() / 1000.0; }

}  // namespace sk
