/*
 * Checks how padding sizes itself around its child, what width it passes down and where the child
 * is painted. Insets run left, top, right, bottom and may be negative, in which case the padding
 * is smaller than its child.
 */
#include "application/export/pdf/padding_element.h"

#include "application/export/pdf/box_element.h"
#include "application/export/pdf/text_element.h"
#include "pdf_test_support.h"

#include <gtest/gtest.h>

namespace sk::pdf {
namespace padding_element_test {
namespace {

using test::testContext;

const QColor kRed(255, 0, 0);

Element block(qreal width, qreal height) { return box({.width = width, .height = height, .fill = kRed}); }

TEST(PaddingElementTest, InsetsChangeTheSizeByTheirSumAndNeverBelowZero) {
    struct Case {
        Insets insets;
        QSizeF expected;
    };
    // 40 x 20 with 8 all round gives 56 x 36. Two insets of -15 would leave 20 - 30 = -10, which
    // stops at 0.
    const Case cases[] = {
        {Insets::all(8), {56, 36}},
        {{0, 0, 0, 4}, {40, 24}},
        {{0, -5.5, 0, -5.5}, {40, 9}},  // the one-line field's padding at the default height
        {{-10, 0, -10, 0}, {20, 20}},
        {{0, -15, 0, -15}, {40, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(padding(c.insets, block(40, 20))->layout(testContext(), WidthRange::upTo(500))->size(), c.expected);
    }
}

TEST(PaddingElementTest, TheChildGetsTheRangeLessTheSideInsets) {
    // The child is given 100 - 16 = 84 here and 100 + 12 = 112 below, so both paddings come out
    // 100 wide once the insets are added back.
    const LayoutPtr stretched = padding(Insets::all(8), text(QStringLiteral("x")))->layout(testContext(), WidthRange::exactly(100));
    EXPECT_DOUBLE_EQ(stretched->size().width(), 100);
    const LayoutPtr widened =
        padding({-6, 0, -6, 0}, text(QStringLiteral("x")))->layout(testContext(), WidthRange::exactly(100));
    EXPECT_DOUBLE_EQ(widened->size().width(), 100);
}

TEST(PaddingElementTest, ANegativeInsetLetsTheChildReachBeyondThePadding) {
    // 10 pt up from a padding placed 20 pt down.
    const LayoutPtr layout = padding({0, -10, 0, 0}, block(20, 20))->layout(testContext(), WidthRange::upTo(100));
    QImage image(40, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read. The child covers y 10 to
        // 30, though the padding itself is 10 tall from y = 20, so y = 12 is red and y = 35 is
        // not.
        QPainter painter(&image);
        layout->paint(painter, QPointF(0, 20));
    }
    EXPECT_EQ(image.pixelColor(5, 12), kRed);
    EXPECT_EQ(image.pixelColor(5, 35), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(layout->size().height(), 10);
}

}  // namespace
}  // namespace padding_element_test
}  // namespace sk::pdf
