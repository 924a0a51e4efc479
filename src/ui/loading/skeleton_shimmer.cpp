/*
 * Turns a time into a sweep position and that into a gradient with one bright band.
 */
#include "ui/loading/skeleton_shimmer.h"

#include "ui/theme/color_blend.h"

namespace sk {

SkeletonShimmer SkeletonShimmer::of(const ColorScheme& scheme) {
    return {blendOver(colorOr(scheme.surfaceContainerHighest, scheme.surface), 0.72, scheme.surface),
            blendOver(scheme.surface, 0.88, colorOr(scheme.surfaceContainerHigh, scheme.surface))};
}

double SkeletonShimmer::sweepAt(std::int64_t elapsedMs) {
    // The second remainder brings negative times into the period as well: -100 ms becomes 1300.
    const std::int64_t within = ((elapsedMs % kPeriodMs) + kPeriodMs) % kPeriodMs;
    return -0.5 + 2.0 * double(within) / kPeriodMs;
}

QLinearGradient SkeletonShimmer::gradient(const QRectF& bounds, double sweep) const {
    const QPointF centre = bounds.center();
    const double halfWidth = bounds.width() / 2;
    const double halfHeight = bounds.height() / 2;
    // Sweep 0.5 leaves the gradient on the box, while -0.5 and 1.5 move it two widths left or
    // right. There the band is outside and the padding fills the box with the base colour, so the
    // restart doesn't show.
    const double shift = (sweep * 2 - 1) * bounds.width();
    QLinearGradient g(QPointF(centre.x() - halfWidth + shift, centre.y() - 0.3 * halfHeight),
                      QPointF(centre.x() + halfWidth + shift, centre.y() + 0.3 * halfHeight));
    g.setColorAt(0.1, base);
    g.setColorAt(0.3, highlight);
    g.setColorAt(0.4, base);
    g.setSpread(QGradient::PadSpread);
    return g;
}

}  // namespace sk
