#pragma once

#include "application/settings/color_scheme_preset.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace sk {

// The built-in panel wallpaper that matches a colour preset: chosen by the hue of the preset's
// light primary colour among a few of the catalog's wallpapers, and among those by a number made
// from the preset's name, so that a preset gets the same wallpaper on every device.

// The catalog positions of the wallpapers that go with a hue in degrees (0 to under 360).
QList<int> wallpaperCandidatesForHue(double hue);

// The hue of the preset's light primary colour in degrees, 0 to under 360; 0 for a grey, which
// has none.
double presetPrimaryHue(ColorSchemePreset preset);

// Every code unit c of the preset's name in turn: seed × 31 + c, keeping the low 31 bits.
std::uint32_t presetWallpaperSeed(ColorSchemePreset preset);

// The catalog path of the preset's wallpaper.
QString presetDefaultWallpaper(ColorSchemePreset preset);

}  // namespace sk
