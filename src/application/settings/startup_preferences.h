#pragma once

#include "data/repositories/app_settings_store.h"
#include "domain/common/json.h"

#include <QString>

namespace sk {

// Where the program opens once onboarding is done.
enum class StartupDestination { home, classes, forms, records };

struct StartupPreferences {
    StartupDestination defaultDestination = StartupDestination::home;

    bool operator==(const StartupPreferences&) const = default;
};

inline const QString kStartupPreferencesKey = QStringLiteral("startup_preferences");

QString startupDestinationName(StartupDestination destination);

// {"defaultDestination": the destination's name}.
Json startupPreferencesToJson(const StartupPreferences& preferences);
// The destination of that name, "history" (an earlier name) read as records; home for
// anything else.
StartupPreferences startupPreferencesFromJson(const Json& json);

// The stored preferences (a JSON object as text under "startup_preferences"); the defaults when
// nothing readable is stored.
StartupPreferences readStoredStartupPreferences(const AppSettingsStore& settings);
Result<Unit, RepositoryError> writeStoredStartupPreferences(AppSettingsStore& settings,
                                                            const StartupPreferences& preferences);
Result<Unit, RepositoryError> clearStoredStartupPreferences(AppSettingsStore& settings);

}  // namespace sk
