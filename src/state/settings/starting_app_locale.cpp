/*
 * Chooses the starting language, asking the store before the desktop.
 */
#include "state/settings/starting_app_locale.h"

namespace sk {

AppLocale appLocaleOfLanguage(const QLocale& locale) {
    return locale.language() == QLocale::Malay ? AppLocale::bahasaMelayu : AppLocale::english;
}

AppLocale readStartingAppLocale(const AppSettingsStore& settings, const QLocale& desktop) {
    const auto stored = settings.read(kAppLocaleKey);
    // Only a successful read that finds nothing uses the desktop; a failed read goes on to
    // readStoredAppLocale().
    if (stored.isSuccess() && stored.value().isEmpty()) return appLocaleOfLanguage(desktop);
    return readStoredAppLocale(settings);
}

}  // namespace sk
