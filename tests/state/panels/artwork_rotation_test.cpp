/*
 * Checks when panel artwork turns and which angle it has after a given time.
 */
#include "state/panels/artwork_rotation.h"

#include <gtest/gtest.h>

namespace sk {
namespace artwork_rotation_test {
namespace {

TEST(ArtworkRotation, TurnsOnlyWhileShownWithAnimationsAndWithoutAssistiveNavigation) {
    EXPECT_TRUE(artworkRotates(true, true, false));
    EXPECT_FALSE(artworkRotates(false, true, false));
    EXPECT_FALSE(artworkRotates(true, false, false));
    EXPECT_FALSE(artworkRotates(true, true, true));
}

TEST(ArtworkRotation, MakesOneTurnEveryNinetySixSeconds) {
    // Times are in microseconds: 24 of 96 seconds is a quarter turn, 90 degrees. After a full turn
    // the angle starts again, so 144 seconds gives 180.
    EXPECT_DOUBLE_EQ(artworkAngle(0), 0);
    EXPECT_DOUBLE_EQ(artworkAngle(24'000'000), 90);
    EXPECT_DOUBLE_EQ(artworkAngle(96'000'000), 0);
    EXPECT_DOUBLE_EQ(artworkAngle(96'000'000 + 48'000'000), 180);
}

}  // namespace
}  // namespace artwork_rotation_test
}  // namespace sk
