#pragma once

#include "ui/widgets/reorder/compact_reorder_drag.h"
#include "ui/widgets/reorder/compact_reorder_gesture.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace sk {

// How a reorderable view of small items makes them: the handle of item i, drawn active or not,
// and item i itself, which must place the handle it is given somewhere inside itself.
struct CompactReorderBuilders {
    std::function<QWidget*(int index, bool active)> handle;
    std::function<QWidget*(int index, QWidget* handle)> item;
};

// What ReorderableCompactWrap and ReorderableCompactGrid share: the items made by the builders,
// dragged only by their handles, reported through `reordered(from, to)` with the moved item's
// final index. The view moves nothing itself: its owner changes its list and calls rebuild().
//
// Pressing an active handle lifts its item at once (the desktop habit): the item dims to 38 %,
// a copy of it follows the pointer with its bottom-right corner under it, and a bar shows the gap
// it lands in, decided by the item nearest to the pointer (the earlier one on a tie) and the half
// of it the pointer is over. Releasing anywhere commits the last gap shown; Escape puts it back.
// With the focus on a handle, Alt+Left / Alt+Right move its item one place. A view with fewer
// than two items, or disabled, offers no drag.
class CompactReorderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 8;

    CompactReorderView(CompactReorderBuilders builders, QWidget* parent);

    // Makes the items again for `count` (a changed count also settles a running drag).
    void setCount(int count);
    int count() const { return gesture_->drag().count(); }
    void rebuild();
    void setReorderEnabled(bool enabled);
    bool canReorder() const { return gesture_->drag().canReorder(enabled_ && isEnabled()); }

    QWidget* itemAt(int index) const;
    QWidget* handleAt(int index) const;
    const CompactReorderDrag& drag() const { return gesture_->drag(); }
    // Where the insertion bar stands now (view coordinates); empty when none shows.
    QRect insertionBarRect() const;

    // The drag as the pointer would make it, by global positions (tests drive these).
    void pressHandle(int index);
    void movePointer(QPoint global);
    void releasePointer();
    void cancelDrag();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void reordered(int from, int to);

protected:
    // The box of every item at that width, in order.
    virtual std::vector<QRect> layoutFor(int width, const std::vector<QSize>& sizes) const = 0;
    virtual bool horizontalFlow() const = 0;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Slot {
        QPointer<QWidget> item;
        QPointer<QWidget> handle;
    };
    std::vector<QSize> itemSizes() const;
    void placeItems();
    void scheduleRelayout();
    void endDrag(bool commit);

    CompactReorderBuilders builders_;
    std::vector<Slot> slots_;
    bool enabled_ = true;
    bool relayoutQueued_ = false;
    CompactReorderGesture* gesture_;
};

}  // namespace sk
