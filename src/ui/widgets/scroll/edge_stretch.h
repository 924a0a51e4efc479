#pragma once

namespace sk {

// How far a view's content is stretched past one of its edges along one axis. Wheel input that
// runs into an edge pulls the stretch; it then springs back to rest on its own. The more it is
// pulled, the less each pixel of input adds, so it never passes the configured maximum.
// A plain value: the caller passes the time in.
class EdgeStretch {
public:
    // `excess` is the input that did not fit, in pixels: negative past the start, positive past
    // the end. `extent` is the view's size along the axis. A pull the other way starts afresh.
    void pull(double excess, double extent, double nowMs);

    // The stretch as a signed fraction of the extent (negative at the start); 0 at rest.
    double amountAt(double nowMs) const;
    bool isActiveAt(double nowMs) const { return amountAt(nowMs) != 0; }

private:
    double pulled_ = 0;  // the amount right after the last pull
    double pulledAtMs_ = 0;
};

}  // namespace sk
