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
    // Takes the language as the store has it again (the desktop's, as at the start, when nothing
    // is stored), after something else wrote or removed it; the window that holds this notifier
    // follows at once. `changed` only on a change.
    void reloadFromStore();

private:
    QLocale desktop_;
};

}  // namespace sk
