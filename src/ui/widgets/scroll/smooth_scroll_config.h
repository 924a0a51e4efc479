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
    // Wheel input that runs into an edge stretches the content a little, at most by this share
    // of the view's size, and it springs back to rest within stretchReleaseMs.
    bool stretchAtEdges = true;
    double maxEdgeStretch = 0.1;
    int stretchReleaseMs = 400;
};

inline const SmoothScrollConfig& smoothScrollConfig() {
    static const SmoothScrollConfig config;
    return config;
}

}  // namespace sk
