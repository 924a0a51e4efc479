/*
 * Sends pinches, wheel steps, clicks, drags and keys to the image view and checks where the
 * picture ends up, as a scale and a rectangle in view coordinates. Time comes from a manual
 * animation, so nothing glides or settles until a test advances it; settle() moves it on by a full
 * second. Decoding runs apart from showBytes, which is why finishDecoding has to come before any
 * check of the picture. A fresh fixture for each test starts at scale 1 with the picture filling
 * the view.
 */
#include "ui/dialogs/zoomable_image_view.h"

#include "ui/dialogs/picture_fixtures.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/wheel_events.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace sk {
namespace zoomable_image_view_test {
namespace {

// A 400 by 300 view showing a picture of the same shape, so that at scale 1 it fills the box.
class ZoomableImageViewTest : public ::testing::Test {
protected:
    ZoomableImageViewTest() : view(memory, animation.seams()) {
        view.resize(400, 300);
        view.showBytes(test::sunsetPng(800, 600));
        EXPECT_TRUE(test::finishDecoding(view));
    }

    void gesture(Qt::NativeGestureType type, double value = 0, QPointF at = {200, 150}) {
        // For a zoom gesture Qt's value is the change in scale: 0.25 asks for 1.25 times the
        // present size.
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                  view.mapToGlobal(at), value, {});
        QCoreApplication::sendEvent(&view, &event);
    }
    void wheel(QPoint angle, QPointF at) {
        QWheelEvent event(at, view.mapToGlobal(at), {}, angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &event);
    }
    // Where a point of the view lies on the picture, as shares of the picture's width and height.
    QPointF onPicture(QPointF point) const {
        // Dividing by the shown size makes the answer independent of the zoom. In the 400 by 300
        // start position the point (300, 100) gives 0.75 and one third.
        const QRectF shown = view.pictureRect();
        return {(point.x() - shown.left()) / shown.width(), (point.y() - shown.top()) / shown.height()};
    }
    void settle() { animation.advanceMilliseconds(1000); }

