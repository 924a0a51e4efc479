/*
 * Keeps a copy of the stored theme settings and signals when it changes. The three setters copy
 * the state, replace one member and go through update, so the other two settings are written back
 * as they were.
 */
#include "state/settings/app_theme_settings_notifier.h"

namespace sk {

AppThemeSettingsNotifier::AppThemeSettingsNotifier(AppSettingsStore& settings, QObject* parent)
    : QObject(parent), settings_(settings), state_(readStoredAppThemeSettings(settings)) {}

void AppThemeSettingsNotifier::reloadFromStore() {
    AppThemeSettings stored = readStoredAppThemeSettings(settings_);
    // An equal value returns early, so reloading after a write that altered nothing stays silent.
    if (stored == state_) return;
    state_ = std::move(stored);
    Q_EMIT changed();
}

Result<Unit, RepositoryError> AppThemeSettingsNotifier::update(const AppThemeSettings& settings) {
    auto written = writeStoredAppThemeSettings(settings_, settings);
    // Leaving before the state is touched keeps the old theme after a failed write.
    if (written.isFailure()) return written;
    if (settings != state_) {
        // Assigned before the signal, so a slot that calls state() sees the new settings.
        state_ = settings;
        Q_EMIT changed();
    }
    return written;
}

Result<Unit, RepositoryError> AppThemeSettingsNotifier::setThemeMode(AppThemeMode mode) {
    AppThemeSettings next = state_;
    next.mode = mode;
    return update(next);
}

Result<Unit, RepositoryError> AppThemeSettingsNotifier::setThemeScheme(ColorSchemePreset scheme) {
    AppThemeSettings next = state_;
    next.scheme = scheme;
    return update(next);
}

Result<Unit, RepositoryError> AppThemeSettingsNotifier::setDecorationIntensity(AppThemeDecorationIntensity intensity) {
    AppThemeSettings next = state_;
    next.decorationIntensity = intensity;
    return update(next);
}

}  // namespace sk
