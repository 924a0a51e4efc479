#pragma once

#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

namespace sk {

// Where an item of a list dragged by its handle (DragReorderHandle) lands. `drop` is the global
// top-left corner of the drag feedback when the drag ends; `rows` holds each item's row on screen
// in global coordinates (the item and the gap below it), none for a row that has no box on screen.

// The item the drop aims at: the first other item whose row holds the point (left and top edges
// in, right and bottom edges out), else the one nearest to it by squared distance, the earlier on
// a tie. None when no other item has a row on screen.
std::optional<int> findClosestDropTarget(int draggedIndex, QPoint drop, const std::vector<std::optional<QRect>>& rows);

// The index the dragged item goes to, counted before it is taken out: after the target when the
// point lies at least half the target's height below its top, else before it; the target's own
// index when its row is unknown.
int resolveDropInsertionIndex(int targetIndex, QPoint drop, const std::optional<QRect>& targetRow);

}  // namespace sk
