/*
 * Turns wheel deltas into an eased glide of one scroll bar. scrollBy() sets a target and restarts
 * the clock from the current position, and advance() moves the bar on each frame until the time is
 * up. Value changes from elsewhere reach followBar(), which ends the glide and adopts the new
 * value.
 */
#include "ui/widgets/scroll/smooth_scroll_axis.h"

#include "core/time/clock.h"
#include "ui/widgets/scroll/smooth_scroll_config.h"

#include <algorithm>
#include <cmath>

namespace sk {

SmoothScrollAxis::SmoothScrollAxis(QScrollBar* bar, const AnimationSeams& seams, QObject* parent)
    : QObject(parent),
      bar_(bar),
      clock_(seams.clock),
      ticker_(seams.makeTicker()),
      curve_(smoothScrollConfig().easing),
      position_(bar->value()),
      target_(bar->value()) {
    connect(ticker_.get(), &FrameTicker::frame, this, &SmoothScrollAxis::advance);
    connect(bar, &QScrollBar::valueChanged, this, &SmoothScrollAxis::followBar);
    connect(bar, &QScrollBar::sliderPressed, this, &SmoothScrollAxis::stop);
}

bool SmoothScrollAxis::scrollBy(double delta) {
    if (!bar_ || delta == 0) return true;
    const auto& config = smoothScrollConfig();
    const int direction = delta > 0 ? 1 : -1;
    const int edge = direction > 0 ? bar_->maximum() : bar_->minimum();
    const double distance = delta * config.wheelDistanceFactor;
    // At rest on the edge, input is kept and reported as overscroll until the lock runs out; after
    // that, false hands it on.
    if (!isAnimating() && bar_->value() == edge) {
        if (nowMs() >= edgeLockedUntilMs_) return false;
        Q_EMIT overscrolled(distance);
        return true;
    }

    const bool onward = isAnimating() && direction == direction_;
    // With a factor of 1.05, a delta of 100 onto a running target of 200 wants 305. If the maximum
    // is 300, the target becomes 300 and 5 is kept as excess.
    const double wanted = (onward ? target_ : position_) + distance;
    target_ = std::clamp(wanted, double(bar_->minimum()), double(bar_->maximum()));
    pendingExcess_ = (onward ? pendingExcess_ : 0) + (wanted - target_);
    direction_ = direction;
    from_ = position_;
    startMs_ = nowMs();
    ticker_->start();
    return true;
}

void SmoothScrollAxis::advance() {
    if (!bar_) return stop();
    const auto& config = smoothScrollConfig();
    // The range can change under a running animation (content loaded, window resized).
    target_ = std::clamp(target_, double(bar_->minimum()), double(bar_->maximum()));
    const double now = nowMs();
    const double progress = std::clamp((now - startMs_) / config.wheelAnimationMs, 0.0, 1.0);
    position_ = from_ + (target_ - from_) * curve_.valueForProgress(progress);
    // setValue() emits valueChanged, and without this flag followBar() would take it for outside
    // input and stop the glide.
    driving_ = true;
    bar_->setValue(int(std::lround(position_)));
    driving_ = false;
    if (progress < 1.0) return;
    // Copied first because stop() clears it.
    const double excess = pendingExcess_;
    stop();
    if (bar_->value() == bar_->minimum() || bar_->value() == bar_->maximum())
        edgeLockedUntilMs_ = now + config.edgeLockMs;
    if (excess != 0) Q_EMIT overscrolled(excess);
}

void SmoothScrollAxis::stop() {
    ticker_->stop();
    pendingExcess_ = 0;
}

void SmoothScrollAxis::followBar(int value) {
    if (driving_) return;
    stop();
    position_ = value;
    target_ = value;
}

double SmoothScrollAxis::nowMs() const { return clock_->now().microsecondsSinceEpoch() / 1000.0; }

}  // namespace sk
