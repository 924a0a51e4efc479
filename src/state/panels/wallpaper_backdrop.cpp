/*
 * Decides what the wallpaper backdrop draws from the settings and the load state of the custom
 * picture. The checks run from nothing chosen, through picture not ready, to the final choice.
 */
#include "state/panels/wallpaper_backdrop.h"

namespace sk {

WallpaperBackdrop resolveWallpaperBackdrop(const SecondaryPanelWallpaperSettings& settings,
                                           const WallpaperImageBytes& customImageBytes) {
    if (!settings.hasAssetWallpaper() && !settings.hasCustomWallpaper()) return std::monostate{};
    if (settings.hasCustomWallpaper()) {
        const bool loaded = customImageBytes.hasData() && customImageBytes.data() && !customImageBytes.data()->isEmpty();
        if (!loaded) return std::monostate{};
    }
    if (settings.hasAssetWallpaper()) return WallpaperBackdropAsset{settings.assetPath->trimmed()};
    // Without an asset, a custom picture must be set here, and the check above has proved its
    // bytes present, so the dereference holds.
    return WallpaperBackdropBytes{*customImageBytes.data()};
}

}  // namespace sk
