#pragma once

#include "application/settings/color_scheme_preset.h"
#include "data/repositories/app_settings_store.h"
#include "domain/common/json.h"

#include <QString>

#include <optional>

namespace sk {

enum class AppThemeMode { system, light, dark };
enum class AppThemeDecorationIntensity { subtle, expressive };

// The stored name ("dark") and the text form ("AppThemeMode.dark") of a value.
QString appThemeModeName(AppThemeMode mode);
QString appThemeModeTextForm(AppThemeMode mode);
QString decorationIntensityName(AppThemeDecorationIntensity intensity);
QString decorationIntensityTextForm(AppThemeDecorationIntensity intensity);
// How strongly the decoration tints show: 0.45 for subtle, 1 for expressive.
double decorationStrength(AppThemeDecorationIntensity intensity);

// Pictures a theme may carry; kept and exchanged, drawn by no view yet.
struct AppThemeArtworkSlots {
    std::optional<QString> shellBannerAsset;
    std::optional<QString> cardMotifAsset;
    std::optional<QString> homeAccentAsset;

    bool operator==(const AppThemeArtworkSlots&) const = default;
};

// {"shellBannerAsset", "cardMotifAsset", "homeAccentAsset"}, each a text or null.
Json artworkSlotsToJson(const AppThemeArtworkSlots& artwork);
// Empty slots for anything but an object; each key's value in its text form, absent for null or
// a missing key.
AppThemeArtworkSlots artworkSlotsFromJson(const Json& json);

// The teacher's choice of colours, brightness and decoration. A copy with one field changed
// keeps the artwork slots.
struct AppThemeSettings {
    ColorSchemePreset scheme = ColorSchemePreset::materialBaseline;
    AppThemeMode mode = AppThemeMode::system;
    AppThemeDecorationIntensity decorationIntensity = AppThemeDecorationIntensity::subtle;
    AppThemeArtworkSlots artworkSlots;

    bool operator==(const AppThemeSettings&) const = default;
};

// {"scheme", "pack", "mode", "decorationIntensity", "artworkSlots"} in that order; also the
// profile's "themeSettings" entry.
Json appThemeSettingsToJson(const AppThemeSettings& settings);
// Field by field, falling back to the default of each field that names nothing known: the
// scheme by its name, else by its legacy pack word, else materialBaseline. Anything but an object
// gives the defaults.
AppThemeSettings appThemeSettingsFromJson(const Json& json);

inline const QString kAppThemeSettingsKey = QStringLiteral("app_theme_settings");
inline const QString kThemeModeKey = QStringLiteral("theme_mode");

// The stored settings: the JSON text under "app_theme_settings" when it is not blank and reads as
// JSON; otherwise the defaults with the mode named under "theme_mode", the older form of the
// setting. Never fails: what cannot be read gives the defaults, without a word.
AppThemeSettings readStoredAppThemeSettings(const AppSettingsStore& settings);
// Puts the JSON text under "app_theme_settings", then the mode's name under "theme_mode", so an
// older reader of the mode still finds it. Stops at the first failure.
Result<Unit, RepositoryError> writeStoredAppThemeSettings(AppSettingsStore& settings, const AppThemeSettings& theme);
// Removes "app_theme_settings", then "theme_mode".
Result<Unit, RepositoryError> clearStoredAppThemeSettings(AppSettingsStore& settings);

}  // namespace sk
