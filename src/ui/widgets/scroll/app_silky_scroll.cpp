/*
 * Turns mouse wheel events on a scroll area's viewport into eased movement of its vertical bar.
 * The event filter picks the events and scrollVertically offers the delta to the axis; a refused
 * delta climbs through enclosing() from one smooth view to the next. Where no outer one is left,
 * the stretch takes it, if there is one.
 */
#include "ui/widgets/scroll/app_silky_scroll.h"

#include "ui/widgets/scroll/smooth_scroll_config.h"
#include "ui/widgets/scroll/wheel_input.h"

#include <QScrollBar>

namespace sk {

AppSilkyScroll::AppSilkyScroll(QAbstractScrollArea* area, const AnimationSeams& seams)
    : QObject(area), area_(area), vertical_(area->verticalScrollBar(), seams, this) {
    area->viewport()->installEventFilter(this);
    if (!smoothScrollConfig().stretchAtEdges) return;
    stretch_ = new EdgeStretchEffect(area->viewport(), seams);
    connect(&vertical_, &SmoothScrollAxis::overscrolled, stretch_,
            [stretch = stretch_](double excess) { stretch->pull(Qt::Vertical, excess); });
}

AppSilkyScroll* AppSilkyScroll::enclosing() const {
    for (QWidget* w = area_->parentWidget(); w; w = w->parentWidget()) {
        if (!qobject_cast<QAbstractScrollArea*>(w)) continue;
        // Only direct children count: a deeper search could return the scroller of a view nested
        // inside w, even this one.
        if (auto* scroll = w->findChild<AppSilkyScroll*>(QString(), Qt::FindDirectChildrenOnly))
            return scroll;
    }
    return nullptr;
}

bool AppSilkyScroll::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || watched != area_->viewport()) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!isMouseWheel(*wheel)) return false;
    const WheelRoute route = routeWheel(wheelPixelDelta(*wheel), wheel->modifiers() & Qt::ShiftModifier);
    // Unfiltered, so the area handles it itself. A route with no axis goes on and is consumed
    // without scrolling.
    if (route.axis == WheelAxis::horizontal) return false;
    if (route.axis == WheelAxis::vertical) scrollVertically(route.delta);
    wheel->accept();
    return true;
}

void AppSilkyScroll::scrollVertically(double delta) {
    if (vertical_.scrollBy(delta)) return;
    if (AppSilkyScroll* outer = enclosing()) return outer->scrollVertically(delta);
    if (stretch_) stretch_->pull(Qt::Vertical, delta * smoothScrollConfig().wheelDistanceFactor);
}

}  // namespace sk
