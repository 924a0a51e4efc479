/*
 * Decides whether the artwork turns and converts its total turning time into an angle.
 */
#include "state/panels/artwork_rotation.h"

namespace sk {

bool artworkRotates(bool panelShown, bool animationsAllowed, bool accessibleNavigation) {
    return panelShown && animationsAllowed && !accessibleNavigation;
}

double artworkAngle(std::int64_t turningMicroseconds) {
    // The remainder takes the sign of the dividend, so a negative one is lifted by a full turn:
    // 24,000,000 gives 90 degrees, and -24,000,000 becomes 72,000,000 and gives 270.
    const std::int64_t withinTurn = turningMicroseconds % kArtworkTurnMicroseconds;
    return 360.0 * static_cast<double>(withinTurn < 0 ? withinTurn + kArtworkTurnMicroseconds : withinTurn) /
           static_cast<double>(kArtworkTurnMicroseconds);
}

}  // namespace sk
