#pragma once

#include "ui/theme/color_scheme_presets.h"

#include <QColor>

namespace sk {

// Every colour role of one brightness of a theme, worked out from a preset's colours.
struct ColorScheme {
    bool dark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, onSurfaceVariant;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor outline, outlineVariant;
    QColor inverseSurface, onInverseSurface, inversePrimary;
    QColor shadow;

    bool operator==(const ColorScheme&) const = default;
};

// The scheme of the colour set: its key and container colours as they are, the colours on them
// and the error, surface and outline roles from tonal palettes of the set's hues (neutrals of the
// primary's hue with little chroma).
ColorScheme generateColorScheme(const PresetColorSet& colors, bool dark);

}  // namespace sk
