#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The built-in wallpapers of the secondary navigation panel, in the order the wallpaper card
// numbers them from 1: 25 asset paths under "assets/images/decorations/for_secondary_panel/",
// "wallpaper_01.jpg" to "wallpaper_25.jpg". These names are what the settings store and what sync
// carries to the teacher's other devices.
const QStringList& secondaryPanelWallpaperCatalog();

// Exactly one of the catalog's paths.
bool isCatalogWallpaper(const QString& assetPath);

// Where the program's resources hold a catalog wallpaper: ":/" and the asset path, as an SVG of
// the same name (drawn at build time, see tools/wallpapers/); none for any other path, so a stored
// or received path never names a file outside the program.
std::optional<QString> secondaryPanelWallpaperResource(const QString& assetPath);

}  // namespace sk
