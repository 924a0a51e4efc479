/*
 * Lays out rows with groupLayoutOf and checks the numbers of the result, without painting. Each
 * test builds a row from boxes of known size and flexible children, gives it a greatest width, and
 * reads the children's widths and offsets through widthsOf and xsOf, which keep the order of the
 * layout's children.
 */
#include "application/export/pdf/row_element.h"

#include "pdf_test_support.h"

#include <gtest/gtest.h>

namespace sk::pdf {
namespace row_element_test {
namespace {

using test::fixedBox;
using test::groupLayoutOf;
using test::testContext;

std::vector<qreal> widthsOf(const GroupLayout& layout) {
    std::vector<qreal> widths;
    for (const PlacedLayout& child : layout.children()) widths.push_back(child.layout->size().width());
    return widths;
}

std::vector<qreal> xsOf(const GroupLayout& layout) {
    std::vector<qreal> xs;
    for (const PlacedLayout& child : layout.children()) xs.push_back(child.offset.x());
    return xs;
}

TEST(RowElementTest, FlexibleChildrenShareTheWidthLeftByWeight) {
    // Three header blocks 12 pt apart take 3 : 5 : 3 of the content width less 24 pt.
    const auto layout = groupLayoutOf(row({flex(3, nullptr), flex(5, nullptr), flex(3, nullptr)}, {.spacing = 12}),
                                WidthRange::upTo(515.28));
    // The weights 3 + 5 + 3 make 11 shares of 515.28 - 24 = 491.28, about 44.66 pt each, so the
    // children are about 133.99, 223.31 and 133.99 wide. They have no content, so the widths come
    // from the weights alone.
    const qreal unit = (515.28 - 24) / 11;
    const std::vector<qreal> widths = widthsOf(*layout);
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_NEAR(widths[0], 3 * unit, 1e-9);
    EXPECT_NEAR(widths[1], 5 * unit, 1e-9);
    EXPECT_NEAR(widths[2], 3 * unit, 1e-9);
    // Before the third child lie 3 + 5 shares and two gaps of 12.
    EXPECT_NEAR(xsOf(*layout)[2], 8 * unit + 24, 1e-9);
    EXPECT_DOUBLE_EQ(layout->size().width(), 515.28);
}

TEST(RowElementTest, FixedChildrenKeepTheirWidthAndAFlexibleOneFillsTheRest) {
    const auto layout = groupLayoutOf(row({fixedBox(130, 10), fixedBox(0, 0), flex(1, box({.height = 30}))}, {.spacing = 6}),
                                WidthRange::upTo(400));
    // The box of no width still has a gap on each side, so two gaps of 6 are taken off and the
    // flexible child gets 258. Its height of 30 is the greatest and sets the height of the row.
    EXPECT_EQ(widthsOf(*layout), (std::vector<qreal>{130, 0, 400 - 130 - 12}));
    EXPECT_EQ(layout->size(), QSizeF(400, 30));
}

TEST(RowElementTest, ARowOfFixedChildrenIsAsWideAsThey) {
    const auto layout = groupLayoutOf(row({fixedBox(30, 10), fixedBox(50, 20)}, {.spacing = 4}), WidthRange::upTo(400));
    // Without a flexible child the row takes 30 + 4 + 50 = 84 of the 400 allowed, and the second
    // child starts at 30 + 4 = 34.
    EXPECT_EQ(layout->size(), QSizeF(84, 20));
    EXPECT_EQ(xsOf(*layout), (std::vector<qreal>{0, 34}));
}

// The 80 free points are cut differently by each spread. Between: two gaps of 40. Around: 80 / 3
// for each child, half of it on either side, so the first starts at 40 / 3. Evenly: four gaps of
// 20, the outer ones included.
TEST(RowElementTest, TheSpreadPlacesChildrenAlongTheRow) {
    struct Case {
        RowSpread spread;
        std::vector<qreal> xs;
    };
    // Three children 20 wide in 140: 80 points to spread.
    const Case cases[] = {
        {RowSpread::start, {0, 20, 40}},
        {RowSpread::center, {40, 60, 80}},
        {RowSpread::end, {80, 100, 120}},
        {RowSpread::spaceBetween, {0, 60, 120}},
        {RowSpread::spaceAround, {40.0 / 3, 60, 320.0 / 3}},
        {RowSpread::spaceEvenly, {20, 60, 100}},
    };
    for (const Case& c : cases) {
        const auto layout = groupLayoutOf(row({fixedBox(20, 5), fixedBox(20, 5), fixedBox(20, 5)}, {.spread = c.spread}),
                                    WidthRange::upTo(140));
        const std::vector<qreal> xs = xsOf(*layout);
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(xs.size(), c.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-9) << static_cast<int>(c.spread);
    }
}

TEST(RowElementTest, TheAlignmentPlacesShortChildrenWithinTheRowsHeight) {
    struct Case {
        VAlign align;
        qreal expectedY;
    };
    // The box of 40 sets the height of the row, which leaves 30 free for the box of 10: none, half
    // or all of it goes above.
    const Case cases[] = {{VAlign::top, 0}, {VAlign::center, 15}, {VAlign::bottom, 30}};
    for (const Case& c : cases) {
        const auto layout = groupLayoutOf(row({fixedBox(10, 40), fixedBox(10, 10)}, {.align = c.align}), WidthRange::upTo(100));
        EXPECT_DOUBLE_EQ(layout->children()[1].offset.y(), c.expectedY);
    }
}

}  // namespace
}  // namespace row_element_test
}  // namespace sk::pdf
