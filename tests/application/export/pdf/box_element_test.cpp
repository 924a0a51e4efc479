/*
 * Checks the box element in two ways: by the size its layout reports, and by the colour of single
 * pixels after painting it on white. Boxes are described by a style and an optional child, laid
 * out within a range of widths, and then drawn. Solid squares serve as children, so one pixel
 * inside and one outside are enough to tell where something was painted.
 */
#include "application/export/pdf/box_element.h"

#include "pdf_test_support.h"

#include <gtest/gtest.h>

namespace sk::pdf {
namespace box_element_test {
namespace {

using test::paintedOnWhite;
using test::testContext;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

Element square(qreal side, QColor fill) { return box({.width = side, .height = side, .fill = fill}); }

TEST(BoxElementTest, TheBoxTakesItsGivenSizeOrThatOfItsChild) {
    struct Case {
        const char* name;
        BoxStyle style;
        Element child;
        WidthRange range;
        QSizeF expected;
    };
    // An exact width wins even over the range: 300 stays 300 where 100 is offered. Without one,
    // the child decides, but the range's lower end still widens 10 to 80. Borders add to the
    // child's size on both sides, so 10 with borders of 2 gives 14.
    const Case cases[] = {
        {"exact size", {.width = 130, .height = 56}, square(10, kRed), WidthRange::upTo(500), {130, 56}},
        {"exact size beyond the range", {.width = 300}, nullptr, WidthRange::upTo(100), {300, 0}},
        {"the child's size", {}, square(10, kRed), WidthRange::upTo(500), {10, 10}},
        {"widened to the range", {}, square(10, kRed), {80, 500}, {80, 10}},
        {"at least the minimum height", {.minHeight = 96}, square(10, kRed), WidthRange::upTo(500), {10, 96}},
        {"a taller child passes the minimum", {.minHeight = 5}, square(10, kRed), WidthRange::upTo(500), {10, 10}},
        {"borders around the child",
         {.border = BoxBorder::all({2, kBlue})}, square(10, kRed), WidthRange::upTo(500), {14, 14}},
        {"an empty box", {}, nullptr, WidthRange::upTo(500), {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box(c.style, c.child)->layout(testContext(), c.range)->size(), c.expected) << c.name;
    }
}

TEST(BoxElementTest, AGapIsEmptySpaceOfItsHeight) {
    EXPECT_DOUBLE_EQ(gap(14)->layout(testContext(), WidthRange::upTo(500))->size().height(), 14);
}

TEST(BoxElementTest, TheChildSitsWhereTheAlignmentSays) {
    struct Case {
        Alignment align;
        QPoint inside;
        QPoint outside;
    };
    // In a box of 100 the square of 10 covers 0 to 10 by default, 45 to 55 when centred, and 90 to
    // 100 at the end or bottom. Each inside point lies in the middle of that span.
    const Case cases[] = {
        {{}, {5, 5}, {50, 50}},
        {Alignment::center(), {50, 50}, {5, 5}},
        {{HAlign::end, VAlign::bottom}, {95, 95}, {50, 50}},
        {{HAlign::start, VAlign::bottom}, {5, 95}, {95, 95}},
    };
    for (const Case& c : cases) {
        const LayoutPtr layout =
            box({.width = 100, .height = 100, .align = c.align}, square(10, kRed))->layout(testContext(), {});
        const QImage image = paintedOnWhite(layout, {100, 100});
        EXPECT_EQ(image.pixelColor(c.inside), kRed);
        EXPECT_EQ(image.pixelColor(c.outside), QColor(Qt::white));
    }
}

TEST(BoxElementTest, BordersAreDrawnInsideTheEdgeOverTheFill) {
    // The borders cover rows 0 to 3 and 37 to 40, which is why row 38 is red. With no left border,
    // column 1 shows the fill, and column 45 lies beyond the box.
    const BoxStyle style{.width = 40,
                         .height = 40,
                         .fill = kBlue,
                         .border = {.top = {3, kRed}, .bottom = {3, kRed}}};
    const QImage image = paintedOnWhite(box(style)->layout(testContext(), {}), {50, 50});
    EXPECT_EQ(image.pixelColor(20, 1), kRed);
    EXPECT_EQ(image.pixelColor(20, 38), kRed);
    EXPECT_EQ(image.pixelColor(1, 20), kBlue);
    EXPECT_EQ(image.pixelColor(45, 20), QColor(Qt::white));
}

TEST(BoxElementTest, AClippingBoxCutsItsChildAtItsEdge) {
    for (const bool clip : {false, true}) {
        // The child is three times as wide as its box. Without clipping it paints past the edge,
        // so the size of a box alone does not limit what is drawn; the image is 60 wide to show
        // that part.
        const LayoutPtr layout = box({.width = 20, .height = 20, .clip = clip}, square(60, kRed))->layout(testContext(), {});
        const QImage image = paintedOnWhite(layout, {60, 60});
        EXPECT_EQ(image.pixelColor(10, 10), kRed);
        EXPECT_EQ(image.pixelColor(40, 40), clip ? QColor(Qt::white) : kRed) << clip;
    }
}

}  // namespace
}  // namespace box_element_test
}  // namespace sk::pdf
