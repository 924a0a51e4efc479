/*
 * Joins the changes of seven providers into one `changed` signal and gathers their current values
 * on request. The signal does not tell which provider changed, so its listener calls values() and
 * takes them all afresh.
 */
#include "state/home/home_screen_sources.h"

#include "state/providers/home_dashboard_providers.h"
#include "state/providers/saved_record_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/teaching_data_providers.h"

namespace sk {

HomeScreenSources::HomeScreenSources(ProviderContainer& providers) : providers_(providers) {
    // `this->` is needed: inside the lambda the bare name would mean the local being defined, not
    // the signal.
    const auto changed = [this] { Q_EMIT this->changed(); };
    for (const ProviderBase* provider : std::initializer_list<const ProviderBase*>{
             &allSavedRecordsStreamProvider, &combinedFormsProvider, &formTemplatesStreamProvider,
             &classGroupsStreamProvider, &groupsStreamProvider, &homeDashboardStateProvider,
             &secondaryPanelWallpaperProvider})
        subscriptions_.push_back(providers_.listen(*provider, changed));
}

HomeScreenSources::~HomeScreenSources() = default;

HomeSourceValues HomeScreenSources::values() {
    // The values fill HomeSourceValues by position, so their order must match its members; all but
    // the wallpaper are bound there as references.
    return {providers_.read(allSavedRecordsStreamProvider).value(),
            providers_.read(combinedFormsProvider),
            providers_.read(formTemplatesStreamProvider).value(),
            providers_.read(classGroupsStreamProvider).value(),
            providers_.read(groupsStreamProvider).value(),
            providers_.read(homeDashboardStateProvider).value(),
            providers_.read(secondaryPanelWallpaperProvider).state()};
}

}  // namespace sk
