/*
 * Checks, on plain rectangles without a widget, how wide an anchored popover may be and where it
 * goes. clampAnchorPopoverWidth is tried with the room that the shell's insets leave,
 * placeAnchoredPopover with anchors near the edges of a window. The expected values of both keep
 * 12 pixels free at the window's edges.
 */
#include "ui/popover/anchored_popover_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace anchored_popover_placement_test {
namespace {

using Side = AnchoredPopoverPlacement::Side;
using Alignment = AnchoredPopoverPlacement::Alignment;

TEST(ClampAnchorPopoverWidthTest, KeepsTheWidthInsideTheRoomTheShellLeaves) {
    struct Case {
        QMargins insets;
        int preferred;
        int minimum;
        int screenWidth;
        int expected;
    };
    // The free room is the screen less the insets less 12 on both sides: 500 - 86 - 24 = 390, and
    // 400 - 50 - 24 = 326. The room wins over the minimum, as 140 against 180 shows. A room below
    // zero is ignored: 310 - 300 - 24 = -14 leaves the preferred 240.
    const std::vector<Case> cases = {
        {{86, 0, 0, 0}, 260, 180, 500, 260},   // 390 free: the menu keeps its width
        {{86, 0, 0, 0}, 260, 180, 250, 140},   // 140 free: below the minimum, so the room decides
        {{86, 0, 0, 0}, 260, 180, 360, 250},   // 250 free: cut to the room
        {{86, 0, 0, 0}, 120, 180, 500, 180},   // raised to the minimum
        {{352, 0, 0, 0}, 360, 180, 900, 360},  // 524 free on a desktop
        {{0, 0, 0, 0}, 240, 180, 0, 240},      // no room at all: the preferred width
        {{300, 0, 0, 0}, 240, 180, 310, 240},  // the insets take everything
        {{20, 0, 30, 0}, 500, 180, 400, 326},  // both sides count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampAnchorPopoverWidth(c.insets, c.preferred, c.minimum, c.screenWidth), c.expected)
            << "preferred " << c.preferred << " in " << c.screenWidth;
    }
}

TEST(PlaceAnchoredPopoverTest, FlipsAndShiftsToStayInsideTheWindow) {
    const QRect window(0, 0, 800, 600);
    struct Case {
        const char* what;
        QRect anchor;
        QSize size;
        QRect viewport;
        AnchoredPopoverPlacement placement;
        QRect expected;
        bool flipped;
    };
    // Below the anchor the top is 100 + 40 + 8 = 148, and end alignment puts the left at 300 + 40
    // - 200 = 140. From y 500 the popover would end at 698, past 588, so it goes above, at 500 - 8
    // - 150 = 342. In the cut case there are 588 - 248 = 340 pixels below and 200 - 8 - 12 = 180
    // above, so it stays below with a height of 340.
    const std::vector<Case> cases = {
        {"below, start edge", {100, 100, 120, 40}, {200, 150}, window, {Side::below, Alignment::start, 8},
         {100, 148, 200, 150}, false},
        {"below, end edge", {300, 100, 40, 40}, {200, 150}, window, {Side::below, Alignment::end, 8},
         {140, 148, 200, 150}, false},
        {"no room below: above", {100, 500, 120, 40}, {200, 150}, window, {Side::below, Alignment::start, 8},
         {100, 342, 200, 150}, true},
        {"no room above: below", {100, 60, 120, 40}, {200, 150}, window, {Side::above, Alignment::start, 8},
         {100, 108, 200, 150}, true},
        {"shifted left from the right edge", {700, 100, 80, 40}, {200, 150}, window,
         {Side::below, Alignment::start, 8}, {588, 148, 200, 150}, false},
        {"shifted right from the left edge", {10, 100, 40, 40}, {200, 150}, window, {Side::below, Alignment::end, 8},
         {12, 148, 200, 150}, false},
        {"kept clear of the shell's side panel", {360, 100, 40, 40}, {200, 150}, window.adjusted(352, 0, 0, 0),
         {Side::below, Alignment::end, 8}, {364, 148, 200, 150}, false},
        {"no room anywhere: cut to the larger side", {100, 200, 120, 40}, {200, 500}, window,
         {Side::below, Alignment::start, 8}, {100, 248, 200, 340}, false},
        {"a very short window: the minimum height, over the anchor", {10, 10, 200, 30}, {200, 150}, {0, 0, 400, 90},
         {Side::below, Alignment::start, 8}, {12, 22, 200, 56}, false},
    };
    for (const Case& c : cases) {
        // 56 is the minimum height. In the window 90 high the room below is 90 - 12 - 48 = 30, so
        // the height stays at 56 and the top moves up to 90 - 12 - 56 = 22, over the anchor.
        const PlacedPopover placed = placeAnchoredPopover(c.anchor, c.size, c.viewport, c.placement, 56);
        EXPECT_EQ(placed.geometry, c.expected) << c.what;
        EXPECT_EQ(placed.flipped, c.flipped) << c.what;
    }
}

}  // namespace
}  // namespace anchored_popover_placement_test
}  // namespace sk
