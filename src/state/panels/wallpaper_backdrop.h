#pragma once

#include "application/settings/secondary_panel_wallpaper_settings.h"
#include "state/providers/kit/async_value.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace sk {

// What the panel's wallpaper backdrop draws: nothing, a built-in image (by asset path), or the
// bytes of the teacher's own picture.
struct WallpaperBackdropAsset {
    QString assetPath;
    bool operator==(const WallpaperBackdropAsset&) const = default;
};
struct WallpaperBackdropBytes {
    QByteArray bytes;
    bool operator==(const WallpaperBackdropBytes&) const = default;
};
using WallpaperBackdrop = std::variant<std::monostate, WallpaperBackdropAsset, WallpaperBackdropBytes>;

// The custom picture's bytes as the panel loads them: none when the blob cannot be read.
using WallpaperImageBytes = AsyncValue<std::optional<QByteArray>>;

// The three rules of the backdrop: with no wallpaper chosen, nothing; with a custom picture
// whose bytes are still loading, failed or empty, nothing (even when an asset is set too, so the
// panel never flashes the asset first); otherwise the asset when one is set, else the bytes.
WallpaperBackdrop resolveWallpaperBackdrop(const SecondaryPanelWallpaperSettings& settings,
                                           const WallpaperImageBytes& customImageBytes);

}  // namespace sk
