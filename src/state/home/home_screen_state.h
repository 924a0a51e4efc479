#pragma once

#include "application/settings/secondary_panel_wallpaper_settings.h"
#include "domain/entities/app_state/home_dashboard_state.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/group.h"
#include "domain/entities/saved_record_list.h"
#include "state/home/home_form_usage_tally.h"
#include "state/home/home_lists.h"
#include "state/home/home_quick_start.h"
#include "state/home/home_timeline.h"
#include "state/lists/combined_form_item.h"
#include "state/providers/kit/async_value.h"

#include <vector>

namespace sk {

// What the home page follows: the active records (newest save first), the forms library, the
// live templates, classes and groups, and the home dashboard.
struct HomeSourceValues {
    const AsyncValue<SavedRecordList>& records;
    const AsyncValue<std::vector<CombinedFormItem>>& forms;
    const AsyncValue<std::vector<FormTemplate>>& templates;
    const AsyncValue<std::vector<ClassGroup>>& classes;
    const AsyncValue<std::vector<Group>>& groups;
    const AsyncValue<HomeDashboardState>& dashboard;
    SecondaryPanelWallpaperSettings wallpaper;  // the secondary panel's
};

// What the home page's image panel shows: the active timetable image, else the secondary panel's
// wallpaper (a built-in one winning over a custom one), else its empty state.
struct HomeImagePanelContent {
    std::optional<HomeDashboardImage> activeImage;
    std::optional<QString> wallpaperAsset;   // a built-in wallpaper's path
    std::optional<QString> wallpaperSha256;  // the teacher's own wallpaper's blob

    bool isEmpty() const { return !activeImage && !wallpaperAsset && !wallpaperSha256; }
    bool operator==(const HomeImagePanelContent&) const = default;
};

// Everything the home page shows of its sources, worked out once per change of one of them.
struct HomeScreenState {
    bool loading = true;  // all six sources still load: the page shows its skeleton
    std::vector<HomeQuickStartStep> quickStart;
    std::vector<HomeTimelineEntry> timeline;
    std::vector<HomeItemRow> recentForms;
    std::vector<HomeItemRow> recentRecords;
    std::vector<HomeItemRow> recentClasses;
    std::vector<HomeItemRow> recentGroups;
    std::vector<HomeTodoNote> notes;  // in the featured panel's order (sortedHomeNotes)
    HomeImagePanelContent imagePanel;

    bool operator==(const HomeScreenState&) const = default;
};

// The to-do notes open first, then the completed ones, each newest change first; equal times by id.
std::vector<HomeTodoNote> sortedHomeNotes(std::vector<HomeTodoNote> notes);

// The page's state; a source that loads or has failed counts as empty. The form usage follows the
// records through `usage`, kept from one change to the next; without one every record is counted.
HomeScreenState deriveHomeScreenState(const HomeSourceValues& sources, HomeFormUsageTally& usage);
HomeScreenState deriveHomeScreenState(const HomeSourceValues& sources);

}  // namespace sk
