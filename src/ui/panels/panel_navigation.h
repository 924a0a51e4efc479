#pragma once

#include "ui/router/app_router.h"

#include <QString>

#include <functional>

namespace sk {

// Where a panel stands and how its entries move: every entry replaces the branch's location
// with an absolute path (the router's go), runs its own follow-up, then the panel's
// after-navigation callback (which closes an overlay or a drawer).
class PanelNavigation {
public:
    PanelNavigation(AppRouter& router, std::function<void()> onNavigate)
        : router_(router), onNavigate_(std::move(onNavigate)) {}

    // The current route path without its query, and the whole location.
    const QString& path() const { return router_.state().location.path; }
    const Location& location() const { return router_.state().location; }

    // The tap action of an entry that goes to `route`, then runs `after` (when set).
    std::function<void()> goTo(const QString& route, std::function<void()> after = {}) const;
    // Runs the after-navigation callback alone (before a dialog opens).
    void notifyNavigated() const;

    AppRouter& router() const { return router_; }

private:
    AppRouter& router_;
    std::function<void()> onNavigate_;
};

}  // namespace sk
