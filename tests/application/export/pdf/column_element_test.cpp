/*
 * Checks how a column stacks its children: their offsets, its own size, and the effect of each
 * alignment. Column layouts are examined through their list of placed children, so no painting is
 * needed.
 */
#include "application/export/pdf/column_element.h"

#include "application/export/pdf/page_break_element.h"
#include "pdf_test_support.h"

#include <gtest/gtest.h>

namespace sk::pdf {
namespace column_element_test {
namespace {

using test::fixedBox;
using test::groupLayoutOf;
using test::testContext;

TEST(ColumnElementTest, ChildrenStandOneUnderTheOtherWithoutSpace) {
    const auto layout = groupLayoutOf(column({fixedBox(40, 10), gap(14), fixedBox(80, 20)}), WidthRange::upTo(500));
    ASSERT_TRUE(layout);
    // The height is 10 + 14 + 20 = 44 and the width is that of the widest child. Each offset below
    // is the sum of the heights before it, so the third child starts at 24.
    EXPECT_EQ(layout->size(), QSizeF(80, 44));
    const auto& children = layout->children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].offset, QPointF(0, 0));
    EXPECT_EQ(children[1].offset, QPointF(0, 10));
    EXPECT_EQ(children[2].offset, QPointF(0, 24));
}

TEST(ColumnElementTest, TheAlignmentPlacesNarrowChildrenAcrossTheColumn) {
    struct Case {
        ColumnAlign align;
        qreal expectedX;
    };
    // The wide child sets the column to 100, leaving 60 beside the one of 40: none of it goes
    // before the child at the start, half in the centre, all at the end.
    const Case cases[] = {{ColumnAlign::start, 0}, {ColumnAlign::center, 30}, {ColumnAlign::end, 60}};
    for (const Case& c : cases) {
        const auto layout = groupLayoutOf(column({fixedBox(100, 10), fixedBox(40, 10)}, c.align), WidthRange::upTo(500));
        EXPECT_DOUBLE_EQ(layout->children()[1].offset.x(), c.expectedX);
    }
}

TEST(ColumnElementTest, AStretchedColumnLaysEveryChildOutAtItsFullWidth) {
    // The box has no width of its own, so it can be widened from 40 to the full 515.28.
    const auto layout = groupLayoutOf(column({box({}, fixedBox(40, 10)), gap(5)}, ColumnAlign::stretch), WidthRange::upTo(515.28));
    EXPECT_DOUBLE_EQ(layout->size().width(), 515.28);
    for (const PlacedLayout& child : layout->children()) EXPECT_DOUBLE_EQ(child.layout->size().width(), 515.28);
}

TEST(ColumnElementTest, NullChildrenAndPageBreaksTakeNoSpace) {
    // The 200 given to the conditional break must not add to the height, which stays that of the
    // one real child.
    EXPECT_EQ(groupLayoutOf(column({nullptr, pageBreak(), fixedBox(10, 10), pageBreakUnlessFree(200)}), WidthRange::upTo(500))->size(), QSizeF(10, 10));
}

}  // namespace
}  // namespace column_element_test
}  // namespace sk::pdf
