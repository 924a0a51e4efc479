#pragma once

#include "ui/theme/color_scheme.h"

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

#include <cstdint>

namespace sk {

// The shimmer that sweeps across skeleton placeholders: a band of the highlight colour over
// the base colour, sliding from the left edge to beyond the right one every 1400 ms.
struct SkeletonShimmer {
    QColor base;       // the highest surface container at 0.72 over the surface
    QColor highlight;  // the surface at 0.88 over the high surface container

    static SkeletonShimmer of(const ColorScheme& scheme);

    static constexpr int kPeriodMs = 1400;
    // Where the sweep stands `elapsedMs` after it started: from -0.5 to 1.5, then again.
    static double sweepAt(std::int64_t elapsedMs);

    // The gradient over `bounds` at the sweep: from (-1, -0.3) to (1, 0.3) of the box, stops at
    // 0.1, 0.3 and 0.4, moved across by the sweep.
    QLinearGradient gradient(const QRectF& bounds, double sweep) const;
};

}  // namespace sk
