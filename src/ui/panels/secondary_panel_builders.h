#pragma once

#include "ui/panels/secondary_panel_view.h"

namespace sk {

// The content of each section's secondary panel, from what it watches and where the router
// stands. Each reads only through the scope, so its panel follows exactly that.

// Home: "Homepage", then "Home Images" and "Home Notes" once the dashboard has loaded.
SecondaryPanelContent buildHomePanel(PanelScope& scope);
// Settings and account: fixed entries only.
SecondaryPanelContent buildSettingsPanel(PanelScope& scope);
SecondaryPanelContent buildAccountPanel(PanelScope& scope);
// Forms: the table-form panel on a table's paths, the form outline on the builder's and a
// form's paths, else every form and table form, pinned first.
SecondaryPanelContent buildFormsPanel(PanelScope& scope);
// Shop: the professional pack's starter forms.
SecondaryPanelContent buildShopPanel(PanelScope& scope);
// Classes and groups: the first five of the live list, pinned, then active, then inactive.
SecondaryPanelContent buildClassesPanel(PanelScope& scope);
SecondaryPanelContent buildGroupsPanel(PanelScope& scope);
// Records: the browser's folders and the 30 newest of the teacher's own records.
SecondaryPanelContent buildRecordsPanel(PanelScope& scope);

}  // namespace sk
