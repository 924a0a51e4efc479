/*
 * Converts the panel's wallpaper choice to and from the JSON object kept under one settings key,
 * and tells the blob reference check whether a picture is still in use. Writing turns blank values
 * into null, and reading trims both values and settles on at most one of them. The reference
 * source goes back to the store on each call, so it follows later writes without being rebuilt.
 */
#include "application/settings/secondary_panel_wallpaper_settings.h"

#include "application/settings/stored_json_setting.h"
#include "domain/common/digest.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

bool isPresent(const std::optional<QString>& text) { return text && !isBlank(*text); }

Json blankAsNull(const std::optional<QString>& text) { return isPresent(text) ? toJson(*text) : Json(); }

// A value that is not a text is read through its text form, and null gives an empty text, so
// callers need only test for emptiness.
QString trimmedTextOf(const Json& json, const char* key) {
    const Json& value = jsonMember(json, key);
    return value.is_null() ? QString() : trimUnicode(textForm(value));
}

}  // namespace

bool SecondaryPanelWallpaperSettings::hasAssetWallpaper() const { return isPresent(assetPath); }
bool SecondaryPanelWallpaperSettings::hasCustomWallpaper() const { return isPresent(customImageSha256); }

Json secondaryPanelWallpaperSettingsToJson(const SecondaryPanelWallpaperSettings& settings) {
    Json json = Json::object();
    json["assetPath"] = blankAsNull(settings.assetPath);
    json["customImageSha256"] = blankAsNull(settings.customImageSha256);
    return json;
}

SecondaryPanelWallpaperSettings secondaryPanelWallpaperSettingsFromJson(const Json& json) {
    // The path is not compared with the catalog here. One outside it is kept as it is, and
    // secondaryPanelWallpaperResource answers none for it.
    const QString assetPath = trimmedTextOf(json, "assetPath");
    if (!assetPath.isEmpty()) return SecondaryPanelWallpaperSettings::asset(assetPath);
    const QString sha256 = trimmedTextOf(json, "customImageSha256");
    if (isSha256Hex(sha256)) return SecondaryPanelWallpaperSettings::custom(sha256);
    return {};
}

SecondaryPanelWallpaperSettings readStoredSecondaryPanelWallpaperSettings(const AppSettingsStore& settings) {
    const auto stored = readStoredObject(settings, kSecondaryPanelWallpaperSettingsKey);
    return stored ? secondaryPanelWallpaperSettingsFromJson(*stored) : SecondaryPanelWallpaperSettings{};
}

Result<Unit, RepositoryError> writeStoredSecondaryPanelWallpaperSettings(
    AppSettingsStore& settings, const SecondaryPanelWallpaperSettings& wallpaper) {
    return writeStoredJson(settings, kSecondaryPanelWallpaperSettingsKey,
                           secondaryPanelWallpaperSettingsToJson(wallpaper));
}

BlobReferenceCheck::Source secondaryPanelWallpaperReferences(AppSettingsStore& settings) {
    return [&settings](const QString& sha256) -> Result<bool, RepositoryError> {
        // Read once just for its error: readStoredSecondaryPanelWallpaperSettings turns a failed
        // read into no wallpaper, which would answer "not referenced" for a blob that may be in
        // use.
        const auto stored = settings.read(kSecondaryPanelWallpaperSettingsKey);
        if (stored.isFailure()) return Failure(stored.error());
        const auto wallpaper = readStoredSecondaryPanelWallpaperSettings(settings);
        // An asset path in the stored object wins in the reader, so a hash stored beside it does
        // not count as a reference.
        return Success(wallpaper.hasCustomWallpaper() && wallpaper.customImageSha256 == sha256);
    };
}

}  // namespace sk
