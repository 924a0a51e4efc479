/*
 * Joins the dashboard and the class list into one source for the home pages. Either provider's
 * notice becomes the same `changed` signal, after which the pages read the values they need from
 * the container.
 */
#include "state/home/home_dashboard_sources.h"

#include "state/providers/home_dashboard_providers.h"
#include "state/providers/teaching_data_providers.h"

namespace sk {

HomeDashboardSources::HomeDashboardSources(ProviderContainer& providers) : providers_(providers) {
    // The signal doesn't say which provider changed, so a listener has to treat both values as
    // possibly new.
    for (const ProviderBase* provider :
         std::initializer_list<const ProviderBase*>{&homeDashboardStateProvider, &classGroupsStreamProvider})
        subscriptions_.push_back(providers_.listen(*provider, [this] { Q_EMIT changed(); }));
}

HomeDashboardSources::~HomeDashboardSources() = default;

const AsyncValue<HomeDashboardState>& HomeDashboardSources::dashboard() { return providers_.read(homeDashboardStateProvider).value(); }

const AsyncValue<std::vector<ClassGroup>>& HomeDashboardSources::classes() {
    return providers_.read(classGroupsStreamProvider).value();
}

HomeDashboardNotifier& HomeDashboardSources::notifier() { return providers_.read(homeDashboardNotifierProvider); }

}  // namespace sk
