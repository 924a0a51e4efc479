#pragma once

#include "application/settings/app_locale.h"
#include "state/settings/stored_setting_notifier.h"

#include <QLocale>

namespace sk {

// Holds the language of the interface, kept by name under "app_locale". It starts in the language
// the program starts in (the desktop session's Malay when nothing is stored), so that choosing
// English on a Malay desktop is a change.
class LocaleNotifier final : public StoredSettingNotifier<AppLocale> {
public:
    LocaleNotifier(AppSettingsStore& settings, const QLocale& desktop);

    Result<Unit, RepositoryError> setLocale(AppLocale locale) { return update(locale); }
};

}  // namespace sk
