/*
 * Checks the two steps that turn a wheel event into a scroll. A table of rows hands routeWheel a
 * bare delta and a shift flag and compares the axis and amount it picks, so routing is tested
 * without building events. Two plain tests then build QWheelEvent objects and check the pixel
 * delta wheelPixelDelta gets from them.
 */
#include "ui/widgets/scroll/wheel_input.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace sk {
namespace wheel_input_test {
namespace {

struct RouteCase {
    const char* name;
    QPointF delta;
    bool shift;
    WheelRoute expected;
};
// GoogleTest finds this by argument-dependent lookup, so a failing row is shown by its name.
void PrintTo(const RouteCase& row, std::ostream* out) { *out << row.name; }

class RouteWheelTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteWheelTest, SendsTheDeltaToItsAxis) {
    const RouteCase& c = GetParam();
    EXPECT_EQ(routeWheel(c.delta, c.shift), c.expected);
}

// A tie such as {20, 20} goes vertical. Under shift the amount is x unless x is noise: {-30, 5}
// gives -30, but {0.005, 40} gives 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteWheelTest,
    ::testing::Values(
        RouteCase{"NoiseOnBothAxesIsIgnored", {0.005, 0.004}, false, {}},
        RouteCase{"NoiseWithShiftIsIgnored", {0.005, 0.004}, true, {}},
        RouteCase{
            "SidewaysJitterKeepsAVerticalScrollVertical", {0.005, 40}, false, {WheelAxis::vertical, 40}},
        RouteCase{"PlainWheelScrollsVertically", {0, -60}, false, {WheelAxis::vertical, -60}},
        RouteCase{"DominantSidewaysTiltScrollsHorizontally", {30, 5}, false, {WheelAxis::horizontal, 30}},
        RouteCase{"ShiftTurnsAPlainWheelSideways", {0, 60}, true, {WheelAxis::horizontal, 60}},
        RouteCase{"ShiftWithJitterUsesTheWheelNotTheJitter", {0.005, 40}, true, {WheelAxis::horizontal, 40}},
        RouteCase{"ShiftWithATiltUsesTheTilt", {-30, 5}, true, {WheelAxis::horizontal, -30}},
        RouteCase{"EqualComponentsScrollVertically", {20, 20}, false, {WheelAxis::vertical, 20}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WheelPixelDeltaTest, OneNotchForwardScrollsTowardsTheStart) {
    QWheelEvent notch({5, 5}, {5, 5}, {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const double lines = QApplication::wheelScrollLines();
    // With 3 lines a notch this is -60: turning forward lowers the scroll offset.
    EXPECT_DOUBLE_EQ(wheelPixelDelta(notch).y(), -lines * 20.0);
    EXPECT_DOUBLE_EQ(wheelPixelDelta(notch).x(), 0.0);
}

TEST(WheelPixelDeltaTest, PixelDeltasWinOverAngles) {
    QWheelEvent precise({5, 5}, {5, 5}, {-3, 7}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                        false);
    // The pixel delta is only negated; the angle would have given x = 0.
    EXPECT_EQ(wheelPixelDelta(precise), QPointF(3, -7));
}

}  // namespace
}  // namespace wheel_input_test
}  // namespace sk
