/*
 * Derives the artwork's angle from the total running time, the sum of earlier runs and the current
 * one, so a late or dropped frame does not slow the turn.
 */
#include "ui/panels/panel_artwork_rotation.h"

#include "core/time/clock.h"
#include "state/panels/artwork_rotation.h"

#include <cmath>

namespace sk {

PanelArtworkRotation::PanelArtworkRotation(const AnimationSeams& seams, QObject* parent)
    : QObject(parent), clock_(*seams.clock), ticker_(seams.makeTicker()) {
    connect(ticker_.get(), &FrameTicker::frame, this, &PanelArtworkRotation::onFrame);
}

void PanelArtworkRotation::setRunning(bool running) {
    if (running == isRunning()) return;
    if (running) {
        startedAt_ = clock_.now();
        ticker_->start();
    } else {
        // Read before the ticker stops: afterwards `turnedMicroseconds` leaves out the current
        // run, and the angle would jump back on the next start.
        turnedBefore_ = turnedMicroseconds();
        ticker_->stop();
    }
}

std::int64_t PanelArtworkRotation::turnedMicroseconds() const {
    if (!isRunning()) return turnedBefore_;
    return turnedBefore_ + (clock_.now().microsecondsSinceEpoch() - startedAt_.microsecondsSinceEpoch());
}

void PanelArtworkRotation::onFrame() {
    const double next = artworkAngle(turnedMicroseconds());
    double moved = std::fabs(next - angle_);
    // Takes the shorter way round: from 359.8 to 0.4 is 0.6 degrees, not 359.4.
    moved = std::fmin(moved, 360.0 - moved);
    if (moved < 0.5) return;
    angle_ = next;
    Q_EMIT turned();
}

}  // namespace sk
