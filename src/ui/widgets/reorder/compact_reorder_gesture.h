#pragma once

#include "ui/widgets/reorder/compact_reorder_drag.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QWidget;

namespace sk {

// One pointer drag over a view of small items that are dragged by their handles, as every such
// view shows it: the lifted item dims to 38 %, a copy of it follows the pointer with its
// bottom-right corner under it, and a bar in the view shows the gap it would land in, decided by
// the item nearest to the pointer (the earlier on a tie) and the half of it the pointer is over
// along the flow. Escape anywhere reports `escaped` while a drag runs. The decisions are
// CompactReorderDrag's; the view says which items it shows and which way they flow.
class CompactReorderGesture final : public QObject {
    Q_OBJECT
public:
    // `itemAt` gives the view's item of an index (a child of the view), none where it has none.
    CompactReorderGesture(QWidget& view, std::function<QWidget*(int index)> itemAt,
                          std::function<bool()> flowsAcross);
    ~CompactReorderGesture() override;

    CompactReorderDrag& drag() { return drag_; }
    const CompactReorderDrag& drag() const { return drag_; }

    // Lifts item `index` with the pointer at `global`.
    void lift(int index, QPoint global);
    // Dims the lifted item again, as after the view has made its items anew.
    void dimLifted();
    void follow(QPoint global);
    // Ends the drag (a drop commits the last gap shown): the move (from, to final index) to report.
    std::optional<std::pair<int, int>> end(bool commit);

    // Where the insertion bar stands now, in the view's coordinates; empty when none shows.
    QRect insertionBarRect() const;
    // Paints the bar; for the view's paintEvent.
    void paintInsertionBar() const;

signals:
    void escaped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& view_;
    std::function<QWidget*(int)> itemAt_;
    std::function<bool()> flowsAcross_;
    CompactReorderDrag drag_;
    QPointer<QLabel> copy_;
};

}  // namespace sk
