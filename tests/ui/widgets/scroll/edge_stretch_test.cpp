/*
 * Checks the arithmetic of the edge stretch without any widget or timer. A pull adds a distance
 * for a view of a given extent at a given time, and amountAt() works out the stretch for whatever
 * time it is asked about. The sign tells the edge, and the size approaches a maximum
 * exponentially.
 */
#include "ui/widgets/scroll/edge_stretch.h"

#include "ui/widgets/scroll/smooth_scroll_config.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sk {
namespace edge_stretch_test {
namespace {

constexpr double kExtent = 300;

TEST(EdgeStretchTest, RestsUntilPulled) {
    EdgeStretch stretch;
    EXPECT_EQ(stretch.amountAt(0), 0);
    // No distance means no stretch, so this must not start a spring-back either.
    stretch.pull(0, kExtent, 0);
    stretch.pull(50, 0, 0);  // a view without size cannot stretch
    EXPECT_FALSE(stretch.isActiveAt(0));
}

TEST(EdgeStretchTest, StretchesTowardsThePulledEdgeAndSpringsBack) {
    const auto& config = smoothScrollConfig();
    EdgeStretch stretch;
    stretch.pull(-60, kExtent, 1000);
    const double pulled = stretch.amountAt(1000);
    // 60 of 300 gives 1 - exp(-0.4), about 0.33 of the maximum.
    EXPECT_NEAR(pulled, -config.maxEdgeStretch * (1 - std::exp(-2 * 60 / kExtent)), 1e-12);
    const double halfway = stretch.amountAt(1000 + config.stretchReleaseMs / 2.0);
    EXPECT_LT(pulled, halfway);
    EXPECT_LT(halfway, 0);
    EXPECT_FALSE(stretch.isActiveAt(1000 + config.stretchReleaseMs));
}

TEST(EdgeStretchTest, MorePullAddsLessAndNeverPassesTheMaximum) {
    EdgeStretch stretch;
    stretch.pull(60, kExtent, 0);
    const double once = stretch.amountAt(0);
    stretch.pull(60, kExtent, 0);
    const double twice = stretch.amountAt(0);
    EXPECT_GT(twice, once);
    EXPECT_LT(twice, 2 * once);
    // Distances add up, not amounts: 120 of 300 gives 1 - exp(-0.8), about 0.55 of the maximum,
    // against 0.66 for twice the first.
    EXPECT_NEAR(twice, smoothScrollConfig().maxEdgeStretch * (1 - std::exp(-2 * 120 / kExtent)), 1e-9);
    for (int i = 0; i < 100; ++i) stretch.pull(1000, kExtent, 0);
    // After such a pull the exponential vanishes in double precision, so the amount may equal the
    // maximum.
    EXPECT_LE(stretch.amountAt(0), smoothScrollConfig().maxEdgeStretch);
}

TEST(EdgeStretchTest, APullDuringTheSpringBackContinuesFromWhatShows) {
    const double releaseMs = smoothScrollConfig().stretchReleaseMs;
    EdgeStretch stretch;
    stretch.pull(60, kExtent, 0);
    const double shown = stretch.amountAt(releaseMs / 2);
    // A pull too small to see: the stretch must go on from the half-released amount, not jump back
    // to the full one.
    stretch.pull(1e-9, kExtent, releaseMs / 2);
    EXPECT_NEAR(stretch.amountAt(releaseMs / 2), shown, 1e-9);
}

TEST(EdgeStretchTest, APullTowardsTheOtherEdgeStartsAfresh) {
    EdgeStretch fresh;
    fresh.pull(-60, kExtent, 0);
    EdgeStretch stretch;
    stretch.pull(200, kExtent, 0);
    stretch.pull(-60, kExtent, 0);
    // The earlier 200 is dropped, not offset against the -60, so the results match exactly.
    EXPECT_EQ(stretch.amountAt(0), fresh.amountAt(0));
}

}  // namespace
}  // namespace edge_stretch_test
}  // namespace sk
