#pragma once

#include "data/repositories/app_settings_store.h"

#include <QString>

#include <optional>

namespace sk {

// The language of the interface. Stored by name under "app_locale" of "app_settings".
enum class AppLocale { english, bahasaMelayu };

inline const QString kAppLocaleKey = QStringLiteral("app_locale");

QString appLocaleName(AppLocale locale);
// The locale of exactly that name; english for anything else (a language code too) or nothing.
AppLocale appLocaleFromStorageValue(const std::optional<QString>& stored);

// The stored locale; english when nothing readable is stored.
AppLocale readStoredAppLocale(const AppSettingsStore& settings);
Result<Unit, RepositoryError> writeStoredAppLocale(AppSettingsStore& settings, AppLocale locale);
Result<Unit, RepositoryError> clearStoredAppLocale(AppSettingsStore& settings);

}  // namespace sk
