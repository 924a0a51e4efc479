/*
 * Turns the current source values into everything the home page shows. The sources are first cut
 * down to active forms and the newest few records, classes and groups, and the quick start,
 * timeline, recent rows, notes and image panel are then built from those. The usage tally is the
 * one thing carried from call to call, and it belongs to the caller.
 */
#include "state/home/home_screen_state.h"

#include <algorithm>

namespace sk {
namespace {

// The static empty value, one for each T, outlives every call, so callers may keep the result as a
// reference; a local one would dangle.
template <class T>
const T& homeSourceDataOrEmpty(const AsyncValue<T>& value) {
    static const T empty{};
    return value.hasData() ? value.data() : empty;
}

}  // namespace

std::vector<HomeTodoNote> sortedHomeNotes(std::vector<HomeTodoNote> notes) {
    // An open note precedes a completed one even if the completed one changed later. The id
    // settles equal times because std::sort does not keep the order of equal elements.
    std::sort(notes.begin(), notes.end(), [](const HomeTodoNote& a, const HomeTodoNote& b) {
        if (a.isCompleted != b.isCompleted) return !a.isCompleted;
        if (a.updatedAt != b.updatedAt) return b.updatedAt < a.updatedAt;
        return a.id < b.id;
    });
    return notes;
}

HomeScreenState deriveHomeScreenState(const HomeSourceValues& sources) {
    HomeFormUsageTally usage;
    return deriveHomeScreenState(sources, usage);
}

HomeScreenState deriveHomeScreenState(const HomeSourceValues& sources, HomeFormUsageTally& usageTally) {
    HomeScreenState state;
    // One source that has stopped loading is enough to build the page, with the others shown as
    // empty. The wallpaper has no part in this, and the tally is left untouched on the early
    // return.
    state.loading = sources.dashboard.isLoading() && sources.records.isLoading() && sources.forms.isLoading() &&
                    sources.templates.isLoading() && sources.classes.isLoading() && sources.groups.isLoading();
    if (state.loading) return state;
    const SavedRecordList& allRecords = homeSourceDataOrEmpty(sources.records);
    // Every list of the page shows the newest few records alone.
    const SavedRecordList records = sortedRecords(allRecords, kHomeRecentLimit);
    // The library's forms are copied only when some are not active: a save reads them as they are.
    const std::vector<CombinedFormItem>& libraryForms = homeSourceDataOrEmpty(sources.forms);
    const bool allActive = std::all_of(libraryForms.begin(), libraryForms.end(), isActiveForm);
    const std::vector<CombinedFormItem> someForms = allActive ? std::vector<CombinedFormItem>{} : activeForms(libraryForms);
    // `forms` refers either to the source's own list or to `someForms`, so both must outlive its
    // last use. An empty library counts as all active.
    const std::vector<CombinedFormItem>& forms = allActive ? libraryForms : someForms;
    // The panels and the timeline show only the newest few classes and groups.
    const std::vector<ClassGroup> classes = sortedClasses(homeSourceDataOrEmpty(sources.classes), kHomeRecentLimit);
    const std::vector<Group> groups = sortedGroups(homeSourceDataOrEmpty(sources.groups), kHomeRecentLimit);
    // The tally takes the full list, not the five records kept above, or a form with 40 records
    // would count 5 at most. It must follow the records before the usage is asked for.
    usageTally.follow(allRecords);
    const std::vector<RecentFormUsage> usage = usageTally.recentUsage(forms);
    state.quickStart = buildQuickStartSteps(forms, usage, records);
    state.timeline = buildTimelineEntries(classes, groups, records, homeSourceDataOrEmpty(sources.templates));
    state.recentForms = recentFormRows(usage);
    state.recentRecords = recentRecordRows(records);
    state.recentClasses = recentClassRows(classes);
    state.recentGroups = recentGroupRows(groups);
    const HomeDashboardState& dashboard = homeSourceDataOrEmpty(sources.dashboard);
    state.notes = sortedHomeNotes(dashboard.todoNotes);
    // If several images are marked active, the first in the dashboard's order is shown.
    const auto active =
        std::find_if(dashboard.images.begin(), dashboard.images.end(), [](const HomeDashboardImage& image) { return image.isActive; });
    if (active != dashboard.images.end()) {
        state.imagePanel.activeImage = *active;
    } else if (sources.wallpaper.hasAssetWallpaper()) {
        state.imagePanel.wallpaperAsset = sources.wallpaper.assetPath->trimmed();
    } else if (sources.wallpaper.hasCustomWallpaper()) {
        state.imagePanel.wallpaperSha256 = sources.wallpaper.customImageSha256->trimmed();
    }
    return state;
}

}  // namespace sk
