/*
 * Translates the start destination to and from its stored name and keeps it as a small JSON object
 * in the settings store. One name table serves both directions, and reading falls back to home
 * wherever a name or the stored object cannot be used.
 */
#include "application/settings/startup_preferences.h"

#include "application/settings/stored_json_setting.h"
#include "domain/common/enum_names.h"
#include "domain/common/json_reader.h"

namespace sk {
namespace {

// These names are what is stored, so renaming one makes preferences already kept under the old
// name read as home, unless the reader maps it as it does "history".
constexpr EnumNames<StartupDestination, 4> kDestinationNames{{
    {StartupDestination::home, "home"},
    {StartupDestination::classes, "classes"},
    {StartupDestination::forms, "forms"},
    {StartupDestination::records, "records"},
}};

}  // namespace

QString startupDestinationName(StartupDestination destination) { return nameIn(kDestinationNames, destination); }

Json startupPreferencesToJson(const StartupPreferences& preferences) {
    Json json = Json::object();
    json["defaultDestination"] = toJson(startupDestinationName(preferences.defaultDestination));
    return json;
}

StartupPreferences startupPreferencesFromJson(const Json& json) {
    QString name = JsonReader(json).text("defaultDestination", QString());
    // Mapped before the lookup because the table has no "history" entry. Writing the preferences
    // back then stores "records".
    if (name == QLatin1String("history")) name = QStringLiteral("records");
    return {valueIn(kDestinationNames, name).value_or(StartupDestination::home)};
}

StartupPreferences readStoredStartupPreferences(const AppSettingsStore& settings) {
    const auto stored = readStoredObject(settings, kStartupPreferencesKey);
    return stored ? startupPreferencesFromJson(*stored) : StartupPreferences{};
}

Result<Unit, RepositoryError> writeStoredStartupPreferences(AppSettingsStore& settings,
                                                            const StartupPreferences& preferences) {
    return writeStoredJson(settings, kStartupPreferencesKey, startupPreferencesToJson(preferences));
}

Result<Unit, RepositoryError> clearStoredStartupPreferences(AppSettingsStore& settings) {
    // With the key gone, the next read gives the default preferences.
    return settings.remove(kStartupPreferencesKey);
}

}  // namespace sk
