#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The built-in wallpapers of the secondary navigation panel, in the order the wallpaper card
// numbers them from 1: 25 asset paths under "assets/images/decorations/for_secondary_panel/",
// "wallpaper_01.svg" to "wallpaper_25.svg" (drawn at build time, see tools/wallpapers/).
const QStringList& secondaryPanelWallpaperCatalog();

// Exactly one of the catalog's paths.
bool isCatalogWallpaper(const QString& assetPath);

// Where the program's resources hold a catalog wallpaper (":/" and the asset path); none for any
// other path, so a stored or received path never names a file outside the program.
std::optional<QString> secondaryPanelWallpaperResource(const QString& assetPath);

}  // namespace sk
