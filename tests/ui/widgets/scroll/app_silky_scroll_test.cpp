/*
 * Checks how smooth wheel scrolling behaves when one view is nested in another, and how a view
 * stretches at its edge. A wheel event is sent to the inner viewport; the inner scroller glides,
 * holds the wheel for a while at an edge it has reached, or passes it to the enclosing scroller.
 * Both views share one manual animation, so glide, edge lock and spring-back run on the same
 * clock. The last test measures the stretch in drawn pixels.
 */
#include "ui/widgets/scroll/app_silky_scroll.h"

#include "ui/widgets/manual_animation.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "ui/widgets/wheel_events.h"

#include <QImage>
#include <QPalette>
#include <QPointingDevice>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace app_silky_scroll_test {
namespace {

QWidget* tallBlock(int height) {
    auto* block = new QWidget;
    block->setFixedHeight(height);
    return block;
}

// An outer page with a short inner view nested in it, both smooth.
class NestedScrollTest : public ::testing::Test {
protected:
    // The inner view shows 100 of its 400 pixels, so a few notches reach its end, while the 2000
    // pixel block leaves the outer view ample room to scroll.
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
    // Deletes both views, since inner sits in the page that outer holds. It runs before the
    // members are destroyed, so the animation is still there while the views go.
    ~NestedScrollTest() override { delete outer; }

    QScrollBar* innerBar() { return inner->verticalScrollBar(); }
    QScrollBar* outerBar() { return outer->verticalScrollBar(); }
    void wheelDownOverInner() { test::sendWheel(inner->viewport(), {0, -120}); }
    // 700 ms is the length of a whole glide, and longer than the 650 ms edge lock.
    void settle() { animation.advanceMilliseconds(700); }

