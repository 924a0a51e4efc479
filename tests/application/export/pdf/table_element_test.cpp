/*
 * Checks the table element by the sizes of its layouts and of the parts a split returns. The cells
 * are empty boxes of known height, so heightOf can work out the expected height from the row
 * heights and the rules alone. The split tests pick page heights around these sums to see which
 * rows stay in the head, which go to the rest, and whether the header comes along.
 */
#include "application/export/pdf/table_element.h"

#include "application/export/pdf/box_element.h"
#include "pdf_test_support.h"

#include <gtest/gtest.h>

namespace sk::pdf {
namespace table_element_test {
namespace {

using test::testContext;

const TableRules kRules{{0.9, QColor(38, 50, 56)}, {0.8, QColor(69, 90, 100)}, {0.8, QColor(69, 90, 100)}};

Element cellOf(qreal height) { return box({.height = height}); }

// A table of two 50 pt columns: one header row 20 pt tall, then body rows of the given heights.
TableContent tableOf(const std::vector<qreal>& bodyHeights, bool repeatHeader) {
    // The header row is as tall as its taller cell, 20. Body rows leave their second cell null, so
    // the first one alone sets their height.
    TableContent tableContent{{50, 50}, {{{cellOf(20), cellOf(10)}, QColor(207, 216, 220)}}, 1, repeatHeader, kRules};
    for (const qreal height : bodyHeights) tableContent.rows.push_back({{cellOf(height), nullptr}, std::nullopt});
    return tableContent;
}

// Two outer rules of 0.9 and one inner rule of 0.8 between neighbouring rows. Header rows count in
// both arguments: a header of 20 and one row of 30 give 1.8 + 50 + 0.8 = 52.6.
qreal heightOf(int rows, qreal rowHeights) { return 2 * 0.9 + rowHeights + 0.8 * (rows - 1); }

TEST(TableElementTest, TheTableIsAsWideAsItsColumnsAndRules) {
    // A class list of No., Name, the answer and Note on A4: exactly the content width.
    const TableContent tableContent{{30, 240.54, 120.27, 120.27}, {}, 0, false, kRules};
    // The columns add up to 511.08, the outer rules to 1.8 and the three inner ones to 2.4, which
    // makes 515.28.
    EXPECT_NEAR(table(tableContent)->layout(testContext(), WidthRange::upTo(515.28))->size().width(), 515.28, 1e-9);
}

TEST(TableElementTest, ARowIsAsTallAsItsTallestCell) {
    TableContent tableContent = tableOf({}, false);
    tableContent.rows.push_back({{cellOf(12), cellOf(31), cellOf(99)}, std::nullopt});  // the third cell has no column
    EXPECT_DOUBLE_EQ(table(tableContent)->layout(testContext(), {})->size().height(), heightOf(2, 20 + 31));
}

TEST(TableElementTest, ASplitKeepsTheRowsThatFitAndRepeatsTheHeaderOnlyWhenAsked) {
    struct Case {
        bool repeatHeader;
        qreal restHeight;
    };
    for (const Case& c : {Case{false, heightOf(2, 60)}, Case{true, heightOf(3, 20 + 60)}}) {
        const LayoutPtr layout = table(tableOf({30, 30, 30, 30}, c.repeatHeader))->layout(testContext(), {});
        // The height is 83.4 + 5 = 88.4. A third body row would need 30.8 more than 83.4, so the
        // head ends after the header and two rows; the spare 5 stays unused.
        const auto split = layout->splitAt(heightOf(3, 20 + 60) + 5);
        ASSERT_TRUE(split && split->head && split->rest);
        EXPECT_DOUBLE_EQ(split->head->size().height(), heightOf(3, 20 + 60));
        EXPECT_DOUBLE_EQ(split->rest->size().height(), c.restHeight) << c.repeatHeader;
    }
}

TEST(TableElementTest, TheHeaderNeverStandsWithoutABodyRowBelowIt) {
    const LayoutPtr layout = table(tableOf({30, 30}, true))->layout(testContext(), {});
    // At 51.6 the header would fit by itself, but not with the first body row. The head is then
    // null and the rest is the whole table.
    const auto split = layout->splitAt(heightOf(2, 20 + 30) - 1);
    ASSERT_TRUE(split);
    EXPECT_FALSE(split->head);
    EXPECT_DOUBLE_EQ(split->rest->size().height(), layout->size().height());
}

TEST(TableElementTest, ARestIsSplitAgainWithItsOwnRows) {
    const LayoutPtr layout = table(tableOf({30, 30, 30, 30, 30}, false))->layout(testContext(), {});
    const auto first = layout->splitAt(heightOf(2, 20 + 30));
    ASSERT_TRUE(first && first->rest);
    // The rest holds the four remaining rows and no header. A height that matches two rows
    // exactly, 62.6, is enough to keep both, which leaves two for the second rest.
    const auto second = first->rest->splitAt(heightOf(2, 60));
    ASSERT_TRUE(second && second->head && second->rest);
    EXPECT_DOUBLE_EQ(second->head->size().height(), heightOf(2, 60));
    EXPECT_DOUBLE_EQ(second->rest->size().height(), heightOf(2, 60));
}

}  // namespace
}  // namespace table_element_test
}  // namespace sk::pdf
