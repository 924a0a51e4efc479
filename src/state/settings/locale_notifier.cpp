/*
 * Resolves the language through readStartingAppLocale() both at construction and on reload, so
 * that the two follow the same rule.
 */
#include "state/settings/locale_notifier.h"

#include "state/settings/starting_app_locale.h"

namespace sk {

// The base is built before `desktop_`, so its first value must come from the parameter.
LocaleNotifier::LocaleNotifier(AppSettingsStore& settings, const QLocale& desktop)
    : StoredSettingNotifier(settings, readStartingAppLocale(settings, desktop),
                            [](AppSettingsStore& store, const AppLocale& locale) {
                                return writeStoredAppLocale(store, locale);
                            }),
      desktop_(desktop) {}

void LocaleNotifier::reloadFromStore() { takeStored(readStartingAppLocale(settings(), desktop_)); }

}  // namespace sk
