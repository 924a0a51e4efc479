/*
 * Checks the image box in two steps: fittedImageRect as plain geometry, then boxes laid out and
 * painted on white, so that single pixels can tell the image, the background and the empty page
 * apart.
 */
#include "application/export/pdf/image_box_element.h"

#include "pdf_test_support.h"

#include <gtest/gtest.h>

namespace sk::pdf {
namespace image_box_element_test {
namespace {

using test::paintedOnWhite;
using test::testContext;

TEST(ImageBoxElementTest, ContainFitsTheWholeImageCentredAndFillStretchesIt) {
    struct Case {
        QSizeF image;
        ImageFit fit;
        QRectF expected;
    };
    const QRectF area(10, 20, 56, 56);
    // 200 x 100 in the 56 pt square scales by 0.28 to 56 x 28, which leaves 14 above it, hence y =
    // 34. A 30 x 30 image is enlarged, and one without size gets the whole area.
    const Case cases[] = {
        {{200, 100}, ImageFit::contain, {10, 34, 56, 28}},
        {{100, 400}, ImageFit::contain, {10 + 21, 20, 14, 56}},
        {{30, 30}, ImageFit::contain, area},
        {{200, 100}, ImageFit::fill, area},
        {{0, 0}, ImageFit::contain, area},
    };
    for (const Case& c : cases) EXPECT_EQ(fittedImageRect(c.image, area, c.fit), c.expected);
}

TEST(ImageBoxElementTest, TheBoxKeepsItsSizeAndShowsTheImageOnItsBackground) {
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(QColor(0, 128, 0));
    // The width range ends at 10, narrower than the box, yet the box stays 60 wide. The picture
    // grows by 1.5 to 60 x 30 and covers y 15 to 45, so y = 30 hits it and y = 5 hits the
    // background.
    const LayoutPtr layout = imageBox(picture, {60, 60}, {.background = QColor(0, 0, 255)})
                                 ->layout(testContext(), WidthRange::upTo(10));
    EXPECT_EQ(layout->size(), QSizeF(60, 60));
    const QImage painted = paintedOnWhite(layout, {60, 60});
    EXPECT_EQ(painted.pixelColor(30, 30), QColor(0, 128, 0));
    EXPECT_EQ(painted.pixelColor(30, 5), QColor(0, 0, 255));
}

TEST(ImageBoxElementTest, ANullImageLeavesTheBoxEmpty) {
    const LayoutPtr layout = imageBox(QImage(), {20, 20})->layout(testContext(), WidthRange::upTo(100));
    EXPECT_EQ(paintedOnWhite(layout, {20, 20}).pixelColor(10, 10), QColor(Qt::white));
}

}  // namespace
}  // namespace image_box_element_test
}  // namespace sk::pdf
