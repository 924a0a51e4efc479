/*
 * Checks the timing arithmetic of the list item, wrapped child and grid card entries at exact
 * milliseconds, asking for frames directly, with no widget or running clock.
 */
#include "ui/cards/staggered_entry.h"

#include <gtest/gtest.h>

namespace sk {
namespace staggered_entry_test {
namespace {

TEST(StaggeredEntryTest, TheFourthListItemStartsAt180AndSettlesAt540) {
    EXPECT_EQ(kListItemEntry.stepMs(), 60);
    // Position 3 waits 3 x 60 = 180 ms and then moves for 360 ms, which gives the 540 below.
    EXPECT_EQ(kListItemEntry.delayMs(3), 180);
    EXPECT_EQ(kListItemEntry.settledAtMs(3), 540);

    const StaggeredEntry::Frame waiting = kListItemEntry.frameAt(3, 179);
    EXPECT_DOUBLE_EQ(waiting.opacity, 0);
    EXPECT_DOUBLE_EQ(waiting.offset, 22);
    EXPECT_FALSE(waiting.settled);

    const StaggeredEntry::Frame moving = kListItemEntry.frameAt(3, 360);
    EXPECT_GT(moving.opacity, 0);
    EXPECT_LT(moving.opacity, 1);
    EXPECT_GT(moving.offset, 0);
    EXPECT_LT(moving.offset, 22);

    EXPECT_FALSE(kListItemEntry.frameAt(3, 539).settled);
    // A settled frame must equal a default-made Frame in full, so the defaults of Frame have to
    // stay the resting look.
    EXPECT_EQ(kListItemEntry.frameAt(3, 540), StaggeredEntry::Frame{});
}

TEST(StaggeredEntryTest, ChildrenOfARowStepBy56AndGridCardsGrowFromNinetySixHundredths) {
    EXPECT_EQ(kWrappedChildEntry.stepMs(), 56);
    EXPECT_DOUBLE_EQ(kWrappedChildEntry.frameAt(0, 0).offset, 18);
    EXPECT_DOUBLE_EQ(kGridCardEntry.frameAt(0, 0).scale, 0.96);
    EXPECT_DOUBLE_EQ(kGridCardEntry.frameAt(0, 0).offset, 0);
    EXPECT_DOUBLE_EQ(kGridCardEntry.frameAt(0, 360).scale, 1);
}

TEST(StaggeredEntryTest, AGridCardWaitsForItsRowPlusItsColumn) {
    struct Case {
        int index, columns, position;
    };
    // The position is row plus column: index 5 in 3 columns is row 1, column 2, so 3. Zero columns
    // must not divide by zero; index 4 then gives 4.
    for (const Case& c : std::vector<Case>{{0, 2, 0}, {1, 2, 1}, {2, 2, 1}, {3, 2, 2}, {5, 3, 3}, {4, 0, 4}}) {
        EXPECT_EQ(staggeredGridPosition(c.index, c.columns), c.position) << c.index << " of " << c.columns;
    }
}

}  // namespace
}  // namespace staggered_entry_test
}  // namespace sk
