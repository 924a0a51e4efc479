/*
 * Turns the interface language into its stored name and back, using one table for both directions.
 * Reading cannot fail: a failed read, a missing value and an unknown name all end as english, so
 * callers cannot tell them apart. Writing and clearing do hand the store's error back.
 */
#include "application/settings/app_locale.h"

#include "domain/common/enum_names.h"

namespace sk {
namespace {

constexpr EnumNames<AppLocale, 2> kLocaleNames{{
    {AppLocale::english, "english"},
    {AppLocale::bahasaMelayu, "bahasaMelayu"},
}};

}  // namespace

QString appLocaleName(AppLocale locale) { return nameIn(kLocaleNames, locale); }

AppLocale appLocaleFromStorageValue(const std::optional<QString>& stored) {
    if (!stored) return AppLocale::english;
    return valueIn(kLocaleNames, *stored).value_or(AppLocale::english);
}

AppLocale readStoredAppLocale(const AppSettingsStore& settings) {
    const auto stored = settings.read(kAppLocaleKey);
    return appLocaleFromStorageValue(stored.isSuccess() ? stored.value().text() : std::nullopt);
}

Result<Unit, RepositoryError> writeStoredAppLocale(AppSettingsStore& settings, AppLocale locale) {
    return settings.write(kAppLocaleKey, SettingValue::ofText(appLocaleName(locale)));
}

Result<Unit, RepositoryError> clearStoredAppLocale(AppSettingsStore& settings) { return settings.remove(kAppLocaleKey); }

}  // namespace sk
