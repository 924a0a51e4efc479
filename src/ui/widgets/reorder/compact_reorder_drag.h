#pragma once

#include <QPointF>
#include <QSizeF>

#include <optional>
#include <utility>

namespace sk {

// Where dropping on an item puts the dragged one: the gap after it when the point lies in the
// item's second half along the flow (right half of a row, lower half of a column), else the gap
// before it. Gaps count from 0 before the first item.
int compactInsertionAtItem(int index, QPointF local, QSizeF size, bool horizontal);

// The final index of an item moved from `from` into gap `insertion` of `count` items; none when
// it stays where it is (the gaps just before and after it).
std::optional<int> compactReorderDestination(int from, int insertion, int count);

// One drag over a row of small items: which item is lifted and which gap it would land in. A
// drag ends through finish() (a drop anywhere: the last gap shown commits) or cancel() (Escape:
// nothing moves). A count that shrinks during a drag drops what no longer exists, so nothing is
// committed then.
class CompactReorderDrag {
public:
    void setCount(int count);
    int count() const { return count_; }
    // Two items or more on an enabled view.
    bool canReorder(bool enabled) const { return enabled && count_ >= 2; }

    void begin(int index);
    // Moves the shown gap; whether it changed.
    bool hover(int insertion);
    bool isDragging() const { return dragged_.has_value(); }
    std::optional<int> dragged() const { return dragged_; }
    std::optional<int> hoverInsertion() const { return hover_; }

    // Ends the drag: the move (from, to final index) to report, if any.
    std::optional<std::pair<int, int>> finish();
    void cancel();

private:
    int count_ = 0;
    std::optional<int> dragged_;
    std::optional<int> hover_;
};

}  // namespace sk
