/*
 * Passes each change of the stored dashboard on as `changed` and reads the dashboard and its
 * notifier from the container at every call, so a listener asks again after the signal.
 */
#include "state/home/home_notes_sources.h"

#include "state/providers/home_dashboard_providers.h"

namespace sk {

HomeNotesSources::HomeNotesSources(ProviderContainer& providers) : providers_(providers) {
    subscriptions_.push_back(providers_.listen(homeDashboardStateProvider, [this] { Q_EMIT changed(); }));
}

HomeNotesSources::~HomeNotesSources() = default;

const AsyncValue<HomeDashboardState>& HomeNotesSources::dashboard() { return providers_.read(homeDashboardStateProvider).value(); }

HomeDashboardNotifier& HomeNotesSources::notifier() { return providers_.read(homeDashboardNotifierProvider); }

}  // namespace sk
