/*
 * Checks which entries of the home, settings and account panels are selected for a path. Each case
 * names a panel, a path and the full list of keys expected, so an extra match fails just like a
 * missing one.
 */
#include "state/panels/fixed_panel_entries.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace sk {
namespace fixed_panel_entries_test {
namespace {

// Collects every match in panel order instead of stopping at the first, so that two entries lit at
// once would show.
QStringList selectedAt(const std::vector<FixedPanelEntry>& entries, const QString& path) {
    QStringList keys;
    for (const FixedPanelEntry& entry : entries)
        if (entry.selectedAt(path)) keys << entry.key;
    return keys;
}

struct SelectionCase {
    const char* name;
    // A function rather than a list, so the entries are fetched when the test runs and not when
    // the cases are registered.
    const std::vector<FixedPanelEntry>& (*entries)();
    const char* path;
    QStringList selected;
};

// GoogleTest finds this by its name and parameter type and prints the case name where it would
// otherwise dump raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

class FixedPanelSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(FixedPanelSelection, SelectsTheEntriesOfThePath) {
    const SelectionCase& c = GetParam();
    EXPECT_EQ(selectedAt(c.entries(), QString::fromUtf8(c.path)), c.selected);
}

// Some entries cover their subpages and others do not: /settings/data/cloud-backups still selects
// settings_data, while /settings/sync/more selects nothing. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Paths, FixedPanelSelection,
    ::testing::Values(
        SelectionCase{"HomeSelectsHomepageOnly", homePanelEntries, "/home", {"home"}},
        SelectionCase{"HomeNotesSelectsHomeNotesOnly", homePanelEntries, "/home/notes", {"home_notes"}},
        SelectionCase{"HomeImagesSelectsHomeImagesOnly", homePanelEntries, "/home/images", {"home_images"}},
        SelectionCase{"SettingsGeneralByItsEnding", settingsPanelEntries, "/settings/general", {"settings_general"}},
        SelectionCase{"SettingsThemeByItsEnding", settingsPanelEntries, "/settings/theme", {"settings_theme"}},
        SelectionCase{"DataManagementStaysOnItsSubpages", settingsPanelEntries, "/settings/data/cloud-backups",
                      {"settings_data"}},
        SelectionCase{"AppInfoStaysOnItsSubpages", settingsPanelEntries, "/settings/app-info/privacy",
                      {"settings_app_info"}},
        SelectionCase{"SyncOnlyOnItsOwnPath", settingsPanelEntries, "/settings/sync/more", {}},
        SelectionCase{"ProblemReportByEquality", settingsPanelEntries, "/settings/problem-report",
                      {"settings_problem_report"}},
        SelectionCase{"UsageStaysOnItsRecentActivity", settingsPanelEntries, "/settings/usage/recent-activity",
                      {"settings_usage"}},
        SelectionCase{"SettingsRootSelectsNothing", settingsPanelEntries, "/settings", {}},
        SelectionCase{"AccountGeneral", accountPanelEntries, "/account/general", {"account_general"}},
        SelectionCase{"AccountAchievements", accountPanelEntries, "/account/achievements", {"account_achievements"}},
        SelectionCase{"AccountUsageSelectsNothing", accountPanelEntries, "/account/usage", {}}),
    [](const ::testing::TestParamInfo<SelectionCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace fixed_panel_entries_test
}  // namespace sk
