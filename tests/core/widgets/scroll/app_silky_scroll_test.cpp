/*
 * Sends wheel events to a smooth scroll view nested in another and moves a hand-driven animation
 * clock to see which of the two scrolls, and how far. Both views share that clock, so settle()
 * finishes the motion of either without waiting in real time.
 */
#include "core/widgets/scroll/app_silky_scroll.h"

#include "core/widgets/manual_animation.h"
#include "core/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "core/widgets/wheel_events.h"

#include <QPointingDevice>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace {

QWidget* tallBlock(int height) {
    auto* block = new QWidget;
    block->setFixedHeight(height);
    return block;
}

// An outer page with a short inner view nested in it, both smooth.
class NestedScrollTest : public ::testing::Test {
protected:
    // The inner view shows 100 pixels of a 400 pixel block and the outer one 300 of more than
    // 2000, so both have room to scroll. Showing the outer view lays out the page, which gives the
    // scroll bars their ranges.
    NestedScrollTest() {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        inner = new AppSilkySingleChildScrollView(tallBlock(400), {}, nullptr, animation.seams());
        inner->setFixedHeight(100);
        layout->addWidget(inner);
        layout->addWidget(tallBlock(2000));
        outer = new AppSilkySingleChildScrollView(page, {}, nullptr, animation.seams());
        outer->resize(300, 300);
        outer->show();
    }
    // Runs before the members are destroyed, so the views go while the animation whose seams they
    // were given still exists.
    ~NestedScrollTest() override { delete outer; }

    QScrollBar* innerBar() { return inner->verticalScrollBar(); }
    QScrollBar* outerBar() { return outer->verticalScrollBar(); }
    void wheelDownOverInner() { test::sendWheel(inner->viewport(), {0, -120}); }
    // 700 ms is chosen to outlast the 650 ms edge lock as well.
    void settle() { animation.advanceMilliseconds(700); }

    test::ManualAnimation animation;
    AppSilkySingleChildScrollView* outer;
    AppSilkySingleChildScrollView* inner;
};

TEST_F(NestedScrollTest, InnerViewFindsTheEnclosingSmoothView) {
    EXPECT_EQ(inner->scroller().enclosing(), &outer->scroller());
    EXPECT_EQ(outer->scroller().enclosing(), nullptr);
}

TEST_F(NestedScrollTest, WheelScrollsTheViewUnderThePointerSmoothly) {
    ASSERT_GT(innerBar()->maximum(), 0);
    wheelDownOverInner();
    // Still 0 right after the event: the wheel starts an animation instead of making the view
    // jump.
    EXPECT_EQ(innerBar()->value(), 0);
    settle();
    EXPECT_EQ(innerBar()->value(),
              int(std::lround(std::min(test::notchPixels() * 1.05, 1.0 * innerBar()->maximum()))));
    EXPECT_EQ(outerBar()->value(), 0);
}

TEST_F(NestedScrollTest, EdgeKeepsTheWheelForTheLockTimeThenPassesItOut) {
    for (int i = 0; i < 10; ++i) wheelDownOverInner();
    settle();
    ASSERT_EQ(innerBar()->value(), innerBar()->maximum());

    // This notch is swallowed, not postponed: the outer view has not moved even 700 ms later, and
    // it takes a fresh notch to scroll it.
    wheelDownOverInner();
    settle();
    EXPECT_EQ(outerBar()->value(), 0);  // still inside the 650 ms lock

    wheelDownOverInner();
    settle();
    EXPECT_GT(outerBar()->value(), 0);
}

// The scroll amount equals that of a wheel notch, so the device type alone makes the difference.
TEST_F(NestedScrollTest, TrackpadScrollsAreLeftToTheView) {
    QPointingDevice pad("pad", 77, QInputDevice::DeviceType::TouchPad, QPointingDevice::PointerType::Finger,
                        QInputDevice::Capability::Scroll, 2, 0);
    test::sendWheel(inner->viewport(), {0, -120}, Qt::NoModifier, &pad);
    EXPECT_FALSE(inner->scroller().vertical().isAnimating());
}

TEST_F(NestedScrollTest, SidewaysWheelIsLeftToTheView) {
    // The event also has a small downward part of 8, which must not start a vertical animation
    // when the sideways part is larger.
    test::sendWheel(inner->viewport(), {-120, -8});
    EXPECT_FALSE(inner->scroller().vertical().isAnimating());
}

}  // namespace
}  // namespace sk
