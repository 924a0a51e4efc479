/*
 * Turns the point where an item was dropped into a place in a list: findClosestDropTarget() picks
 * a row, and resolveDropInsertionIndex() chooses between the place before and after it. The point
 * and the rows must share one coordinate system.
 */
#include "ui/widgets/drag/reorder_drop_geometry.h"

#include <cstdint>
#include <limits>

namespace sk {
namespace {

// How far the point lies outside the interval [first, first + length) along one axis.
std::int64_t outside(int point, int first, int length) {
    if (point < first) return first - point;
    if (point >= first + length) return point - (first + length);
    return 0;
}

}  // namespace

std::optional<int> findClosestDropTarget(int draggedIndex, QPoint drop, const std::vector<std::optional<QRect>>& rows) {
    std::optional<int> closest;
    std::int64_t closestDistance = std::numeric_limits<std::int64_t>::max();
    for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
        // Rows without a rectangle cannot be targets; if no row is left, the result is empty.
        if (index == draggedIndex || !rows[index]) continue;
        const QRect& row = *rows[index];
        const std::int64_t dx = outside(drop.x(), row.x(), row.width());
        const std::int64_t dy = outside(drop.y(), row.y(), row.height());
        if (dx == 0 && dy == 0) return index;
        const std::int64_t distance = dx * dx + dy * dy;
        // Squared distances suffice for comparing; on a tie the lower index stays.
        if (distance < closestDistance) {
            closestDistance = distance;
            closest = index;
        }
    }
    return closest;
}

int resolveDropInsertionIndex(int targetIndex, QPoint drop, const std::optional<QRect>& targetRow) {
    if (!targetRow) return targetIndex;
    const double below = drop.y() - targetRow->y();
    // For a row at y 100 with height 40, a drop at 119 gives targetIndex and one at 120 gives
    // targetIndex + 1.
    return below >= targetRow->height() / 2.0 ? targetIndex + 1 : targetIndex;
}

}  // namespace sk
