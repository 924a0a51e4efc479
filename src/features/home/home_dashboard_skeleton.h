#pragma once

#include "ui/widgets/scroll/frame_ticker.h"

namespace sk {

class AppSkeletonizer;

// The shimmer the home page shows while all its sources load: two featured placeholders side by
// side, then two list panel placeholders filling the rest.
AppSkeletonizer* makeHomeDashboardSkeleton(const AnimationSeams& seams);

}  // namespace sk
