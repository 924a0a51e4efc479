/*
 * Holds the index arithmetic and the state of a reorder drag, without any widgets. begin() lifts
 * an item, hover() records the gap under the pointer, and finish() turns both into a final index.
 */
#include "ui/widgets/reorder/compact_reorder_drag.h"

#include <algorithm>

namespace sk {

int compactInsertionAtItem(int index, QPointF local, QSizeF size, bool horizontal) {
    if (horizontal) return local.x() >= size.width() / 2 ? index + 1 : index;
    return local.y() >= size.height() / 2 ? index + 1 : index;
}

std::optional<int> compactReorderDestination(int from, int insertion, int count) {
    if (count <= 0) return std::nullopt;
    // Taking the item out moves later gaps down by one. Of 4 items, item 1 dropped in gap 3 ends
    // at index 2; gaps 1 and 2 both give 1, which is no move.
    const int destination = std::clamp(from < insertion ? insertion - 1 : insertion, 0, count - 1);
    if (destination == from) return std::nullopt;
    return destination;
}

void CompactReorderDrag::setCount(int count) {
    count_ = std::max(0, count);
    // A gap may equal the count (after the last item), an item index may not.
    if (dragged_ && *dragged_ >= count_) dragged_.reset();
    if (hover_ && *hover_ > count_) hover_.reset();
}

void CompactReorderDrag::begin(int index) {
    if (index < 0 || index >= count_) return;
    dragged_ = index;
    hover_ = index;
}

bool CompactReorderDrag::hover(int insertion) {
    if (!dragged_ || insertion < 0 || insertion > count_ || hover_ == insertion) return false;
    hover_ = insertion;
    return true;
}

std::optional<std::pair<int, int>> CompactReorderDrag::finish() {
    const std::optional<int> from = dragged_;
    const std::optional<int> insertion = hover_;
    // Clears the state whatever the outcome, hence the copies above.
    cancel();
    if (!from || !insertion) return std::nullopt;
    const std::optional<int> destination = compactReorderDestination(*from, *insertion, count_);
    if (!destination) return std::nullopt;
    return std::pair(*from, *destination);
}

void CompactReorderDrag::cancel() {
    dragged_.reset();
    hover_.reset();
}

}  // namespace sk
