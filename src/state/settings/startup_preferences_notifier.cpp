/*
 * Turns the stored start destination into a route and changes it through the base class, which
 * writes before it takes the new state.
 */
#include "state/settings/startup_preferences_notifier.h"

namespace sk {

QString startupRouteForPreferences(const StartupPreferences& preferences) {
    return "/" + startupDestinationName(preferences.defaultDestination);
}

StartupPreferencesNotifier::StartupPreferencesNotifier(AppSettingsStore& settings)
    : StoredSettingNotifier(settings, readStoredStartupPreferences(settings), writeStoredStartupPreferences) {}

Result<Unit, RepositoryError> StartupPreferencesNotifier::setDefaultDestination(StartupDestination destination) {
    // Starts from a copy of the state, so any other preference is written back unchanged.
    StartupPreferences next = state();
    next.defaultDestination = destination;
    return update(next);
}

}  // namespace sk
