/*
 * Works out where a popover goes and how wide it may be, as plain arithmetic on rectangles with no
 * widgets or state. QRect's right() and bottom() are inclusive, hence the + 1 wherever an edge is
 * meant.
 */
#include "ui/popover/anchored_popover_placement.h"

#include <algorithm>

namespace sk {
namespace {

// The start of a span of `length` placed at `wanted` inside [low, high); the low end when it
// cannot fit.
int clampSpan(int wanted, int length, int low, int high) { return std::max(low, std::min(wanted, high - length)); }

}  // namespace

PlacedPopover placeAnchoredPopover(const QRect& anchor, QSize size, const QRect& viewport,
                                   const AnchoredPopoverPlacement& placement, int minimumHeight) {
    const QRect inside = viewport.marginsRemoved(QMargins(popoverViewportMargin, popoverViewportMargin,
                                                        popoverViewportMargin, popoverViewportMargin));
    // With a viewport 600 high, an anchor from 500 to 539 and a distance of 8, there is 40 below
    // and 480 above. A card 200 high meant for below is therefore flipped and starts at 500 - 8 -
    // 200 = 292.
    const int below = inside.bottom() + 1 - (anchor.bottom() + 1 + placement.distance);
    const int above = anchor.top() - placement.distance - inside.top();
    const bool wantsBelow = placement.side == AnchoredPopoverPlacement::Side::below;
    const int own = wantsBelow ? below : above;
    const int other = wantsBelow ? above : below;
    // When neither side has enough room, the larger one wins, and a tie keeps the chosen side.
    const bool flipped = own < size.height() && other > own;
    const bool goesBelow = wantsBelow != flipped;

    const int room = std::max(0, goesBelow ? below : above);
    const int height = std::min(size.height(), std::max(room, minimumHeight));
    const int wantedY = goesBelow ? anchor.bottom() + 1 + placement.distance : anchor.top() - placement.distance - height;
    // Matters when minimumHeight exceeds the room: the card is then pushed back inside and
    // overlaps the anchor.
    const int y = clampSpan(wantedY, height, inside.top(), inside.bottom() + 1);

    const int wantedX = placement.alignment == AnchoredPopoverPlacement::Alignment::start
                            ? anchor.left()
                            : anchor.right() + 1 - size.width();
    const int x = clampSpan(wantedX, size.width(), inside.left(), inside.right() + 1);
    return {QRect(x, y, size.width(), height), flipped};
}

int clampAnchorPopoverWidth(QMargins insets, int preferred, int minimum, int screenWidth) {
    // The 24 is popoverViewportMargin on both sides, so this is the width placeAnchoredPopover()
    // has to work with.
    int available = screenWidth - (insets.left() + insets.right()) - 24;
    if (available <= 0) available = preferred;
    // std::clamp needs its lower bound not above the upper one: a window 200 wide leaves 176,
    // which then replaces a minimum of 180.
    const int lower = std::min(minimum, available);
    return std::clamp(preferred, lower, available);
}

}  // namespace sk
