#pragma once

#include "ui/router/app_router.h"
#include "ui/router/nav_destination.h"

#include <QWidget>

#include <functional>

namespace sk {

class ProviderContainer;

// What every secondary panel needs from the shell that hosts it.
struct SecondaryPanelContext {
    ProviderContainer& providers;  // must outlive the panel
    AppRouter& router;             // must outlive the panel
    // Runs after each navigation from the panel: the tablet overlay and the mobile drawer pass
    // one that closes them; the desktop column passes none.
    std::function<void()> onNavigate;
};

// The secondary panel of a section, owned by `parent`: its heading, fixed entries and live list
// over the context's providers, following the router's location, the language and the theme.
QWidget* createSecondaryPanel(NavDestination destination, const SecondaryPanelContext& context, QWidget* parent);

}  // namespace sk
