#pragma once

namespace sk {

// The staggered entry of list items and grid cards: each item waits a sixth of the duration per
// position, then over the duration slides up from an offset (or grows from a smaller scale) with
// an ease-out-cubic curve while it fades in with an ease curve.
struct StaggeredEntry {
    int durationMs = 360;
    double offset = 0;      // pixels below its place at the start
    double startScale = 1;  // its scale at the start

    // One step of the stagger, in whole milliseconds.
    int stepMs() const { return durationMs / 6; }
    int delayMs(int position) const { return position * stepMs(); }
    // When the item at `position` is in place and fully shown.
    int settledAtMs(int position) const { return delayMs(position) + durationMs; }

    struct Frame {
        double opacity = 1;
        double offset = 0;
        double scale = 1;
        bool settled = true;
        bool operator==(const Frame&) const = default;
    };
    // How the item at `position` shows `elapsedMs` after its list was first shown.
    Frame frameAt(int position, double elapsedMs) const;
};

// List items: 360 ms, from 22 px below.
inline constexpr StaggeredEntry kListItemEntry{360, 22, 1};
// Rows of children: 340 ms, from 18 px below.
inline constexpr StaggeredEntry kWrappedChildEntry{340, 18, 1};
// Grid cards: 360 ms, growing from 0.96.
inline constexpr StaggeredEntry kGridCardEntry{360, 0, 0.96};

// A grid card's stagger position: its row plus its column, so that the cards enter as a diagonal
// wave from the top-left corner. `columnCount` is at least 1.
int staggeredGridPosition(int index, int columnCount);

}  // namespace sk
