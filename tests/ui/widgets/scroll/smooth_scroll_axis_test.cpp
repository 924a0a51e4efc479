/*
 * Checks the glide of a single scroll bar. scrollBy() multiplies the delta by 1.05, adds it to a
 * target kept inside the bar's range, and returns whether the axis takes the scroll; the bar then
 * follows the easing curve for 700 ms of manual time. An edge reached by a glide is held for 650
 * ms, and a value set from outside ends the glide.
 */
#include "ui/widgets/scroll/smooth_scroll_axis.h"

#include "ui/widgets/manual_animation.h"

#include <QEasingCurve>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace sk {
namespace smooth_scroll_axis_test {
namespace {

class SmoothScrollAxisTest : public ::testing::Test {
protected:
    SmoothScrollAxisTest() { bar.setRange(0, 1000); }

    test::ManualAnimation animation;
    QScrollBar bar{Qt::Vertical};
    SmoothScrollAxis axis{&bar, animation.seams()};
};

TEST_F(SmoothScrollAxisTest, GlidesToTheScaledTargetAlongTheEasingCurve) {
    ASSERT_TRUE(axis.scrollBy(100));
    EXPECT_DOUBLE_EQ(axis.target(), 105.0);
    EXPECT_EQ(bar.value(), 0);

    animation.advanceMilliseconds(350);
    // OutQuart at half time is 1 - 0.5^4 = 0.9375, so the bar stands at 98 of 105.
    const double expected = 105.0 * QEasingCurve(QEasingCurve::OutQuart).valueForProgress(0.5);
    EXPECT_EQ(bar.value(), int(std::lround(expected)));
    EXPECT_TRUE(axis.isAnimating());

    animation.advanceMilliseconds(350);
    EXPECT_EQ(bar.value(), 105);
    EXPECT_FALSE(axis.isAnimating());
}

TEST_F(SmoothScrollAxisTest, DeltasInOneDirectionAddUp) {
    axis.scrollBy(100);
    animation.advanceMilliseconds(100);
    axis.scrollBy(100);
    // The second delta adds to the target, 105 + 105, not to where the bar stands after 100 ms.
    EXPECT_DOUBLE_EQ(axis.target(), 210.0);
    animation.advanceMilliseconds(700);
    EXPECT_EQ(bar.value(), 210);
}

TEST_F(SmoothScrollAxisTest, TurningBackStartsFromWhereTheViewIs) {
    axis.scrollBy(400);
    animation.advanceMilliseconds(100);
    const int reached = bar.value();
    ASSERT_GT(reached, 0);
    axis.scrollBy(-100);
    // Counted from the bar, not from the old target of 420, which would give 315. The tolerance
    // covers the bar's rounding to whole pixels.
    EXPECT_NEAR(axis.target(), reached - 105.0, 0.5);
}

TEST_F(SmoothScrollAxisTest, TargetStaysInsideTheRange) {
    axis.scrollBy(5000);
    EXPECT_DOUBLE_EQ(axis.target(), 1000.0);
    animation.advanceMilliseconds(700);
    EXPECT_EQ(bar.value(), 1000);
}

TEST_F(SmoothScrollAxisTest, SmallDeltasAccumulateBelowAPixel) {
    for (int i = 0; i < 4; ++i) {
        axis.scrollBy(0.4);
        animation.advanceMilliseconds(700);
    }
    // The exact position has to be kept between glides: starting from the rounded bar, each 0.42
    // would round back to 0.
    EXPECT_EQ(bar.value(), 2);  // 4 x 0.42 = 1.68
}

TEST_F(SmoothScrollAxisTest, KeepsTheEdgeForTheLockTimeThenLetsGo) {
    axis.scrollBy(5000);
    animation.advanceMilliseconds(700);
    ASSERT_EQ(bar.value(), 1000);

    animation.advanceMilliseconds(649);
    EXPECT_TRUE(axis.scrollBy(50));
    animation.advanceMilliseconds(1);
    // The scroll taken at 649 ms did not renew the lock, which still ends 650 ms after the edge
    // was reached.
    EXPECT_FALSE(axis.scrollBy(50));
    EXPECT_TRUE(axis.scrollBy(-50));  // away from the edge is always ours
}

TEST_F(SmoothScrollAxisTest, AnUntouchedEdgeIsNotLocked) { EXPECT_FALSE(axis.scrollBy(-50)); }

TEST_F(SmoothScrollAxisTest, StopsWhenTheUserTakesTheBar) {
    axis.scrollBy(500);
    animation.advanceMilliseconds(100);
    // Stands for the user moving the bar in the middle of a glide.
    bar.setValue(20);
    EXPECT_FALSE(axis.isAnimating());
    animation.advanceMilliseconds(600);
    EXPECT_EQ(bar.value(), 20);
    axis.scrollBy(100);
    // The old target is forgotten: 20 + 105 = 125.
    EXPECT_DOUBLE_EQ(axis.target(), 125.0);
}

}  // namespace
}  // namespace smooth_scroll_axis_test
}  // namespace sk