    // The view is built from the two members above it, so it must stay declared after them; it is
    // then also destroyed before them.
    test::ManualAnimation animation;
    ImageViewMemory memory;
    ZoomableImageView view;
};

TEST_F(ZoomableImageViewTest, ThePictureIsFittedAndCentredAtFirst) {
    EXPECT_TRUE(view.hasPicture());
    EXPECT_EQ(view.pictureRect(), QRectF(0, 0, 400, 300));
    // The height still limits the picture to 400 by 300, and the spare 100 px of width are split
    // into 50 on either side.
    view.resize(500, 300);
    EXPECT_EQ(view.pictureRect(), QRectF(50, 0, 400, 300));
}

TEST_F(ZoomableImageViewTest, APinchStaysWithinItsLimitsWhileItRunsAndSettlesIntoTheRestingOnes) {
    struct Case {
        double pinchedTo;
        double whilePinching;
        double atRest;
    };
    // While the fingers move, the scale is held between 0.8 and 5; after the release it settles
    // between 0.9 and 4. The pinch to 2 lies within both ranges and stays put.
    for (const Case c : {Case{6, 5, 4}, Case{0.5, 0.8, 0.9}, Case{2, 2, 2}}) {
        view.resetZoom();
        settle();
        gesture(Qt::BeginNativeGesture);
        // Two equal steps multiply up to the target: for 2, each adds about 0.414, and 1.414 times
        // 1.414 is 2.
        gesture(Qt::ZoomNativeGesture, std::sqrt(c.pinchedTo) - 1);
        gesture(Qt::ZoomNativeGesture, std::sqrt(c.pinchedTo) - 1);
        EXPECT_NEAR(view.placement().scale, c.whilePinching, 1e-9) << c.pinchedTo;
        settle();
        EXPECT_NEAR(view.placement().scale, c.whilePinching, 1e-9) << "nothing moves before the pinch ends";
        gesture(Qt::EndNativeGesture);
        settle();
        EXPECT_NEAR(view.placement().scale, c.atRest, 1e-9) << c.pinchedTo;
    }
}

TEST_F(ZoomableImageViewTest, AWheelStepZoomsAboutThePointer) {
    const QPointF pointer(300, 100);
    const QPointF underPointer = onPicture(pointer);
    wheel({0, 120}, pointer);
    settle();
    EXPECT_NEAR(view.placement().scale, 1 + test::notchPixels() / 1000, 1e-9) << "scrolling up zooms in";
    EXPECT_NEAR(onPicture(pointer).x(), underPointer.x(), 1e-9);
    EXPECT_NEAR(onPicture(pointer).y(), underPointer.y(), 1e-9);

    // Two steps down outweigh the single step up before them.
    wheel({0, -120}, pointer);
    wheel({0, -120}, pointer);
    EXPECT_LT(view.placement().scale, 1) << "scrolling down zooms out";
}

TEST_F(ZoomableImageViewTest, ADoubleClickGoesBackToTheWholePictureInTheMiddle) {
    // Zooming about a corner also shifts the picture off centre, so the double click has both a
    // scale and an offset to undo.
    wheel({0, 600}, {50, 50});
    settle();
    ASSERT_GT(view.placement().scale, 1.2);
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    settle();
    EXPECT_EQ(view.placement(), ImageViewPlacement{});
}

TEST_F(ZoomableImageViewTest, DraggingPansAndAFastReleaseGlidesFurther) {
    for (int step = 0; step < 3; ++step) view.zoomIn();
    settle();
    // Each step multiplies by 1.25, and 1.25 cubed is 1.953125. The picture is then about 781 px
    // wide in a 400 px view, which leaves room to pan.
    ASSERT_NEAR(view.placement().scale, 1.953125, 1e-9);
    const double left = view.pictureRect().left();

    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    animation.advanceMilliseconds(20);
    QTest::mouseMove(&view, QPoint(210, 150));
    animation.advanceMilliseconds(200);
    QTest::mouseMove(&view, QPoint(220, 150));
    // The pause before the release lets the speed die away, so the picture keeps just the 20 px it
    // was dragged.
    animation.advanceMilliseconds(100);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(220, 150));
    settle();
    EXPECT_NEAR(view.pictureRect().left(), left + 20, 1e-9) << "a slow drag stops where it was let go";

    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(220, 150));
    // 10 px in every 20 ms is 500 px/s. The drag adds 20 px to the earlier 20, and the glide of
    // 100 px makes 140 in all.
    animation.advanceMilliseconds(20);
    QTest::mouseMove(&view, QPoint(230, 150));
    animation.advanceMilliseconds(20);
    QTest::mouseMove(&view, QPoint(240, 150));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(240, 150));
    EXPECT_NEAR(view.pictureRect().left(), left + 40, 1e-9);
    settle();
    EXPECT_NEAR(view.pictureRect().left(), left + 140, 1e-9) << "500 px/s glides 100 px further";
}

TEST_F(ZoomableImageViewTest, APanStopsAtThePicturesEdges) {
    view.zoomIn();
    settle();
    // At 1.25 the picture measures 500 by 375. Moving it right must stop when its left edge
    // reaches the view's, that is at 0, however often the key is pressed.
    for (int step = 0; step < 10; ++step) QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_NEAR(view.pictureRect().left(), 0, 1e-9);
    for (int step = 0; step < 10; ++step) QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_NEAR(view.pictureRect().top(), 0, 1e-9);
    view.zoomOut();
    view.zoomOut();
    settle();
    EXPECT_NEAR(view.placement().scale, 0.9, 1e-9) << "the keyboard zooms out no further than 0.9";
    EXPECT_EQ(view.pictureRect().center(), QRectF(view.rect()).center()) << "a smaller picture is centred";
}

TEST_F(ZoomableImageViewTest, APictureThatCannotBeDecodedLeavesTheBoxEmpty) {
    view.showBytes("not a picture");
    ASSERT_TRUE(test::finishDecoding(view));
    EXPECT_FALSE(view.hasPicture());
    // Without a picture the wheel has nothing to zoom, so the placement must stay at its default.
    wheel({0, 120}, {10, 10});
    EXPECT_EQ(view.placement(), ImageViewPlacement{});
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(200, 150), QColor(Qt::black));
}

}  // namespace
}  // namespace zoomable_image_view_test
}  // namespace sk
