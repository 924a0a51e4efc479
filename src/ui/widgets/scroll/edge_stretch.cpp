#include "ui/widgets/scroll/edge_stretch.h"

#include "ui/widgets/scroll/smooth_scroll_config.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

// The stretch saturates: each extent's half of input closes about 63 % of what is left to the
// maximum. distanceFor is its inverse, so a pull during the spring-back continues from what shows.
double amountFor(double distance, double extent) {
    return smoothScrollConfig().maxEdgeStretch * (1 - std::exp(-2 * distance / extent));
}

double distanceFor(double amount, double extent) {
    const double share = std::min(amount / smoothScrollConfig().maxEdgeStretch, 0.999999);
    return -extent / 2 * std::log(1 - share);
}

}  // namespace

void EdgeStretch::pull(double excess, double extent, double nowMs) {
    if (excess == 0 || extent <= 0) return;
    const double shown = amountAt(nowMs);
    const bool sameSide = (shown < 0) == (excess < 0);
    const double distance = (sameSide ? distanceFor(std::abs(shown), extent) : 0) + std::abs(excess);
    pulled_ = std::copysign(amountFor(distance, extent), excess);
    pulledAtMs_ = nowMs;
}

double EdgeStretch::amountAt(double nowMs) const {
    const double progress = (nowMs - pulledAtMs_) / smoothScrollConfig().stretchReleaseMs;
    if (pulled_ == 0 || progress >= 1) return 0;
    static const QEasingCurve release(QEasingCurve::OutCubic);
    return pulled_ * (1 - release.valueForProgress(std::max(progress, 0.0)));
}

}  // namespace sk
