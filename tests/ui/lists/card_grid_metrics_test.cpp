/*
 * Checks two pure calculations for lists: how wide the cards of a grid are and in how many columns
 * they stand, and which controls a bulk selection allows.
 */
#include "ui/lists/bulk_selection_toolbar_state.h"
#include "ui/lists/card_grid_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sk {
namespace card_grid_metrics_test {
namespace {

TEST(CardGridMetricsTest, CardsKeepTheMaximumWidthUnlessTheGridIsNarrower) {
    struct Case {
        double available, maxCard;
        int cards;
        CardGridMetrics expected;
    };
    const double infinite = std::numeric_limits<double>::infinity();
    // Three cards of 400 with two gaps of 12 need 3 * 400 + 2 * 12 = 1224, so 1224 gives three
    // columns and 1223 only two. Columns never exceed the cards, yet stay at least one, and a
    // width that is not finite falls back to one full-width card.
    const std::vector<Case> cases = {
        {1000, 400, 6, {400, 2}},
        {1000, 400, 1, {400, 1}},
        {1000, 400, 0, {400, 1}},
        {300, 400, 4, {300, 1}},
        {infinite, 400, 4, {400, 1}},
        {std::nan(""), 400, 4, {400, 1}},
        {1224, 400, 5, {400, 3}},
        {1223, 400, 5, {400, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cardGridMetrics(c.available, c.maxCard, c.cards), c.expected) << c.available << " / " << c.maxCard;
    }
}

TEST(BulkSelectionToolbarStateTest, TheToggleFollowsTheSelectionAndDeletingNeedsOneItem) {
    EXPECT_EQ(bulkSelectionToolbarState(0, false, true), (BulkSelectionToolbarState{false, true, false}));
    EXPECT_EQ(bulkSelectionToolbarState(3, false, true), (BulkSelectionToolbarState{false, true, true}));
    EXPECT_EQ(bulkSelectionToolbarState(3, true, true), (BulkSelectionToolbarState{true, true, true}));
    EXPECT_EQ(bulkSelectionToolbarState(1, false, false), (BulkSelectionToolbarState{false, false, true}));
}

}  // namespace
}  // namespace card_grid_metrics_test
}  // namespace sk
