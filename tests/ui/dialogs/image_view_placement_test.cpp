/*
 * Checks two pieces of arithmetic behind the image view without any widget: the zoom factor for a
 * wheel step, and a placement carried from one box size to another.
 */
#include "ui/dialogs/image_view_placement.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(ImageViewPlacement, AWheelStepZoomsByOneLessItsLargerDistanceOverAThousand) {
    struct Case {
        QPointF scrollPixels;
        double factor;
    };
    // The distance larger in size counts, with its sign: (-80, 30) gives 1 + 80/1000 = 1.08, and
    // (0, 60) gives 0.94.
    for (const Case c : {Case{{0, -60}, 1.06}, Case{{0, 60}, 0.94}, Case{{-80, 30}, 1.08},
                         Case{{10, -50}, 1.05}, Case{{0, 0}, 1.0}})
        EXPECT_NEAR(imageViewWheelZoomFactor(c.scrollPixels), c.factor, 1e-12)
            << c.scrollPixels.x() << "," << c.scrollPixels.y();
}

TEST(ImageViewPlacement, TheShiftMeansTheSameInABoxOfAnotherSize) {
    const ImageViewGeometry small({400, 300}, {800, 600});
    const ImageViewPlacement zoomed = small.zoomedAbout({}, 2, {0, 0}, kImageViewRestingScales);
    EXPECT_EQ(small.pictureRect(zoomed).topLeft(), QPointF(0, 0))
        << "the top left corner stayed under the point";
    const ImageViewGeometry large({800, 600}, {800, 600});
    // The placement made in the small box is reused as it is, passed just through bounded(), and
    // must still put the picture's corner at the origin.
    EXPECT_EQ(large.pictureRect(large.bounded(zoomed)).topLeft(), QPointF(0, 0));
}

}  // namespace
}  // namespace sk
