#pragma once

#include "core/widgets/scroll/frame_ticker.h"
#include "core/widgets/scroll/smooth_scroll_axis.h"

#include <QAbstractScrollArea>
#include <QObject>

namespace sk {

// Smooth wheel scrolling on both axes of a wide table (any scroll area: a table view, a grid).
// It claims every mouse wheel event over the table, so no enclosing view scrolls with it and no
// edge input is passed on; trackpad and touch scrolls keep the table's own handling.
class AppSilkyTwoDimensionalScroll final : public QObject {
    Q_OBJECT
public:
    explicit AppSilkyTwoDimensionalScroll(QAbstractScrollArea* area,
                                          const AnimationSeams& seams = AnimationSeams::system());

    SmoothScrollAxis& horizontal() { return horizontal_; }
    SmoothScrollAxis& vertical() { return vertical_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractScrollArea* area_;
    SmoothScrollAxis horizontal_;
    SmoothScrollAxis vertical_;
};

}  // namespace sk
