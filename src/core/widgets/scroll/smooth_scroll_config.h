#pragma once

#include <QEasingCurve>

namespace sk {

// The one scroll feel every smooth view shares. The values are fixed for the program's lifetime.
struct SmoothScrollConfig {
    int wheelAnimationMs = 700;
    double wheelDistanceFactor = 1.05;  // each wheel delta moves the target by this times the delta
    QEasingCurve::Type easing = QEasingCurve::OutQuart;
    int edgeLockMs = 650;  // a view that reached its edge keeps wheel input for this long
    // Pixels per wheel line: one notch of a mouse wheel scrolls wheelScrollLines() of these.
    double pixelsPerWheelLine = 20.0;
    // Deltas smaller than this on both axes are sensor noise, not a scroll.
    double minimumWheelDelta = 0.01;
};

inline const SmoothScrollConfig& smoothScrollConfig() {
    static const SmoothScrollConfig config;
    return config;
}

}  // namespace sk
