/*
 * Wraps a route into a tap action that captures `this`, so the navigation object must outlive
 * every action it hands out.
 */
#include "ui/panels/panel_navigation.h"

namespace sk {

std::function<void()> PanelNavigation::goTo(const QString& route, std::function<void()> after) const {
    return [this, route, after = std::move(after)] {
        router_.go(route);
        if (after) after();
        notifyNavigated();
    };
}

void PanelNavigation::notifyNavigated() const {
    if (onNavigate_) onNavigate_();
}

}  // namespace sk
