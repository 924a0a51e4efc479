/*
 * Builds the fixed list of built-in wallpaper paths and uses membership in it as the gate before a
 * path is turned into a resource name.
 */
#include "application/settings/secondary_panel_wallpaper_catalog.h"

namespace sk {

const QStringList& secondaryPanelWallpaperCatalog() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QStringList catalog = [] {
        QStringList paths;
        // Padded to two digits: 7 gives "wallpaper_07.jpg".
        for (int number = 1; number <= 25; ++number)
            paths << QStringLiteral("assets/images/decorations/for_secondary_panel/wallpaper_%1.jpg")
                         .arg(number, 2, 10, QLatin1Char('0'));
        return paths;
    }();
    return catalog;
}

bool isCatalogWallpaper(const QString& assetPath) { return secondaryPanelWallpaperCatalog().contains(assetPath); }

std::optional<QString> secondaryPanelWallpaperResource(const QString& assetPath) {
    // Every catalog path ends in "jpg", so taking off three characters keeps the dot:
    // "wallpaper_07.jpg" becomes "wallpaper_07.svg".
    if (!isCatalogWallpaper(assetPath)) return std::nullopt;
    // The pictures themselves are drawn as SVG under the same names.
    return ":/" + assetPath.chopped(3) + "svg";
}

}  // namespace sk
