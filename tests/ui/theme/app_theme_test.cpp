/*
 * Checks how a theme's colours are derived from a preset, a light or dark mode and a decoration
 * intensity. The decoration tests work out the expected tint again from the preset's base tints
 * and compare it with the finished theme, so they hold the blend amounts rather than fixed
 * colours. Further tests cover the app bar, blending between two themes, and the tonal palettes,
 * whose shades are also pinned bit for bit. The last one asks for enough contrast in the schemes
 * on offer.
 */
#include "ui/theme/app_theme.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/tonal_palette.h"

#include <gtest/gtest.h>

namespace sk {
namespace app_theme_test {
namespace {

using P = ColorSchemePreset;

// The empty last member leaves the remaining setting at its default, so a test varies only the
// preset and the intensity.
AppThemeSettings settingsOf(P scheme, AppThemeDecorationIntensity intensity) {
    return {scheme, AppThemeMode::system, intensity, {}};
}

// Colours rounded to 8 bits per channel may differ by one step from the exact blend.
void expectNear(const QColor& actual, const QColor& expected) {
    // A step is one 8-bit unit: 118 passes against 119, 117 does not. Alpha is not compared here,
    // so tests that care about it check it themselves.
    EXPECT_NEAR(actual.red(), expected.red(), 1) << actual.name().toStdString() << " vs " << expected.name().toStdString();
    EXPECT_NEAR(actual.green(), expected.green(), 1);
    EXPECT_NEAR(actual.blue(), expected.blue(), 1);
}

TEST(AppThemeTest, ThePanelTintFollowsTheIntensity) {
    // Both figures fit 0.08 + 0.12 × intensity: 0.20 at 1.0, and 0.08 + 0.054 = 0.134 at 0.45.
    const struct {
        AppThemeDecorationIntensity intensity;
        double alpha;
    } cases[] = {
        {AppThemeDecorationIntensity::expressive, 0.20},
        {AppThemeDecorationIntensity::subtle, 0.134},
    };
    for (const auto& tintCase : cases) {
        for (const P preset : {P::materialBaseline, P::limeM3, P::custom}) {
            const AppTheme light = AppTheme::light(settingsOf(preset, tintCase.intensity));
            // The flag must match the theme built above: false picks the light key colours for
            // AppTheme::light.
            const BaseTints tints = baseTintsOf(presetColorSet(preset, false));
            expectNear(light.decoration.panelTint, blendOver(tints.tint1, tintCase.alpha, light.colors.surface));
        }
    }
}

TEST(AppThemeTest, TheDecorationTintsFollowTheirFormulas) {
    const AppThemeSettings settings = settingsOf(P::cyanM3, AppThemeDecorationIntensity::subtle);
    const AppTheme dark = AppTheme::dark(settings);
    // True here, because this test looks at the dark theme and its tints come from the dark key
    // colours.
    const BaseTints tints = baseTintsOf(presetColorSet(P::cyanM3, true));
    const ColorScheme& s = dark.colors;
    const VasoDecorationTheme& d = dark.decoration;
    EXPECT_EQ(d.scheme, P::cyanM3);
    EXPECT_EQ(d.intensity, 0.45);
    // Each amount is a base plus a share that grows with the intensity. At 0.45 this one is 0.05 +
    // 0.063 = 0.113, and the selected tint below reaches 0.22 + 0.081 = 0.301.
    expectNear(d.artworkTint, blendOver(tints.tint2, 0.05 + 0.14 * 0.45, s.surfaceContainerHighest));
    expectNear(d.cardTint, blendOver(tints.tint3, 0.04 + 0.10 * 0.45, s.surface));
    expectNear(d.cardShadeTint, blendOver(tints.tint4, 0.05 + 0.08 * 0.45, s.surfaceContainerLow));
    EXPECT_EQ(d.accentColor, tints.tint2);
    expectNear(d.selectedTint, blendOver(tints.tint2, 0.22 + 0.18 * 0.45, s.surface));
    expectNear(d.borderTint, blendOver(tints.tint2, 0.12 + 0.10 * 0.45, s.outlineVariant));
    // The page and app bar amounts are plain constants, with no intensity term.
    expectNear(dark.pageBackground, blendOver(tints.tint4, 0.17, s.surface));
    expectNear(dark.appBar.background, blendOver(tints.tint1, 0.22, s.surface));
    EXPECT_EQ(dark.appBar.foreground, s.onSurface);
    EXPECT_EQ(dark.card.elevation, 1.5);
    EXPECT_EQ(AppTheme::light(settings).card.elevation, 0.8);
}

TEST(AppThemeTest, TheAppBarGradientOpacitiesAreCapped) {
    // In light the start has already reached its cap at intensity 0.45, so 0.45 and 1.0 share
    // 0.225 while the end still rises. In dark 0.45 gives 0.44, below the 0.55 of full intensity.
    const struct {
        double intensity;
        bool dark;
        double start, end;
    } cases[] = {
        {1.0, false, 0.225, 0.1625},   // 1.25 × 0.99 capped at 0.225; 1.25 × 0.13
        {0.45, false, 0.225, 0.12125},
        {0.0, false, 0.0625, 0.05},
        {1.0, true, 0.55, 0.375},
        {0.45, true, 0.44, 0.29250},
        {0.0, true, 0.15, 0.1},
    };
    for (const auto& gradientCase : cases) {
        const AppBarGradientOpacities opacity = appBarGradientOpacities(gradientCase.intensity, gradientCase.dark);
        // These are plain doubles that never pass through a colour, so the tolerance only has to
        // absorb floating-point error.
        EXPECT_NEAR(opacity.start, gradientCase.start, 1e-9) << gradientCase.intensity << " " << gradientCase.dark;
        EXPECT_NEAR(opacity.end, gradientCase.end, 1e-9) << gradientCase.intensity << " " << gradientCase.dark;
    }
}

TEST(AppThemeTest, TheAppBarOperationsUseTheScheme) {
    const AppTheme light = AppTheme::light(settingsOf(P::blueM3, AppThemeDecorationIntensity::expressive));
    const VasoDecorationTheme& d = light.decoration;
    // QColor keeps alpha in 16 bits, so 0.06 comes back as the nearest multiple of 1/65535 and
    // needs a wider tolerance than a double.
    EXPECT_NEAR(d.appBarShadow(light.colors).alphaF(), 0.06, 1e-4);
    EXPECT_EQ(d.appBarBoxShadow(light.colors).blurRadius, 10);
    EXPECT_EQ(d.appBarBoxShadow(light.colors).offset, QPointF(0, 3));
    expectNear(d.appBarBorder(light.colors), mixColors(light.colors.outlineVariant, d.borderTint, 0.72));
    const QLinearGradient gradient = d.appBarGradient(light.colors);
    EXPECT_EQ(gradient.start(), QPointF(1, 0.5));  // light runs right to left
    // 0.225 is the capped start opacity for a light theme at full intensity, as in the table of
    // the test above.
    expectNear(gradient.stops().front().second, blendOver(light.colors.primary, 0.225, light.colors.surface));
}

TEST(AppThemeTest, TheNeutralDecorationDrawsNothing) {
    const VasoDecorationTheme neutral = VasoDecorationTheme::neutral();
    EXPECT_EQ(neutral.intensity, 0);
    EXPECT_EQ(neutral.scheme, P::materialBaseline);
    // With zero alpha a tint leaves whatever lies beneath it unchanged.
    EXPECT_EQ(neutral.panelTint.alpha(), 0);
    EXPECT_EQ(neutral.borderTint.alpha(), 0);
}

TEST(AppThemeTest, BlendingSwitchesTheSchemeHalfway) {
    const VasoDecorationTheme from = AppTheme::light(settingsOf(P::redM3, AppThemeDecorationIntensity::subtle)).decoration;
    const VasoDecorationTheme to = AppTheme::light(settingsOf(P::tealM3, AppThemeDecorationIntensity::expressive)).decoration;
    // A preset cannot be mixed like a number, so it changes over at one point, and 0.5 itself
    // already belongs to the target.
    EXPECT_EQ(from.lerp(to, 0.49).scheme, P::redM3);
    EXPECT_EQ(from.lerp(to, 0.5).scheme, P::tealM3);
    // Midway between subtle, 0.45, and expressive, 1.0: (0.45 + 1.0) / 2 = 0.725.
    EXPECT_NEAR(from.lerp(to, 0.5).intensity, 0.725, 1e-9);
    // Compared exactly, not with expectNear: the end of a blend must be the target's own colour.
    EXPECT_EQ(from.lerp(to, 1).panelTint, to.panelTint);
}

TEST(AppThemeTest, TonesKeepTheirLightnessWhateverTheHue) {
    // The keys carry no alpha byte; QColor ignores alpha when built from a QRgb and makes them
    // opaque.
    for (const QRgb key : {0x6750A4U, 0xB3261EU, 0x00687AU, 0xE0C000U}) {
        const TonalPalette palette = TonalPalette::of(QColor(key));
        for (const double tone : {10.0, 40.0, 80.0, 90.0, 98.0}) {
            EXPECT_NEAR(toneOf(palette.tone(tone)), tone, 0.6) << std::hex << key << " tone " << tone;
        }
        // At the two ends of the scale no chroma is left, so whatever the key the result is
        // exactly white or black.
        EXPECT_EQ(palette.tone(100).name(), "#ffffff");
        EXPECT_EQ(palette.tone(0).name(), "#000000");
    }
}

// The screens and their reference pictures are drawn with these shades: the search must keep
// finding the same colours to the last of Qt's 16 bits a channel, both where the full chroma fits
// in sRGB and where it has to be lowered.
TEST(AppThemeTest, TonesAreTheShadesTheThemesWereDrawnWith) {
    struct Shade {
        QRgb key;
        double tone;
        // Four 16-bit channels as Qt packs them on a little-endian machine: alpha on top, then
        // blue, green and red. In 0xffffa469501b6734 the red is 6734, the green 501b and the blue
        // a469.
        quint64 rgba64;
    };
    const Shade shades[] = {
        {0x6750A4, 10, 0xffff55d501c126c9},  // fits
        {0x6750A4, 40, 0xffffa469501b6734},  // fits
        {0x6750A4, 90, 0xffffffffdf6ae53d},
        {0xB3261E, 10, 0xffff008300004149},
        {0xB3261E, 40, 0xffff1f05273eb4a4},  // fits
        {0xB3261E, 98, 0xfffff77ff8b3ffff},
        {0x00687A, 40, 0xffff7a33682b0000},
        {0x00687A, 80, 0xffffe71cd3358190},  // fits
        {0xE0C000, 10, 0xffff00001b4d21ba},
        {0xE0C000, 80, 0xffff1533c5d2e5fa},  // fits
        {0xE0C000, 90, 0xffff5b72e2b0ffff},
    };
    for (const Shade& shade : shades) {
        EXPECT_EQ(quint64(TonalPalette::of(QColor(shade.key)).tone(shade.tone).rgba64()), shade.rgba64)
            << std::hex << shade.key << " tone " << shade.tone;
    }
    // The table goes through of(); this pins a shade of a palette made by ofHueOf() as well.
    EXPECT_EQ(quint64(TonalPalette::ofHueOf(QColor(0x6750A4), 0.01).tone(6).rgba64()), 0xffff17b912c413a9);
}

TEST(AppThemeTest, DarkAndLightSchemesReadOnTheirSurfaces) {
    for (const P preset : appThemeSchemes()) {
        for (const bool dark : {false, true}) {
            const ColorScheme s = dark ? AppTheme::dark({preset}).colors : AppTheme::light({preset}).colors;
            EXPECT_EQ(s.dark, dark);
            // Tones run from 0 to 100, so a gap of 70 means near-black on near-white or the
            // reverse: tone 10 on tone 98 is 88 apart. Text on the primary colour is held to a
            // smaller gap.
            EXPECT_GT(std::abs(toneOf(s.onSurface) - toneOf(s.surface)), 70) << colorSchemePresetName(preset).toStdString();
            EXPECT_GT(std::abs(toneOf(s.onPrimary) - toneOf(s.primary)), 45) << colorSchemePresetName(preset).toStdString();
        }
    }
}

}  // namespace
}  // namespace app_theme_test
}  // namespace sk
