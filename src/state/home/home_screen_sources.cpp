#include "state/home/home_screen_sources.h"

#include "state/providers/saved_record_providers.h"
#include "state/providers/teaching_data_providers.h"

namespace sk {

HomeScreenSources::HomeScreenSources(ProviderContainer& providers) : providers_(providers) {
    const auto changed = [this] { Q_EMIT this->changed(); };
    for (const ProviderBase* provider : std::initializer_list<const ProviderBase*>{
             &allSavedRecordsStreamProvider, &combinedFormsProvider, &formTemplatesStreamProvider,
             &classGroupsStreamProvider, &groupsStreamProvider})
        subscriptions_.push_back(providers_.listen(*provider, changed));
}

HomeScreenSources::~HomeScreenSources() = default;

void HomeScreenSources::followDashboard(const ProviderBase& provider, std::function<bool()> loading) {
    dashboardLoading_ = std::move(loading);
    subscriptions_.push_back(providers_.listen(provider, [this] { Q_EMIT changed(); }));
}

HomeSourceValues HomeScreenSources::values() {
    return {providers_.read(allSavedRecordsStreamProvider).value(),
            providers_.read(combinedFormsProvider),
            providers_.read(formTemplatesStreamProvider).value(),
            providers_.read(classGroupsStreamProvider).value(),
            providers_.read(groupsStreamProvider).value(),
            !dashboardLoading_ || dashboardLoading_()};
}

}  // namespace sk
