/*
 * Works out what a staggered item looks like at a given moment, as a pure function of position and
 * elapsed time that keeps no state between calls.
 */
#include "ui/cards/staggered_entry.h"

#include <QEasingCurve>
#include <QPointF>

#include <algorithm>

namespace sk {
namespace {

// The standard "ease" curve: a cubic Bézier through (0.25, 0.1) and (0.25, 1).
const QEasingCurve& easeCurve() {
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    return curve;
}

}  // namespace

StaggeredEntry::Frame StaggeredEntry::frameAt(int position, double elapsedMs) const {
    // For kListItemEntry at position 2 the delay is 120 ms, so 300 ms gives 0.5; the clamp holds
    // waiting items at the start.
    const double linear = std::clamp((elapsedMs - delayMs(position)) / durationMs, 0.0, 1.0);
    if (linear >= 1) return {};
    const double moved = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(linear);
    return {easeCurve().valueForProgress(linear), offset * (1 - moved), startScale + (1 - startScale) * moved, false};
}

int staggeredGridPosition(int index, int columnCount) {
    // A count below 1 becomes 1, which keeps the division valid; index 7 in 3 columns gives 2 + 1
    // = 3.
    const int columns = std::max(1, columnCount);
    return index / columns + index % columns;
}

}  // namespace sk
