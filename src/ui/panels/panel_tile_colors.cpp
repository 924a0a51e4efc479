/*
 * Works out the tile and artwork colours in two steps: plain scheme colours first, then tints
 * weighted by the decoration's intensity.
 */
#include "ui/panels/panel_tile_colors.h"

#include "ui/theme/color_blend.h"

namespace sk {

PanelTileColors PanelTileColors::of(const ColorScheme& scheme, const VasoDecorationTheme& decoration) {
    const double intensity = decoration.intensity;
    PanelTileColors colors;
    colors.unselectedBackground = colorOr(scheme.surfaceContainerLow, scheme.surface);
    colors.selectedBackground = withOpacity(colorOr(scheme.primaryContainer, scheme.primary), 0.36);
    if (intensity > 0) {
        // The intensity is scaled down, so the tint stays faint: 0.5 gives a share of 0.09.
        colors.unselectedBackground =
            mixColors(colors.unselectedBackground, withOpacity(decoration.panelTint, 0.2), intensity * 0.18);
        colors.selectedBackground =
            mixColors(colors.selectedBackground, withOpacity(decoration.selectedTint, 0.3), intensity * 0.28);
        // A fixed step up from 0.12, not scaled by the intensity.
        colors.selectedShadowOpacity = 0.18;
    }
    // A fully transparent tint counts as unset; primary is then mixed with itself.
    const QColor artworkTint = decoration.artworkTint.alpha() == 0 ? scheme.primary : decoration.artworkTint;
    colors.artwork = withOpacity(mixColors(scheme.primary, artworkTint, 0.35), 0.3);
    return colors;
}

}  // namespace sk
