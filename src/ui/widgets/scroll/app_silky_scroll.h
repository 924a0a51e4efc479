#pragma once

#include "ui/widgets/scroll/edge_stretch_effect.h"
#include "ui/widgets/scroll/frame_ticker.h"
#include "ui/widgets/scroll/smooth_scroll_axis.h"

#include <QAbstractScrollArea>
#include <QObject>

namespace sk {

// Gives any scroll area the program's eased vertical wheel scrolling. It lives as a child of the
// area it serves. At an edge it keeps the wheel for the edge-lock time, stretching the content
// a little, then hands vertical input on to the nearest enclosing smooth view; the outermost
// smooth view keeps it and stretches. Vertical wheel input thus never reaches a plain view
// around a smooth one. Horizontally dominant wheel input and trackpad scrolls keep the area's
// own handling.
class AppSilkyScroll final : public QObject {
    Q_OBJECT
public:
    explicit AppSilkyScroll(QAbstractScrollArea* area,
                            const AnimationSeams& seams = AnimationSeams::system());

    SmoothScrollAxis& vertical() { return vertical_; }
    // The edge stretch of the viewport; null when the scroll feel has it off.
    EdgeStretchEffect* stretch() const { return stretch_; }

    // The smooth scroll of the nearest enclosing scroll area that has one, else null.
    AppSilkyScroll* enclosing() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Scrolls here, or further out once this view's edge lets go; the outermost view stretches.
    void scrollVertically(double delta);

    QAbstractScrollArea* area_;
    SmoothScrollAxis vertical_;
    EdgeStretchEffect* stretch_ = nullptr;  // owned by the viewport
};

}  // namespace sk
