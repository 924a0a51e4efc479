#pragma once

#include <QString>

#include <array>
#include <optional>

namespace sk {

// The colour presets a teacher picks the interface's colours from, in the order of the preset
// table (ui/theme/color_scheme_presets.h). Stored and exchanged by name; the names never change
// once written. The last, `custom`, has no colours of its own.
enum class ColorSchemePreset {
    material, materialHc, blue, indigo, hippieBlue, aquaBlue, brandBlue, deepBlue, sakura, mandyRed,
    red, redWine, purpleBrown, green, money, jungle, greyLaw, wasabi, gold, mango, amber, vesuviusBurn,
    deepPurple, ebonyClay, barossa, shark, bigStone, damask, bahamaBlue, mallardGreen, espresso,
    outerSpace, blueWhale, sanJuanBlue, rosewood, blumineBlue, flutterDash, materialBaseline,
    verdunHemlock, dellGenoa, redM3, pinkM3, purpleM3, indigoM3, blueM3, cyanM3, tealM3, greenM3, limeM3,
    yellowM3, orangeM3, deepOrangeM3, blackWhite, greys, sepia, shadBlue, shadGray, shadGreen,
    shadNeutral, shadOrange, shadRed, shadRose, shadSlate, shadStone, shadViolet, shadYellow, shadZinc,
    custom,
};

inline constexpr int kColorSchemePresetCount = 68;

// Every preset, in table order.
const std::array<ColorSchemePreset, kColorSchemePresetCount>& allColorSchemePresets();

// The preset's stored name ("materialBaseline", "limeM3").
QString colorSchemePresetName(ColorSchemePreset preset);
// The first preset, in table order, of exactly that name; none for any other text.
std::optional<ColorSchemePreset> colorSchemePresetNamed(const QString& name);

// The word an earlier version stored for the preset ("sea" for cyanM3); the preset's own name
// for the presets that had no word of their own.
QString legacyPackName(ColorSchemePreset preset);
// The preset of exactly that pack word (case-sensitive); none for any other text, a preset's own
// name included.
std::optional<ColorSchemePreset> colorSchemePresetOfPackWord(const QString& word);

}  // namespace sk
