/*
 * Paints a viewport scaled by the current stretch of its two axes. A pull enables the effect and
 * starts the ticker; each frame then asks for a repaint until both axes are at rest, when the
 * ticker stops and the effect is disabled again. The amounts are computed from the clock on each
 * call, so a late frame does not slow the spring-back.
 */
#include "ui/widgets/scroll/edge_stretch_effect.h"

#include "core/time/clock.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace sk {

EdgeStretchEffect::EdgeStretchEffect(QWidget* viewport, const AnimationSeams& seams)
    : QGraphicsEffect(viewport), viewport_(viewport), clock_(seams.clock), ticker_(seams.makeTicker()) {
    setEnabled(false);
    viewport->setGraphicsEffect(this);
    connect(ticker_.get(), &FrameTicker::frame, this, &EdgeStretchEffect::frame);
}

void EdgeStretchEffect::pull(Qt::Orientation axis, double excess) {
    (axis == Qt::Horizontal ? horizontal_ : vertical_).pull(excess, extent(axis), nowMs());
    // A pull can leave nothing to show, as with zero excess or a viewport without size; no ticker
    // is started then.
    if (amount(Qt::Horizontal) == 0 && amount(Qt::Vertical) == 0) return;
    setEnabled(true);
    update();
    ticker_->start();
}

double EdgeStretchEffect::amount(Qt::Orientation axis) const {
    return (axis == Qt::Horizontal ? horizontal_ : vertical_).amountAt(nowMs());
}

void EdgeStretchEffect::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset);
    const QRectF area(offset, source.deviceIndependentSize());
    const double across = amount(Qt::Horizontal);
    const double down = amount(Qt::Vertical);
    // Scaled about the edge the input ran into, so that edge stays put and the content grows
    // away from it.
    const QPointF anchor(across < 0 ? area.left() : area.right(), down < 0 ? area.top() : area.bottom());
    painter->save();
    // Moves the anchor to the origin, scales, and moves it back. With a height of 400 and a
    // stretch of 0.1 at the bottom, y 400 stays and y 0 lands at -40.
    painter->translate(anchor);
    painter->scale(1 + std::abs(across), 1 + std::abs(down));
    painter->translate(-anchor);
    painter->drawPixmap(offset, source);
    painter->restore();
}

void EdgeStretchEffect::frame() {
    update();
    // One ticker serves both axes, so it runs until the slower one is at rest.
    if (amount(Qt::Horizontal) != 0 || amount(Qt::Vertical) != 0) return;
    ticker_->stop();
    setEnabled(false);
}

double EdgeStretchEffect::nowMs() const { return clock_->now().microsecondsSinceEpoch() / 1000.0; }

double EdgeStretchEffect::extent(Qt::Orientation axis) const {
    return axis == Qt::Horizontal ? viewport_->width() : viewport_->height();
}

}  // namespace sk
