#pragma once

#include "application/settings/app_locale.h"
#include "data/repositories/app_settings_store.h"

#include <QLocale>

namespace sk {

// The language of a locale's texts: Malay for the language "ms" whatever the region, English for
// every other language.
AppLocale appLocaleOfLanguage(const QLocale& locale);

// The language the program starts in: the stored one; when none is stored, the desktop
// session's when it is Malay, else English. Nothing is stored here.
AppLocale readStartingAppLocale(const AppSettingsStore& settings, const QLocale& desktop);

}  // namespace sk
