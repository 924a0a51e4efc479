/*
 * Turns a colour preset into one wallpaper path in two steps. The hue of the preset's light
 * primary colour picks a short list of catalog positions, then a hash of the preset's name picks
 * one entry of that list. Nothing is stored, so the result rests only on the preset's colours, its
 * name and the order of the catalog.
 */
#include "features/onboarding/onboarding_default_wallpaper.h"

#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "ui/theme/color_scheme_presets.h"

namespace sk {

QList<int> wallpaperCandidatesForHue(double hue) {
    // Reds sit at both ends of the circle.
    if (hue < 15 || hue >= 330) return {3, 8, 15};
    // The limits rise from line to line, so each test needs only its upper bound: 45 fails this
    // one and gets {5, 18, 20}.
    if (hue < 45) return {4, 22, 23};
    if (hue < 75) return {5, 18, 20};
    if (hue < 120) return {0, 6, 19};
    if (hue < 170) return {10, 12, 24};
    if (hue < 205) return {2, 11, 16};
    if (hue < 250) return {1, 9, 17};
    if (hue < 290) return {13, 21};
    return {7, 14};
}

double presetPrimaryHue(ColorSchemePreset preset) {
    const double hue = presetColorSet(preset, false).primary.hslHueF();
    // Qt reports the hue of an achromatic colour as -1; it becomes 0 and so falls among the reds.
    return hue < 0 ? 0 : hue * 360;
}

std::uint32_t presetWallpaperSeed(ColorSchemePreset preset) {
    std::uint32_t seed = 0;
    // The mask runs at each step; unsigned wrap-around in the product leaves the low 31 bits
    // right. The name "ab" gives 97, then 97 × 31 + 98 = 3105.
    for (const QChar unit : colorSchemePresetName(preset)) seed = (seed * 31 + unit.unicode()) & 0x7fffffffU;
    return seed;
}

QString presetDefaultWallpaper(ColorSchemePreset preset) {
    const QList<int> candidates = wallpaperCandidatesForHue(presetPrimaryHue(preset));
    // The modulo needs a non-empty list, which every hue branch returns. The lists go up to 24, so
    // the catalog must hold at least 25 entries in a fixed order.
    const int position = candidates.at(static_cast<qsizetype>(presetWallpaperSeed(preset) % candidates.size()));
    return secondaryPanelWallpaperCatalog().at(position);
}

}  // namespace sk
