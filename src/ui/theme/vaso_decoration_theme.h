#pragma once

#include "application/settings/app_theme_settings.h"
#include "ui/theme/color_scheme.h"

#include <QColor>
#include <QLinearGradient>
#include <QPointF>

namespace sk {

struct BoxShadow {
    QColor color;
    QPointF offset;
    double blurRadius = 0;

    bool operator==(const BoxShadow&) const = default;
};

// The decoration tints of a theme: one strength setting turns the tinting of the shell, the
// secondary panel, content cards and the app bar up or down. Views draw no decoration when
// `intensity` is 0, as in the neutral value.
struct VasoDecorationTheme {
    ColorSchemePreset scheme = ColorSchemePreset::materialBaseline;
    double intensity = 0;
    QColor panelTint{Qt::transparent};
    QColor artworkTint{Qt::transparent};
    QColor cardTint{Qt::transparent};
    QColor cardShadeTint{Qt::transparent};
    QColor accentColor{Qt::transparent};
    QColor selectedTint{Qt::transparent};
    QColor borderTint{Qt::transparent};
    AppThemeArtworkSlots artworkSlots;

    bool operator==(const VasoDecorationTheme&) const = default;

    // Scheme materialBaseline, intensity 0, every tint transparent, no artwork.
    static VasoDecorationTheme neutral() { return {}; }

    // The app bar's shadow colour: the scheme's shadow at 0.24 (dark) or 0.06 (light).
    QColor appBarShadow(const ColorScheme& scheme) const;
    // One shadow in that colour, 3 downwards, blurred 14 (dark) or 10 (light).
    BoxShadow appBarBoxShadow(const ColorScheme& scheme) const;
    // The outline variant mixed toward the border tint, by 0.72 when decorated, else 0.28.
    QColor appBarBorder(const ColorScheme& scheme) const;
    // The app bar's two-colour gradient, in the bounding box of what it fills: dark from the
    // middle of the left edge to the middle of the right, light the other way.
    QLinearGradient appBarGradient(const ColorScheme& scheme) const;

    // `t` of the way to `other`: intensity and tints linearly, the scheme and the artwork from
    // `other` from t = 0.5 on.
    VasoDecorationTheme lerp(const VasoDecorationTheme& other, double t) const;
};

// The start and end opacities of the app bar gradient's primary, for the intensity.
struct AppBarGradientOpacities {
    double start = 0;
    double end = 0;
};
AppBarGradientOpacities appBarGradientOpacities(double intensity, bool dark);

}  // namespace sk
