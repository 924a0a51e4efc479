/*
 * Makes the secondary panel of a section by pairing the section's content builder with a view,
 * which gets the context's source maker called once for it.
 */
#include "ui/panels/secondary_panel_factory.h"

#include "ui/panels/secondary_panel_builders.h"

namespace sk {
namespace {

PanelContentBuilder builderFor(NavDestination destination) {
    switch (destination) {
        case NavDestination::home: return buildHomePanel;
        case NavDestination::forms: return buildFormsPanel;
        case NavDestination::shop: return buildShopPanel;
        case NavDestination::classes: return buildClassesPanel;
        case NavDestination::groups: return buildGroupsPanel;
        case NavDestination::records: return buildRecordsPanel;
        case NavDestination::settings: return buildSettingsPanel;
        case NavDestination::account: return buildAccountPanel;
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // can warn about a section that lacks its case.
    return buildHomePanel;
}

}  // namespace

QWidget* createSecondaryPanel(NavDestination destination, const SecondaryPanelContext& context, QWidget* parent) {
    auto* panel = new SecondaryPanelView(context.sources(), context.router, context.onNavigate, builderFor(destination), parent);
    panel->setObjectName(QStringLiteral("secondary_panel_") + navDestinationName(destination));
    return panel;
}

}  // namespace sk
