#pragma once

#include <QPointF>
#include <QWheelEvent>

namespace sk {

// Smooth scrolling answers the mouse wheel only; trackpads and touch already scroll smoothly
// and keep the toolkit's own handling.
bool isMouseWheel(const QWheelEvent& event);

// The event's deltas in pixels, positive towards the end of the content on each axis.
QPointF wheelPixelDelta(const QWheelEvent& event);

enum class WheelAxis { none, horizontal, vertical };

struct WheelRoute {
    WheelAxis axis = WheelAxis::none;
    double delta = 0;  // pixels along `axis`

    bool operator==(const WheelRoute&) const = default;
};

// Which axis a wheel delta scrolls. Deltas below the noise floor on both axes scroll nothing.
// Shift scrolls horizontally by the larger component (a plain wheel then moves sideways);
// otherwise the dominant component wins, so a little sideways jitter of a wheel that is
// turning vertically does not take the scroll away from the vertical axis.
WheelRoute routeWheel(QPointF delta, bool shift);

}  // namespace sk
