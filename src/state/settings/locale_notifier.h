#pragma once

#include "state/settings/app_locale.h"
#include "state/settings/stored_setting_notifier.h"

namespace sk {

// Holds the language of the interface, kept by name under "app_locale".
class LocaleNotifier final : public StoredSettingNotifier<AppLocale> {
public:
    explicit LocaleNotifier(AppSettingsStore& settings);

    Result<Unit, RepositoryError> setLocale(AppLocale locale) { return update(locale); }
};

}  // namespace sk
