/*
 * Builds a light or a dark theme from the settings in one pass. The preset's colours give both the
 * base tints and the full colour scheme, and the tints are then laid over the scheme's colours for
 * the page, card, app bar and decoration. The scheme has to be complete before the first blend,
 * since each blend takes its lower colour from it.
 */
#include "ui/theme/app_theme.h"

#include "ui/theme/color_blend.h"

namespace sk {
namespace {

AppTheme buildTheme(const AppThemeSettings& settings, bool dark) {
    const PresetColorSet colors = presetColorSet(settings.scheme, dark);
    const BaseTints tints = baseTintsOf(colors);
    AppTheme theme;
    theme.colors = generateColorScheme(colors, dark);
    const ColorScheme& s = theme.colors;
    // The tint makes up 71 % of the page in the light theme but only 17 % in the dark one, where
    // the surface dominates.
    theme.pageBackground = blendOver(tints.tint4, dark ? 0.17 : 0.71, s.surface);
    theme.card = {blendOver(tints.tint3, dark ? 0.16 : 0.10, s.surfaceContainerLow), withOpacity(s.primary, 0.12),
                  dark ? 1.5 : 0.8};
    theme.appBar = {blendOver(tints.tint1, dark ? 0.22 : 0.12, s.surface), s.onSurface};
    theme.decoration = decorationFor(settings, tints, s);
    return theme;
}

}  // namespace

BaseTints baseTintsOf(const PresetColorSet& colors) {
    return {colorOr(colors.primaryContainer, colors.primary), colors.primary,
            colorOr(colors.secondaryContainer, colors.secondary),
            colorOr(colors.tertiaryContainer, colors.tertiary)};
}

VasoDecorationTheme decorationFor(const AppThemeSettings& settings, const BaseTints& tints, const ColorScheme& s) {
    // The strength adds to a fixed base share of each tint: the panel takes 0.08 of tint 1 at
    // strength 0 and 0.08 + 0.12 = 0.20 at strength 1, so strength 0 still leaves a faint
    // decoration.
    const double i = decorationStrength(settings.decorationIntensity);
    VasoDecorationTheme decoration;
    decoration.scheme = settings.scheme;
    decoration.intensity = i;
    decoration.panelTint = blendOver(tints.tint1, 0.08 + 0.12 * i, s.surface);
    decoration.artworkTint = blendOver(tints.tint2, 0.05 + 0.14 * i, colorOr(s.surfaceContainerHighest, s.surface));
    decoration.cardTint = blendOver(tints.tint3, 0.04 + 0.10 * i, s.surface);
    decoration.cardShadeTint = blendOver(tints.tint4, 0.05 + 0.08 * i, colorOr(s.surfaceContainerLow, s.surface));
    decoration.accentColor = tints.tint2;
    decoration.selectedTint = blendOver(tints.tint2, 0.22 + 0.18 * i, s.surface);
    decoration.borderTint = blendOver(tints.tint2, 0.12 + 0.10 * i, s.outlineVariant);
    decoration.artworkSlots = settings.artworkSlots;
    return decoration;
}

AppTheme AppTheme::light(const AppThemeSettings& settings) { return buildTheme(settings, false); }
AppTheme AppTheme::dark(const AppThemeSettings& settings) { return buildTheme(settings, true); }

}  // namespace sk
