#pragma once

#include "application/settings/app_theme_settings.h"
#include "data/repositories/app_settings_store.h"

#include <QObject>

namespace sk {

// Holds the teacher's theme settings. Reads the store when made and on reloadFromStore();
// otherwise the state changes only through `update`, which writes first and publishes only what was stored, so the
// stored value and the state agree after every completed update. Main thread only.
class AppThemeSettingsNotifier final : public QObject {
    Q_OBJECT
public:
    // `settings` is the "app_settings" store and must outlive the notifier.
    explicit AppThemeSettingsNotifier(AppSettingsStore& settings, QObject* parent = nullptr);

    const AppThemeSettings& state() const { return state_; }

    // Stores the settings and makes them the state; a failed write leaves the old state and
    // answers the failure. `changed` follows only a real change.
    Result<Unit, RepositoryError> update(const AppThemeSettings& settings);
    Result<Unit, RepositoryError> setThemeMode(AppThemeMode mode);
    Result<Unit, RepositoryError> setThemeScheme(ColorSchemePreset scheme);
    Result<Unit, RepositoryError> setDecorationIntensity(AppThemeDecorationIntensity intensity);
    // Takes the stored settings as the state again, after something else wrote them (a pulled
    // theme); the window that holds this notifier follows at once. `changed` only on a change.
    void reloadFromStore();

signals:
    void changed();

private:
    AppSettingsStore& settings_;
    AppThemeSettings state_;
};

}  // namespace sk
