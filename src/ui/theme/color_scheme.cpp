/*
 * Turns a preset's three key colours into the full set of colour roles for one brightness. Key
 * colours and given containers are taken over unchanged, and nearly all other roles are tones
 * picked from palettes, a higher tone being lighter. The neutral palettes borrow the primary's
 * hue, so surfaces lean slightly towards it, while the error palette has a fixed key and does not
 * follow the preset.
 */
#include "ui/theme/color_scheme.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/tonal_palette.h"

namespace sk {
namespace {

constexpr double kNeutralChroma = 0.008;
constexpr double kNeutralVariantChroma = 0.02;
// Written without an alpha byte: QColor's QRgb constructor ignores alpha and makes the colour
// opaque.
constexpr QRgb kErrorKey = 0xB3261E;

// The colour on a key colour: of its palette, far enough in tone to read.
QColor onColor(const QColor& key) {
    const TonalPalette palette = TonalPalette::of(key);
    // A key of tone 40 gets tone 100 and one of tone 80 gets tone 10. The limit itself, 60, still
    // gets 100, so the two tones are meant to lie at least 40 apart.
    return toneOf(key) > 60 ? palette.tone(10) : palette.tone(100);
}

}  // namespace

ColorScheme generateColorScheme(const PresetColorSet& colors, bool dark) {
    const TonalPalette neutral = TonalPalette::ofHueOf(colors.primary, kNeutralChroma);
    const TonalPalette neutralVariant = TonalPalette::ofHueOf(colors.primary, kNeutralVariantChroma);
    const TonalPalette error = TonalPalette::of(QColor(kErrorKey));
    const TonalPalette primary = TonalPalette::of(colors.primary);
    auto tone = [dark](const TonalPalette& palette, double light, double darkTone) {
        return palette.tone(dark ? darkTone : light);
    };
    auto container = [&](const QColor& given, const QColor& key) {
        // The generated tone serves a set that lacks this container; 90 and 30 are also the tones
        // `presetColorSet` uses for containers.
        return colorOr(given, tone(TonalPalette::of(key), 90, 30));
    };

    ColorScheme scheme;
    scheme.dark = dark;
    scheme.primary = colors.primary;
    scheme.onPrimary = onColor(colors.primary);
    scheme.primaryContainer = container(colors.primaryContainer, colors.primary);
    scheme.onPrimaryContainer = onColor(scheme.primaryContainer);
    scheme.secondary = colors.secondary;
    scheme.onSecondary = onColor(colors.secondary);
    scheme.secondaryContainer = container(colors.secondaryContainer, colors.secondary);
    scheme.onSecondaryContainer = onColor(scheme.secondaryContainer);
    scheme.tertiary = colors.tertiary;
    scheme.onTertiary = onColor(colors.tertiary);
    scheme.tertiaryContainer = container(colors.tertiaryContainer, colors.tertiary);
    scheme.onTertiaryContainer = onColor(scheme.tertiaryContainer);
    scheme.error = tone(error, 40, 80);
    // Picked directly and not through `onColor`, which would give tone 10 on the dark theme's
    // error of tone 80 where this gives 20.
    scheme.onError = tone(error, 100, 20);
    scheme.errorContainer = tone(error, 90, 30);
    scheme.onErrorContainer = tone(error, 10, 90);
    scheme.surface = tone(neutral, 98, 6);
    scheme.onSurface = tone(neutral, 10, 90);
    scheme.onSurfaceVariant = tone(neutralVariant, 30, 80);
    // From lowest to highest the containers darken in the light theme (100, 96, 94, 92, 90) and
    // lighten in the dark one (4, 10, 12, 17, 22). Keep both rows in order, so that a higher
    // container stands out more from the surface in either theme.
    scheme.surfaceContainerLowest = tone(neutral, 100, 4);
    scheme.surfaceContainerLow = tone(neutral, 96, 10);
    scheme.surfaceContainer = tone(neutral, 94, 12);
    scheme.surfaceContainerHigh = tone(neutral, 92, 17);
    scheme.surfaceContainerHighest = tone(neutral, 90, 22);
    scheme.outline = tone(neutralVariant, 50, 60);
    scheme.outlineVariant = tone(neutralVariant, 80, 30);
    scheme.inverseSurface = tone(neutral, 20, 90);
    scheme.onInverseSurface = tone(neutral, 95, 20);
    // The key tones of `presetColorSet` swapped (it uses 40 for light and 80 for dark), because
    // this colour lies on the inverse surface, which is dark in the light theme and light in the
    // dark one.
    scheme.inversePrimary = tone(primary, 80, 40);
    scheme.shadow = Qt::black;
    return scheme;
}

}  // namespace sk
