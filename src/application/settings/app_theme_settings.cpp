/*
 * Converts the theme settings to and from JSON and keeps them in the settings store under two
 * keys. The JSON text holds everything, and the second key holds the mode's name alone. Reading
 * tries the JSON first and turns to the mode only when that text is missing, blank or does not
 * parse. Writing and clearing handle the JSON key first and stop at the first error, which they
 * return.
 */
#include "application/settings/app_theme_settings.h"

#include "application/settings/stored_json_setting.h"
#include "domain/common/enum_names.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"

namespace sk {
namespace {

constexpr EnumNames<AppThemeMode, 3> kModeNames{{
    {AppThemeMode::system, "system"},
    {AppThemeMode::light, "light"},
    {AppThemeMode::dark, "dark"},
}};

constexpr EnumNames<AppThemeDecorationIntensity, 2> kIntensityNames{{
    {AppThemeDecorationIntensity::subtle, "subtle"},
    {AppThemeDecorationIntensity::expressive, "expressive"},
}};

// The text form of the value under the key; none when the key is missing or null.
std::optional<QString> memberTextForm(const Json& object, const char* key) {
    const Json& value = jsonMember(object, key);
    if (value.is_null()) return std::nullopt;
    return textForm(value);
}

Json optionalTextToJson(const std::optional<QString>& text) { return text ? toJson(*text) : Json(nullptr); }

// The scheme's name wins, and the pack word counts only when that name is blank or unknown. So
// "scheme": "nope" with "pack": "sea" gives cyanM3. The order matters because the two vocabularies
// overlap: "sakura" as a scheme is the preset sakura, but as a pack word it is pinkM3.
ColorSchemePreset presetFromJson(const Json& json) {
    const QString name = textForm(jsonMember(json, "scheme")).trimmed();
    if (!name.isEmpty()) {
        if (const auto preset = colorSchemePresetNamed(name)) return *preset;
    }
    return colorSchemePresetOfPackWord(textForm(jsonMember(json, "pack")).trimmed())
        .value_or(ColorSchemePreset::materialBaseline);
}

}  // namespace

QString appThemeModeName(AppThemeMode mode) { return nameIn(kModeNames, mode); }
QString appThemeModeTextForm(AppThemeMode mode) { return QStringLiteral("AppThemeMode.") + appThemeModeName(mode); }

QString decorationIntensityName(AppThemeDecorationIntensity intensity) { return nameIn(kIntensityNames, intensity); }
QString decorationIntensityTextForm(AppThemeDecorationIntensity intensity) {
    return QStringLiteral("AppThemeDecorationIntensity.") + decorationIntensityName(intensity);
}

double decorationStrength(AppThemeDecorationIntensity intensity) {
    return intensity == AppThemeDecorationIntensity::expressive ? 1.0 : 0.45;
}

Json artworkSlotsToJson(const AppThemeArtworkSlots& artwork) {
    Json json = Json::object();
    // An empty slot is written as null rather than left out, so the object has the same three keys
    // whatever the slots hold.
    json["shellBannerAsset"] = optionalTextToJson(artwork.shellBannerAsset);
    json["cardMotifAsset"] = optionalTextToJson(artwork.cardMotifAsset);
    json["homeAccentAsset"] = optionalTextToJson(artwork.homeAccentAsset);
    return json;
}

AppThemeArtworkSlots artworkSlotsFromJson(const Json& json) {
    if (!json.is_object()) return {};
    return {memberTextForm(json, "shellBannerAsset"), memberTextForm(json, "cardMotifAsset"),
            memberTextForm(json, "homeAccentAsset")};
}

Json appThemeSettingsToJson(const AppThemeSettings& settings) {
    Json json = Json::object();
    json["scheme"] = toJson(colorSchemePresetName(settings.scheme));
    // Derived from the scheme, not a setting of its own. When read back it matters only if the
    // scheme's name is not recognised.
    json["pack"] = toJson(legacyPackName(settings.scheme));
    json["mode"] = toJson(appThemeModeName(settings.mode));
    json["decorationIntensity"] = toJson(decorationIntensityName(settings.decorationIntensity));
    json["artworkSlots"] = artworkSlotsToJson(settings.artworkSlots);
    return json;
}

AppThemeSettings appThemeSettingsFromJson(const Json& json) {
    if (!json.is_object()) return {};
    AppThemeSettings settings;
    settings.scheme = presetFromJson(json);
    // Unlike the scheme and pack, the mode and intensity are matched without trimming: "dark "
    // with a trailing space gives system.
    settings.mode = valueIn(kModeNames, textForm(jsonMember(json, "mode"))).value_or(AppThemeMode::system);
    settings.decorationIntensity = valueIn(kIntensityNames, textForm(jsonMember(json, "decorationIntensity")))
                                       .value_or(AppThemeDecorationIntensity::subtle);
    // A missing entry needs no check here, since artworkSlotsFromJson gives empty slots for
    // whatever is not an object.
    settings.artworkSlots = artworkSlotsFromJson(jsonMember(json, "artworkSlots"));
    return settings;
}

AppThemeSettings readStoredAppThemeSettings(const AppSettingsStore& settings) {
    const auto stored = settings.read(kAppThemeSettingsKey);
    const auto text = stored.isSuccess() ? stored.value().text() : std::nullopt;
    if (text && !text->trimmed().isEmpty()) {
        // Text that parses settles the result here, even when it is not an object: a stored "[]"
        // gives the defaults, and the mode key is not consulted.
        if (const auto json = parseJson(*text)) return appThemeSettingsFromJson(*json);
    }
    const auto legacyMode = settings.read(kThemeModeKey);
    const auto modeValue = legacyMode.isSuccess() ? legacyMode.value() : SettingValue();
    // The text form of a stored flag or number is never a mode's name, so only a text can match.
    AppThemeSettings fallback;
    if (const auto modeName = modeValue.text()) fallback.mode = valueIn(kModeNames, *modeName).value_or(AppThemeMode::system);
    return fallback;
}

Result<Unit, RepositoryError> writeStoredAppThemeSettings(AppSettingsStore& settings, const AppThemeSettings& theme) {
    auto written = writeStoredJson(settings, kAppThemeSettingsKey, appThemeSettingsToJson(theme));
    // Reads prefer the JSON, so nothing more is written once it has failed. If only the mode's
    // write fails, the error is returned but the new JSON stays and is what the next read uses.
    if (written.isFailure()) return written;
    return settings.write(kThemeModeKey, SettingValue::ofText(appThemeModeName(theme.mode)));
}

Result<Unit, RepositoryError> clearStoredAppThemeSettings(AppSettingsStore& settings) {
    auto removed = settings.remove(kAppThemeSettingsKey);
    if (removed.isFailure()) return removed;
    // Both keys have to go: with the JSON removed, a mode left under this key would be picked up
    // by the next read.
    return settings.remove(kThemeModeKey);
}

}  // namespace sk
