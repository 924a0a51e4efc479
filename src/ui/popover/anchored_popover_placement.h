#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace sk {

// Where an anchored popover goes: on which side of its anchor, which of the anchor's edges it
// lines up with, and how far from the anchor it stays.
struct AnchoredPopoverPlacement {
    enum class Side { below, above };
    enum class Alignment { start, end };  // the anchor's left or right edge

    Side side = Side::below;
    Alignment alignment = Alignment::start;
    int distance = 8;
};

struct PlacedPopover {
    QRect geometry;
    bool flipped = false;  // put on the other side, for want of room on the chosen one
};

// Room a popover keeps from the edges of the part of the window it may use.
inline constexpr int popoverViewportMargin = 12;

// Places a popover of `size` next to `anchor`, both in the window's coordinates, inside
// `viewport` (the window without the parts the shell covers) less popoverViewportMargin. It goes to
// the other side when its own side has no room and the other has more; it shifts along the anchor
// to stay inside; a popover taller than the room it gets is cut to it, but not below
// `minimumHeight` (then it covers the anchor rather than vanish).
PlacedPopover placeAnchoredPopover(const QRect& anchor, QSize size, const QRect& viewport,
                                   const AnchoredPopoverPlacement& placement, int minimumHeight = 0);

// The width of an anchored popover in a window `screenWidth` wide whose left and right `insets`
// the shell covers: `preferred`, kept within the room left (less 24) and not below `minimum`
// unless the room is smaller. When there is no room at all, `preferred`.
int clampAnchorPopoverWidth(QMargins insets, int preferred, int minimum, int screenWidth);

}  // namespace sk
