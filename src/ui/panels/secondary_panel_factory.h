#pragma once

#include "ui/router/app_router.h"
#include "ui/router/nav_destination.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace sk {

class PanelSources;

// What every secondary panel needs from the shell that hosts it.
struct SecondaryPanelContext {
    // Makes the data of one panel; called once for each panel made.
    std::function<std::unique_ptr<PanelSources>()> sources;
    AppRouter& router;  // must outlive the panel
    // Runs after each navigation from the panel: the tablet overlay and the mobile drawer pass
    // one that closes them; the desktop column passes none.
    std::function<void()> onNavigate;
};

// The secondary panel of a section, owned by `parent`: its heading, fixed entries and live list
// over the sources it is given, following the router's location, the language and the theme.
QWidget* createSecondaryPanel(NavDestination destination, const SecondaryPanelContext& context, QWidget* parent);

}  // namespace sk
