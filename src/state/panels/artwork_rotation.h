#pragma once

#include <cstdint>

namespace sk {

// The panel's artwork turns one full turn every 96 seconds.
inline constexpr std::int64_t kArtworkTurnMicroseconds = 96'000'000;

// Whether the artwork turns: only while its panel shows (so a hidden panel costs no frames),
// animations are allowed, and no assistive technology navigates the screen.
bool artworkRotates(bool panelShown, bool animationsAllowed, bool accessibleNavigation);

// The artwork's angle in degrees, from 0 to below 360, after turning `turningMicroseconds` in all.
double artworkAngle(std::int64_t turningMicroseconds);

}  // namespace sk
