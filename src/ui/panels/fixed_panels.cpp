/*
 * Builds side panel contents for the home, settings and account areas from fixed lists of entries.
 * An entry becomes a tile through one helper, which joins the icon found by its key, its label,
 * its route and whether the current path selects it. Settings and account put their whole list
 * through the same loop. Home differs: its first entry becomes the primary tile, and the rest wait
 * for the dashboard data to load.
 */
#include "state/panels/fixed_panel_entries.h"
#include "ui/panels/secondary_panel_builders.h"
#include "ui/panels/secondary_panel_texts.h"

namespace sk {
namespace {

struct FixedEntryLook {
    PanelIcon icon;
    const char* asset;
};

FixedEntryLook lookOf(const QString& key) {
    // Built on the first call and shared by later ones. Its keys must match the keys of the panel
    // entries.
    static const QHash<QString, FixedEntryLook> looks = {
        {"home", {PanelIcon::dashboard, "icons8-Home-Homepage.svg"}},
        {"home_images", {PanelIcon::photoLibrary, "icons8-Home-Home Images.svg"}},
        {"home_notes", {PanelIcon::checklist, "icons8-Home-Home Notes.svg"}},
        {"settings_general", {PanelIcon::tune, "icons8-Settings-General.svg"}},
        {"settings_theme", {PanelIcon::palette, "icons8-Settings-Theme.svg"}},
        {"settings_language", {PanelIcon::language, "icons8-Settings-Language.svg"}},
        {"settings_data", {PanelIcon::storage, "icons8-Settings-Data Management.svg"}},
        {"settings_sync", {PanelIcon::sync, "icons8-Settings-Sync.svg"}},
        {"settings_problem_report", {PanelIcon::bugReport, "icons8-Account-Problem Report.svg"}},
        {"settings_usage", {PanelIcon::barChart, "icons8-Account-Usage.svg"}},
        {"settings_app_info", {PanelIcon::info, "icons8-Settings-App Info.svg"}},
        {"account_general", {PanelIcon::person, "icons8-Account-General.svg"}},
        {"account_achievements", {PanelIcon::emojiEvents, "icons8-Account-Achievements.svg"}},
    };
    // A key missing from the table gets the folder icon and no asset name.
    return looks.value(key, {PanelIcon::folder, ""});
}

SecondaryPanelItem fixedTile(const FixedPanelEntry& entry, const PanelNavigation& navigation) {
    const FixedEntryLook look = lookOf(entry.key);
    SecondaryPanelItem tile;
    tile.icon = look.icon;
    tile.iconAsset = QStringLiteral("assets/images/icons/") + QString::fromUtf8(look.asset);
    tile.title = SecondaryPanelTexts::fixedEntryLabel(entry.key);
    // Worked out once, against the path at the time the panel is built.
    tile.selected = entry.selectedAt(navigation.path());
    tile.onTap = navigation.goTo(entry.route);
    return tile;
}

SecondaryPanelContent fixedEntriesPanel(const QString& title, PanelIcon artwork,
                                        const std::vector<FixedPanelEntry>& entries, const PanelNavigation& navigation) {
    SecondaryPanelContent content;
    content.title = title;
    content.artwork = artwork;
    for (const FixedPanelEntry& entry : entries) content.items.push_back(fixedTile(entry, navigation));
    return content;
}

}  // namespace

SecondaryPanelContent buildHomePanel(PanelScope& scope) {
    const std::vector<FixedPanelEntry>& entries = homePanelEntries();
    SecondaryPanelContent content;
    content.title = SecondaryPanelTexts::homeHeading();
    content.artwork = PanelIcon::home;
    // Set before the dashboard is looked at, so the tile is there while loading and after an error
    // too. The entry list must not be empty: front() here and std::next below both rely on a first
    // entry.
    content.primaryTile = fixedTile(entries.front(), scope.navigation);
    const auto& dashboard = scope.data.homeDashboard();
    if (dashboard.isLoading()) {
        content.items = secondaryPanelLoadingItems(PanelIcon::home, 3);
    } else if (dashboard.hasError()) {
        // On an error the note stands in for the remaining entries, and items stays empty.
        content.note = PanelListNote{SecondaryPanelTexts::homepageNote(), false};
    } else {
        // Starts at the second entry, since the first is already the primary tile and would show
        // twice.
        for (auto entry = std::next(entries.begin()); entry != entries.end(); ++entry)
            content.items.push_back(fixedTile(*entry, scope.navigation));
    }
    return content;
}

SecondaryPanelContent buildSettingsPanel(PanelScope& scope) {
    return fixedEntriesPanel(SecondaryPanelTexts::settingsHeading(), PanelIcon::settings, settingsPanelEntries(),
                             scope.navigation);
}

SecondaryPanelContent buildAccountPanel(PanelScope& scope) {
    return fixedEntriesPanel(SecondaryPanelTexts::accountHeading(), PanelIcon::person, accountPanelEntries(),
                             scope.navigation);
}

}  // namespace sk
