/*
 * Holds the fixed tables of panel entries. Each row gives the key, the route, the path to compare
 * and the way to compare it, which FixedPanelEntry::selectedAt() applies to the current path.
 */
#include "state/panels/fixed_panel_entries.h"

namespace sk {

const std::vector<FixedPanelEntry>& homePanelEntries() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<FixedPanelEntry> entries = {
        {"home", "/home", "/home", PanelPathMatch::equals},
        {"home_images", "/home/images", "/home/images", PanelPathMatch::equals},
        {"home_notes", "/home/notes", "/home/notes", PanelPathMatch::equals},
    };
    return entries;
}

const std::vector<FixedPanelEntry>& settingsPanelEntries() {
    // An `endsWith` row ignores what comes before its ending: "/account/general" would select the
    // first row as well, so this table suits only paths of the settings panel. A `within` row also
    // covers subpages, so "/settings/usage/x" selects the usage row.
    static const std::vector<FixedPanelEntry> entries = {
        {"settings_general", "/settings/general", "/general", PanelPathMatch::endsWith},
        {"settings_theme", "/settings/theme", "/theme", PanelPathMatch::endsWith},
        {"settings_language", "/settings/language", "/language", PanelPathMatch::endsWith},
        {"settings_data", "/settings/data", "/settings/data", PanelPathMatch::within},
        {"settings_sync", "/settings/sync", "/settings/sync", PanelPathMatch::equals},
        {"settings_problem_report", "/settings/problem-report", "/settings/problem-report", PanelPathMatch::equals},
        {"settings_usage", "/settings/usage", "/settings/usage", PanelPathMatch::within},
        {"settings_app_info", "/settings/app-info", "/settings/app-info", PanelPathMatch::within},
    };
    return entries;
}

const std::vector<FixedPanelEntry>& accountPanelEntries() {
    static const std::vector<FixedPanelEntry> entries = {
        {"account_general", "/account/general", "/general", PanelPathMatch::endsWith},
        {"account_achievements", "/account/achievements", "/account/achievements", PanelPathMatch::equals},
    };
    return entries;
}

}  // namespace sk
