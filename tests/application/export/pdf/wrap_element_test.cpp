/*
 * Checks how the wrap element places children of fixed size in runs from left to right, starting a
 * new run when the next child and its gap no longer fit the width.
 */
#include "application/export/pdf/wrap_element.h"

#include "pdf_test_support.h"

#include <gtest/gtest.h>

namespace sk::pdf {
namespace wrap_element_test {
namespace {

using test::fixedBox;
using test::groupLayoutOf;
using test::testContext;

TEST(WrapElementTest, ChildrenFlowIntoRunsThatFitTheWidth) {
    // Metric cards 122 pt wide, 8 pt apart: four fit in 515.28, the fifth starts a new run.
    std::vector<Element> cards;
    for (int i = 0; i < 5; ++i) cards.push_back(fixedBox(122, 50 + static_cast<qreal>(i)));
    const auto layout = groupLayoutOf(wrap(cards, 8, 8), WidthRange::upTo(515.28));
    ASSERT_TRUE(layout);
    const auto& children = layout->children();
    // Each card advances by 122 + 8 = 130. Four take 4 * 122 + 3 * 8 = 512, and a fifth would need
    // 642.
    EXPECT_EQ(children[3].offset, QPointF(3 * 130, 0));
    // The first run is as tall as its tallest card, the fourth at 53, so the second run starts at
    // 61.
    EXPECT_EQ(children[4].offset, QPointF(0, 53 + 8));
    EXPECT_EQ(layout->size(), QSizeF(4 * 122 + 3 * 8, 53 + 8 + 54));
}

TEST(WrapElementTest, ChildrenThatFitExactlyStayOnOneRun) {
    const Element cell = fixedBox(50, 10);
    // Three cells and two gaps make 150 + 6 = 156. A gap counted after the last cell would push it
    // to a new run.
    const auto layout = wrap({cell, cell, cell}, 3, 3)->layout(testContext(), WidthRange::upTo(156));
    EXPECT_EQ(layout->size(), QSizeF(156, 10));
}

TEST(WrapElementTest, AChildWiderThanTheWidthStandsOnARunOfItsOwn) {
    const auto layout = wrap({fixedBox(10, 10), fixedBox(300, 10)}, 3, 3)
                            ->layout(testContext(), WidthRange::upTo(100));
    // Two runs of 10 and the gap of 3: the wide child is neither dropped nor put beside the first.
    EXPECT_DOUBLE_EQ(layout->size().height(), 23);
}

}  // namespace
}  // namespace wrap_element_test
}  // namespace sk::pdf
