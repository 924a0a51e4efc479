#pragma once

#include "application/settings/startup_preferences.h"
#include "state/settings/stored_setting_notifier.h"

namespace sk {

// The path the program opens at once onboarding is done: "/home", "/classes", "/forms" or
// "/records".
QString startupRouteForPreferences(const StartupPreferences& preferences);

// Holds where the program opens, kept under "startup_preferences".
class StartupPreferencesNotifier final : public StoredSettingNotifier<StartupPreferences> {
public:
    explicit StartupPreferencesNotifier(AppSettingsStore& settings);

    Result<Unit, RepositoryError> setDefaultDestination(StartupDestination destination);
};

}  // namespace sk
