/*
 * Checks wheel routing for an area that scrolls both ways. The scroller is attached to an ordinary
 * QScrollArea and runs one glide for each scroll bar; a plain notch goes to the vertical one, and
 * Shift turns it sideways. Unlike the nested views, it keeps the wheel even at an edge it never
 * scrolled to, and shows a stretch there instead.
 */
#include "ui/widgets/scroll/app_silky_two_dimensional_scroll.h"

#include "ui/widgets/manual_animation.h"
#include "ui/widgets/wheel_events.h"

#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace sk {
namespace app_silky_two_dimensional_scroll_test {
namespace {

class TwoDimensionalScrollTest : public ::testing::Test {
protected:
    // The scroller is already attached when this body runs, so the table and its scroll ranges
    // arrive afterwards, and the tests rely on those later ranges being used.
    TwoDimensionalScrollTest() {
        auto* table = new QWidget;
        table->setFixedSize(3000, 3000);
        area.setWidget(table);
        area.resize(300, 300);
        area.show();
    }

    QScrollBar* hbar() { return area.horizontalScrollBar(); }
    QScrollBar* vbar() { return area.verticalScrollBar(); }

    test::ManualAnimation animation;
    QScrollArea area;
    // Must stay last: it takes the address of area and the seams of animation, and is destroyed
    // before both.
    AppSilkyTwoDimensionalScroll scroll{&area, animation.seams()};
};

TEST_F(TwoDimensionalScrollTest, PlainWheelScrollsDown) {
    EXPECT_TRUE(test::sendWheel(area.viewport(), {0, -120}));
    // The target is set at once, before any time passes, so no advance is needed here.
    EXPECT_DOUBLE_EQ(scroll.vertical().target(), test::notchPixels() * 1.05);
    EXPECT_DOUBLE_EQ(scroll.horizontal().target(), 0.0);
}

TEST_F(TwoDimensionalScrollTest, ShiftWithAPlainWheelScrollsSideways) {
    // The angle is still vertical; the modifier alone sends it to the horizontal bar.
    test::sendWheel(area.viewport(), {0, -120}, Qt::ShiftModifier);
    animation.advanceMilliseconds(700);
    EXPECT_EQ(hbar()->value(), int(std::lround(test::notchPixels() * 1.05)));
    EXPECT_EQ(vbar()->value(), 0);
}

TEST_F(TwoDimensionalScrollTest, SidewaysJitterDoesNotTakeAVerticalScroll) {
    test::sendWheel(area.viewport(), {-1, -120});
    animation.advanceMilliseconds(700);
    EXPECT_EQ(vbar()->value(), int(std::lround(test::notchPixels() * 1.05)));
    EXPECT_EQ(hbar()->value(), 0);
}

TEST_F(TwoDimensionalScrollTest, ClaimsTheWheelEvenAtAnEdge) {
    EXPECT_TRUE(test::sendWheel(area.viewport(), {0, 120}));
    // The view is at the top already, so there is nowhere to glide although the event is taken.
    EXPECT_FALSE(scroll.vertical().isAnimating());
}

TEST_F(TwoDimensionalScrollTest, TheTableStretchesAtAnEdgeInsteadOfPassingTheWheelOn) {
    ASSERT_NE(scroll.stretch(), nullptr);
    test::sendWheel(area.viewport(), {120, 0});  // sideways towards the start, already there
    EXPECT_LT(scroll.stretch()->amount(Qt::Horizontal), 0);
    EXPECT_EQ(scroll.stretch()->amount(Qt::Vertical), 0);
    // Sent without time passing, so both axes are pulled one after the other and each needs its
    // own amount.
    test::sendWheel(area.viewport(), {0, 120});
    EXPECT_LT(scroll.stretch()->amount(Qt::Vertical), 0);
}

TEST_F(TwoDimensionalScrollTest, TrackpadScrollsAreNotRouted) {
    QPointingDevice pad("pad", 78, QInputDevice::DeviceType::TouchPad, QPointingDevice::PointerType::Finger,
                        QInputDevice::Capability::Scroll, 2, 0);
    // Shift would send a wheel notch sideways, so both axes are checked for the trackpad.
    test::sendWheel(area.viewport(), {0, -120}, Qt::ShiftModifier, &pad);
    EXPECT_FALSE(scroll.horizontal().isAnimating());
    EXPECT_FALSE(scroll.vertical().isAnimating());
}

}  // namespace
}  // namespace app_silky_two_dimensional_scroll_test
}  // namespace sk
