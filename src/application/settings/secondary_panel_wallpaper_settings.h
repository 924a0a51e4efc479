#pragma once

#include "application/attachments/blob_reference_check.h"
#include "data/repositories/app_settings_store.h"
#include "domain/common/json.h"

#include <QString>

#include <optional>

namespace sk {

// The wallpaper of the secondary navigation panel: one of the built-in images, a picture of the
// teacher's own kept as a stored blob, or neither.
struct SecondaryPanelWallpaperSettings {
    std::optional<QString> assetPath;          // a built-in wallpaper image
    std::optional<QString> customImageSha256;  // the blob of a picture of the teacher's own

    static SecondaryPanelWallpaperSettings asset(QString path) { return {std::move(path), std::nullopt}; }
    static SecondaryPanelWallpaperSettings custom(QString sha256) { return {std::nullopt, std::move(sha256)}; }

    // Set and not blank.
    bool hasAssetWallpaper() const;
    bool hasCustomWallpaper() const;

    bool operator==(const SecondaryPanelWallpaperSettings&) const = default;
};

inline const QString kSecondaryPanelWallpaperSettingsKey = QStringLiteral("secondary_panel_wallpaper_settings");

// {"assetPath": the path or null, "customImageSha256": the hash or null}; a blank value is
// written as null.
Json secondaryPanelWallpaperSettingsToJson(const SecondaryPanelWallpaperSettings& settings);
// Both values trimmed: a non-empty asset path gives that asset (it wins over a custom image),
// else a hash of 64 lower-case hexadecimal digits gives that custom image, else no wallpaper. Any
// other hash is treated as absent, so stored or received text never names another file.
SecondaryPanelWallpaperSettings secondaryPanelWallpaperSettingsFromJson(const Json& json);

// The stored wallpaper; no wallpaper when nothing readable (a JSON object as text) is stored.
SecondaryPanelWallpaperSettings readStoredSecondaryPanelWallpaperSettings(const AppSettingsStore& settings);
Result<Unit, RepositoryError> writeStoredSecondaryPanelWallpaperSettings(
    AppSettingsStore& settings, const SecondaryPanelWallpaperSettings& wallpaper);

// The blob reference source of the stored custom wallpaper (read from the store, not from a
// notifier, so it answers for what is kept). `settings` must outlive the check.
BlobReferenceCheck::Source secondaryPanelWallpaperReferences(AppSettingsStore& settings);

}  // namespace sk
