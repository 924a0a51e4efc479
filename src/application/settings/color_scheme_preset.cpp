/*
 * Maps each colour preset to the name it is stored by, and twelve of them also to an older pack
 * word. Two constant tables hold the pairs, and the functions search them in either direction. The
 * preset table also supplies the list of all presets and its order. The theme settings write both
 * texts and, when reading, try the preset's name before the pack word.
 */
#include "application/settings/color_scheme_preset.h"

#include "domain/common/enum_names.h"

namespace sk {
namespace {

using P = ColorSchemePreset;

// The row order is the order allColorSchemePresets gives out. A new preset needs an enum value, a
// row here and a higher kColorSchemePresetCount; without a row it would have no name to be stored
// by.
constexpr EnumNames<P, kColorSchemePresetCount> kPresetNames{{
    {P::material, "material"}, {P::materialHc, "materialHc"}, {P::blue, "blue"}, {P::indigo, "indigo"},
    {P::hippieBlue, "hippieBlue"}, {P::aquaBlue, "aquaBlue"}, {P::brandBlue, "brandBlue"},
    {P::deepBlue, "deepBlue"}, {P::sakura, "sakura"}, {P::mandyRed, "mandyRed"}, {P::red, "red"},
    {P::redWine, "redWine"}, {P::purpleBrown, "purpleBrown"}, {P::green, "green"}, {P::money, "money"},
    {P::jungle, "jungle"}, {P::greyLaw, "greyLaw"}, {P::wasabi, "wasabi"}, {P::gold, "gold"},
    {P::mango, "mango"}, {P::amber, "amber"}, {P::vesuviusBurn, "vesuviusBurn"},
    {P::deepPurple, "deepPurple"}, {P::ebonyClay, "ebonyClay"}, {P::barossa, "barossa"},
    {P::shark, "shark"}, {P::bigStone, "bigStone"}, {P::damask, "damask"}, {P::bahamaBlue, "bahamaBlue"},
    {P::mallardGreen, "mallardGreen"}, {P::espresso, "espresso"}, {P::outerSpace, "outerSpace"},
    {P::blueWhale, "blueWhale"}, {P::sanJuanBlue, "sanJuanBlue"}, {P::rosewood, "rosewood"},
    {P::blumineBlue, "blumineBlue"}, {P::flutterDash, "flutterDash"},
    {P::materialBaseline, "materialBaseline"}, {P::verdunHemlock, "verdunHemlock"},
    {P::dellGenoa, "dellGenoa"}, {P::redM3, "redM3"}, {P::pinkM3, "pinkM3"}, {P::purpleM3, "purpleM3"},
    {P::indigoM3, "indigoM3"}, {P::blueM3, "blueM3"}, {P::cyanM3, "cyanM3"}, {P::tealM3, "tealM3"},
    {P::greenM3, "greenM3"}, {P::limeM3, "limeM3"}, {P::yellowM3, "yellowM3"}, {P::orangeM3, "orangeM3"},
    {P::deepOrangeM3, "deepOrangeM3"}, {P::blackWhite, "blackWhite"}, {P::greys, "greys"},
    {P::sepia, "sepia"}, {P::shadBlue, "shadBlue"}, {P::shadGray, "shadGray"},
    {P::shadGreen, "shadGreen"}, {P::shadNeutral, "shadNeutral"}, {P::shadOrange, "shadOrange"},
    {P::shadRed, "shadRed"}, {P::shadRose, "shadRose"}, {P::shadSlate, "shadSlate"},
    {P::shadStone, "shadStone"}, {P::shadViolet, "shadViolet"}, {P::shadYellow, "shadYellow"},
    {P::shadZinc, "shadZinc"}, {P::custom, "custom"},
}};

// The words are read back as well as written, so they never change.
constexpr EnumNames<P, 12> kPackWords{{
    {P::materialBaseline, "minimal"}, {P::redM3, "editorial"}, {P::pinkM3, "sakura"},
    {P::purpleM3, "midnight"}, {P::indigoM3, "metro"}, {P::blueM3, "skyline"}, {P::cyanM3, "sea"},
    {P::tealM3, "meadow"}, {P::greenM3, "flora"}, {P::yellowM3, "marigold"}, {P::orangeM3, "canyon"},
    {P::deepOrangeM3, "prism"},
}};

}  // namespace

const std::array<ColorSchemePreset, kColorSchemePresetCount>& allColorSchemePresets() {
    // Filled from the name table on the first call and then shared, so the returned reference
    // stays valid for the rest of the program.
    static const auto presets = [] {
        std::array<ColorSchemePreset, kColorSchemePresetCount> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = kPresetNames[i].first;
        return all;
    }();
    return presets;
}

QString colorSchemePresetName(ColorSchemePreset preset) { return nameIn(kPresetNames, preset); }

std::optional<ColorSchemePreset> colorSchemePresetNamed(const QString& name) { return valueIn(kPresetNames, name); }

QString legacyPackName(ColorSchemePreset preset) {
    const QString word = nameIn(kPackWords, preset);
    // An empty word means the preset has no row in the pack table. So cyanM3 gives "sea", while
    // limeM3 gives its own name, "limeM3".
    return word.isEmpty() ? colorSchemePresetName(preset) : word;
}

std::optional<ColorSchemePreset> colorSchemePresetOfPackWord(const QString& word) {
    // Not a full inverse of legacyPackName. The preset sakura has no pack word and is written as
    // "sakura", but that word belongs to pinkM3 here, so it reads back as pinkM3. Likewise
    // "limeM3" matches no row and gives none. A caller that has the preset's name should therefore
    // try that first.
    return valueIn(kPackWords, word);
}

}  // namespace sk
