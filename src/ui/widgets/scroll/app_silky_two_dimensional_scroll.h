#pragma once

#include "ui/widgets/scroll/edge_stretch_effect.h"
#include "ui/widgets/scroll/frame_ticker.h"
#include "ui/widgets/scroll/smooth_scroll_axis.h"

#include <QAbstractScrollArea>
#include <QObject>

namespace sk {

// Smooth wheel scrolling on both axes of a wide table (any scroll area: a table view, a grid).
// It claims every mouse wheel event over the table (all but sensor noise), so no enclosing view
// scrolls with it and no edge input is passed on: at an edge the table stretches instead.
// Trackpad and touch scrolls keep the table's own handling.
class AppSilkyTwoDimensionalScroll final : public QObject {
    Q_OBJECT
public:
    explicit AppSilkyTwoDimensionalScroll(QAbstractScrollArea* area,
                                          const AnimationSeams& seams = AnimationSeams::system());

    SmoothScrollAxis& horizontal() { return horizontal_; }
    SmoothScrollAxis& vertical() { return vertical_; }
    // Null when the scroll feel has the edge stretch off.
    EdgeStretchEffect* stretch() const { return stretch_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scroll(SmoothScrollAxis& axis, Qt::Orientation orientation, double delta);

    QAbstractScrollArea* area_;
    SmoothScrollAxis horizontal_;
    SmoothScrollAxis vertical_;
    EdgeStretchEffect* stretch_ = nullptr;  // owned by the viewport
};

}  // namespace sk
