/*
 * Sends mouse wheel events over a scroll area's viewport to one of two animated axes, one for each
 * scroll bar.
 */
#include "core/widgets/scroll/app_silky_two_dimensional_scroll.h"

#include "core/widgets/scroll/wheel_input.h"

#include <QScrollBar>

namespace sk {

AppSilkyTwoDimensionalScroll::AppSilkyTwoDimensionalScroll(QAbstractScrollArea* area,
                                                           const AnimationSeams& seams)
    : QObject(area),
      area_(area),
      horizontal_(area->horizontalScrollBar(), seams, this),
      vertical_(area->verticalScrollBar(), seams, this) {
    area->viewport()->installEventFilter(this);
}

bool AppSilkyTwoDimensionalScroll::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || watched != area_->viewport()) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!isMouseWheel(*wheel)) return false;
    // Accepted before the routing, so that a delta that belongs to no axis is consumed too. The
    // results of scrollBy are dropped for the same reason: an axis that cannot move does not give
    // the event back.
    wheel->accept();
    const WheelRoute route = routeWheel(wheelPixelDelta(*wheel), wheel->modifiers() & Qt::ShiftModifier);
    if (route.axis == WheelAxis::horizontal) horizontal_.scrollBy(route.delta);
    if (route.axis == WheelAxis::vertical) vertical_.scrollBy(route.delta);
    return true;
}

}  // namespace sk
