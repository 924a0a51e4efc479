#include "state/settings/locale_notifier.h"

namespace sk {

LocaleNotifier::LocaleNotifier(AppSettingsStore& settings)
    : StoredSettingNotifier(settings, readStoredAppLocale(settings),
                            [](AppSettingsStore& store, const AppLocale& locale) {
                                return writeStoredAppLocale(store, locale);
                            }) {}

}  // namespace sk
