/*
 * Checks how a colour scheme preset leads to its default wallpaper: the hue of its primary colour
 * selects a short list of catalog positions, and a seed made from its name selects one of them.
 */
#include "features/onboarding/onboarding_default_wallpaper.h"

#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "ui/theme/color_scheme_presets.h"

#include <gtest/gtest.h>

namespace sk {
namespace onboarding_default_wallpaper_test {
namespace {

TEST(OnboardingDefaultWallpaper, TheHueBandsPickTheirCandidatesUpToEachEdge) {
    // A band includes its lower edge and ends just before the next: 14.99 still gives {3, 8, 15},
    // 15 already {4, 22, 23}. The first list returns from 330 up to the full circle. Each position
    // from 0 to 24 stands in exactly one list.
    const struct {
        double hue;
        QList<int> candidates;
    } bands[] = {
        {0, {3, 8, 15}},        {14.99, {3, 8, 15}},   {15, {4, 22, 23}},   {44.99, {4, 22, 23}},
        {45, {5, 18, 20}},      {75, {0, 6, 19}},      {120, {10, 12, 24}}, {170, {2, 11, 16}},
        {205, {1, 9, 17}},      {250, {13, 21}},       {289.99, {13, 21}},  {290, {7, 14}},
        {329.99, {7, 14}},      {330, {3, 8, 15}},     {344.99, {3, 8, 15}}, {345, {3, 8, 15}},
        {359.99, {3, 8, 15}},
    };
    for (const auto& band : bands) EXPECT_EQ(wallpaperCandidatesForHue(band.hue), band.candidates) << band.hue;
}

TEST(OnboardingDefaultWallpaper, TheSeedIsTheNamesCodeUnitsInBase31KeptTo31Bits) {
    EXPECT_EQ(presetWallpaperSeed(ColorSchemePreset::materialBaseline), 1112840332u);
    // Step by step: 114, then 114 * 31 + 101 = 3635, then 3635 * 31 + 100 = 112785.
    EXPECT_EQ(presetWallpaperSeed(ColorSchemePreset::red), 112785u);  // 'r' 'e' 'd', no wrap yet
}

TEST(OnboardingDefaultWallpaper, APresetAlwaysGetsTheCandidateOfItsSeed) {
    // Material 3 purple (#6750A4) has a hue of about 256 degrees: 13 or 21, and its seed is even.
    EXPECT_NEAR(presetPrimaryHue(ColorSchemePreset::materialBaseline), 256, 1);
    // The seed 1112840332 is even, so of the two candidates it takes the first, 13.
    EXPECT_EQ(presetDefaultWallpaper(ColorSchemePreset::materialBaseline), secondaryPanelWallpaperCatalog().at(13));
    for (const ColorSchemePreset preset : appThemeSchemes()) {
        const QString wallpaper = presetDefaultWallpaper(preset);
        EXPECT_TRUE(isCatalogWallpaper(wallpaper)) << colorSchemePresetName(preset).toStdString();
        // A wallpaper outside the catalog would give -1, which no candidate list contains.
        const int position = static_cast<int>(secondaryPanelWallpaperCatalog().indexOf(wallpaper));
        EXPECT_TRUE(wallpaperCandidatesForHue(presetPrimaryHue(preset)).contains(position));
    }
}

TEST(OnboardingDefaultWallpaper, AGreyPrimaryCountsAsHueZero) {
    // Qt gives a colour without hue the value -1. This makes sure the preset really is such a case
    // before the result of 0 is checked.
    ASSERT_LT(presetColorSet(ColorSchemePreset::blackWhite, false).primary.hslHueF(), 0);
    EXPECT_EQ(presetPrimaryHue(ColorSchemePreset::blackWhite), 0.0);
}

}  // namespace
}  // namespace onboarding_default_wallpaper_test
}  // namespace sk
