/*
 * Turns mouse wheel events on a scroll area's viewport into animated vertical scrolling. The event
 * filter routes each wheel event to an axis and offers a vertical delta to the area's own scroll
 * bar first. When that declines, the delta climbs through the enclosing areas that have an
 * AppSilkyScroll until one takes it.
 */
#include "core/widgets/scroll/app_silky_scroll.h"

#include "core/widgets/scroll/wheel_input.h"

#include <QScrollBar>

namespace sk {

AppSilkyScroll::AppSilkyScroll(QAbstractScrollArea* area, const AnimationSeams& seams)
    : QObject(area), area_(area), vertical_(area->verticalScrollBar(), seams, this) {
    area->viewport()->installEventFilter(this);
}

AppSilkyScroll* AppSilkyScroll::enclosing() const {
    for (QWidget* w = area_->parentWidget(); w; w = w->parentWidget()) {
        if (!qobject_cast<QAbstractScrollArea*>(w)) continue;
        // The constructor makes each scroller a direct child of its area; a deeper search could
        // return the scroller of a nested area instead.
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
    if (route.axis == WheelAxis::horizontal) return false;
    if (route.axis == WheelAxis::none || scrollVertically(route.delta)) {
        wheel->accept();
        return true;
    }
    // Nothing smooth took it: let the event travel on to plain enclosing views.
    wheel->ignore();
    return true;
}

bool AppSilkyScroll::scrollVertically(double delta) {
    if (vertical_.scrollBy(delta)) return true;
    AppSilkyScroll* outer = enclosing();
    return outer && outer->scrollVertically(delta);
}

}  // namespace sk
