#pragma once

#include "state/panels/panel_path_match.h"

#include <QString>

#include <vector>

namespace sk {

// The entries of the panels whose entries never change (home, settings, account): where each
// leads and when it shows selected. The screens add the texts and icons by `key`.
struct FixedPanelEntry {
    QString key;        // "home", "home_images", "settings_general" ...
    QString route;      // where a tap goes
    QString matchPath;  // what the current path is compared with
    PanelPathMatch match = PanelPathMatch::equals;

    bool selectedAt(const QString& path) const { return panelPathSelects(path, matchPath, match); }
};

// "/home" (the primary entry), then "/home/images" and "/home/notes"; each selected only on its
// own path.
const std::vector<FixedPanelEntry>& homePanelEntries();
// General, Theme and Language by the end of the path; Data Management and App Info with every
// page below them; Sync and Problem Report by equality.
const std::vector<FixedPanelEntry>& settingsPanelEntries();
// General, by the end of the path.
const std::vector<FixedPanelEntry>& accountPanelEntries();

}  // namespace sk