    test::ManualAnimation animation;
    AppSilkySingleChildScrollView* outer;
    AppSilkySingleChildScrollView* inner;
};

TEST_F(NestedScrollTest, InnerViewFindsTheEnclosingSmoothView) {
    // The link leads outwards only to the next smooth view, and the outermost has none; this is
    // the path an unwanted wheel takes.
    EXPECT_EQ(inner->scroller().enclosing(), &outer->scroller());
    EXPECT_EQ(outer->scroller().enclosing(), nullptr);
}

TEST_F(NestedScrollTest, WheelScrollsTheViewUnderThePointerSmoothly) {
    ASSERT_GT(innerBar()->maximum(), 0);
    wheelDownOverInner();
    EXPECT_EQ(innerBar()->value(), 0);
    settle();
    EXPECT_EQ(innerBar()->value(),
              int(std::lround(std::min(test::notchPixels() * 1.05, 1.0 * innerBar()->maximum()))));
    EXPECT_EQ(outerBar()->value(), 0);
}

TEST_F(NestedScrollTest, EdgeKeepsTheWheelForTheLockTimeThenPassesItOut) {
    // All ten are sent without time passing, so they add up to one glide that is cut at the end of
    // the range.
    for (int i = 0; i < 10; ++i) wheelDownOverInner();
    settle();
    ASSERT_EQ(innerBar()->value(), innerBar()->maximum());

    wheelDownOverInner();
    settle();
    EXPECT_EQ(outerBar()->value(), 0);  // still inside the 650 ms lock

    // The edge was reached 700 ms ago by now, past the 650 ms lock, so this notch goes to the
    // outer view.
    wheelDownOverInner();
    settle();
    EXPECT_GT(outerBar()->value(), 0);
}

TEST_F(NestedScrollTest, TrackpadScrollsAreLeftToTheView) {
    // The device type is what sets this event apart: the angle is the same as for a wheel notch.
    QPointingDevice pad("pad", 77, QInputDevice::DeviceType::TouchPad, QPointingDevice::PointerType::Finger,
                        QInputDevice::Capability::Scroll, 2, 0);
    test::sendWheel(inner->viewport(), {0, -120}, Qt::NoModifier, &pad);
    EXPECT_FALSE(inner->scroller().vertical().isAnimating());
}

TEST_F(NestedScrollTest, SidewaysWheelIsLeftToTheView) {
    // The larger part decides the direction: 120 sideways against 8 down is a sideways scroll.
    test::sendWheel(inner->viewport(), {-120, -8});
    EXPECT_FALSE(inner->scroller().vertical().isAnimating());
}

TEST_F(NestedScrollTest, SidewaysJitterDoesNotTakeAVerticalScroll) {
    // One unit sideways against 120 down stays vertical, and the distance is that of a plain
    // notch.
    test::sendWheel(inner->viewport(), {-1, -120});
    settle();
    EXPECT_EQ(innerBar()->value(),
              int(std::lround(std::min(test::notchPixels() * 1.05, 1.0 * innerBar()->maximum()))));
}

TEST_F(NestedScrollTest, AnInnerViewStretchesAtItsEdgeWhileItKeepsTheWheel) {
    EdgeStretchEffect* stretch = inner->scroller().stretch();
    ASSERT_NE(stretch, nullptr);
    for (int i = 0; i < 10; ++i) wheelDownOverInner();
    // One millisecond short of the end of the glide; what the ten notches ask beyond the range
    // must not show as a stretch yet.
    animation.advanceMilliseconds(699);
    EXPECT_EQ(stretch->amount(Qt::Vertical), 0);  // not before the glide arrives
    animation.advanceMilliseconds(1);
    ASSERT_EQ(innerBar()->value(), innerBar()->maximum());
    EXPECT_GT(stretch->amount(Qt::Vertical), 0);
    animation.advanceMilliseconds(400);
    EXPECT_EQ(stretch->amount(Qt::Vertical), 0);
    // Once sprung back, the effect is switched off, so the view is drawn directly again.
    EXPECT_FALSE(stretch->isEnabled());

    // The spring-back took 400 ms since the edge was reached, less than 650, so the inner view
    // still owns the wheel and stretches at once.
    wheelDownOverInner();  // still inside the edge lock
    EXPECT_GT(stretch->amount(Qt::Vertical), 0);
    EXPECT_EQ(outer->scroller().stretch()->amount(Qt::Vertical), 0);
    EXPECT_EQ(outerBar()->value(), 0);
}

TEST_F(NestedScrollTest, TheOutermostViewStretchesAtItsEdgeAndSpringsBack) {
    EdgeStretchEffect* stretch = outer->scroller().stretch();
    // The inner view never glided to this edge, so it holds no lock and lets the notch out; outer
    // has no view to pass it to and stretches. Negative means towards the start.
    test::sendWheel(inner->viewport(), {0, 120});  // up, with both views at the top
    EXPECT_LT(stretch->amount(Qt::Vertical), 0);
    EXPECT_TRUE(stretch->isEnabled());
    EXPECT_EQ(inner->scroller().stretch()->amount(Qt::Vertical), 0);
    animation.advanceMilliseconds(400);
    EXPECT_EQ(stretch->amount(Qt::Vertical), 0);
    EXPECT_FALSE(stretch->isEnabled());
}

// The first row from the top where the view shows the dark stripe of its content. The view is
// grabbed whole: a widget's own effect applies only where its parent draws it.
int stripeRow(QWidget* view) {
    const QImage image = view->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        if (qGray(image.pixel(image.width() / 2, y)) < 64) return y;
    // No dark row found; as -1 is not a valid row, the comparisons in the test fail.
    return -1;
}

TEST(EdgeStretchDrawingTest, TheContentIsDrawnStretchedAwayFromTheEdge) {
    test::ManualAnimation animation;
    auto* content = new QWidget;
    content->setFixedHeight(1000);
    content->setAutoFillBackground(true);
    content->setPalette(QPalette(Qt::white));
    auto* stripe = new QWidget(content);
    stripe->setAutoFillBackground(true);
    stripe->setPalette(QPalette(Qt::black));
    // Much wider than the view, so the stripe crosses the middle column that stripeRow() reads.
    stripe->setGeometry(0, 100, 2000, 10);
    AppSilkySingleChildScrollView view(content, {}, nullptr, animation.seams());
    view.resize(200, 300);
    view.show();
    ASSERT_EQ(stripeRow(&view), 100);

    test::sendWheel(view.viewport(), {0, 120});
    // The amount is negative at the top edge, so the sign is turned to get a growth factor.
    const double amount = -view.scroller().stretch()->amount(Qt::Vertical);
    // The top edge stays fixed and distances from it grow: an amount of 0.05 would move the stripe
    // from row 100 to 105. One pixel of tolerance covers rounding in the drawing.
    EXPECT_NEAR(stripeRow(&view), 100 * (1 + amount), 1.0);
    animation.advanceMilliseconds(400);
    EXPECT_EQ(stripeRow(&view), 100);
}

}  // namespace
}  // namespace app_silky_scroll_test
}  // namespace sk
