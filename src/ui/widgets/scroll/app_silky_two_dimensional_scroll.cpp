/*
 * Turns mouse wheel events on a viewport into eased movement of either scroll bar. The event
 * filter routes each event to one axis, and scroll() offers that axis the delta. The two axes
 * share one stretch effect, pulled both by their overscrolled signals and by scroll() when an axis
 * refuses input.
 */
#include "ui/widgets/scroll/app_silky_two_dimensional_scroll.h"

#include "ui/widgets/scroll/smooth_scroll_config.h"
#include "ui/widgets/scroll/wheel_input.h"

#include <QScrollBar>

namespace sk {

AppSilkyTwoDimensionalScroll::AppSilkyTwoDimensionalScroll(QAbstractScrollArea* area,
                                                           const AnimationSeams& seams)
    : QObject(area),
      area_(area),
      horizontal_(area->horizontalScrollBar(), seams, this),
      vertical_(area->verticalScrollBar(), seams, this) {
    area->viewport()->installEventFilter(this);
    // Without the stretch, stretch_ stays null, and scroll() drops input that an axis refuses.
    if (!smoothScrollConfig().stretchAtEdges) return;
    stretch_ = new EdgeStretchEffect(area->viewport(), seams);
    // The stretch is the connection's context object, so the captured pointer is not used after
    // the viewport has destroyed it.
    connect(&horizontal_, &SmoothScrollAxis::overscrolled, stretch_,
            [stretch = stretch_](double excess) { stretch->pull(Qt::Horizontal, excess); });
    connect(&vertical_, &SmoothScrollAxis::overscrolled, stretch_,
            [stretch = stretch_](double excess) { stretch->pull(Qt::Vertical, excess); });
}

bool AppSilkyTwoDimensionalScroll::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || watched != area_->viewport()) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!isMouseWheel(*wheel)) return false;
    const WheelRoute route = routeWheel(wheelPixelDelta(*wheel), wheel->modifiers() & Qt::ShiftModifier);
    // Checked before accept(), so an event without a route goes on to the table unclaimed.
    if (route.axis == WheelAxis::none) return false;
    wheel->accept();
    if (route.axis == WheelAxis::horizontal) scroll(horizontal_, Qt::Horizontal, route.delta);
    if (route.axis == WheelAxis::vertical) scroll(vertical_, Qt::Vertical, route.delta);
    return true;
}

void AppSilkyTwoDimensionalScroll::scroll(SmoothScrollAxis& axis, Qt::Orientation orientation, double delta) {
    // Edge input is never passed on, so once the edge lock is over the stretch takes it.
    if (!axis.scrollBy(delta) && stretch_)
        stretch_->pull(orientation, delta * smoothScrollConfig().wheelDistanceFactor);
}

}  // namespace sk
