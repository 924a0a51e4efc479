#pragma once

#include "ui/widgets/icons/line_glyph.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <optional>

namespace sk {

class AppSkeletonizer;

// The shimmer the home page shows while all its sources load: two featured placeholders side by
// side, then two list panel placeholders filling the rest.
AppSkeletonizer* makeHomeDashboardSkeleton(const AnimationSeams& seams);

// The shimmer a home sub-page shows while the dashboard loads: a header card of two text lines
// and a row of `chips` chips; with `pictureHeight` above 0 a card of one line over a grey block
// that high; then four rows marked with `rowGlyph` (and `trailing` at their end).
AppSkeletonizer* makeHomeSubPageSkeleton(int chips, int pictureHeight, LineGlyph rowGlyph,
                                         std::optional<LineGlyph> trailing, const AnimationSeams& seams);

}  // namespace sk
