/*
 * Works out the app bar's shadow, border and gradient from a colour scheme and the decoration's
 * own values, and blends two decorations. Results are computed anew on each call and nothing is
 * cached, so callers ask again after a theme change. An intensity of 0 still gives a shadow, a
 * border and a gradient.
 */
#include "ui/theme/vaso_decoration_theme.h"

#include "ui/theme/color_blend.h"

#include <algorithm>

namespace sk {
QColor VasoDecorationTheme::appBarShadow(const ColorScheme& scheme) const {
    const QColor shadow = scheme.shadow.isValid() ? scheme.shadow : QColor(Qt::black);
    return withOpacity(shadow, scheme.dark ? 0.24 : 0.06);
}

BoxShadow VasoDecorationTheme::appBarBoxShadow(const ColorScheme& scheme) const {
    return {appBarShadow(scheme), QPointF(0, 3), scheme.dark ? 14.0 : 10.0};
}

QColor VasoDecorationTheme::appBarBorder(const ColorScheme& scheme) const {
    return mixColors(scheme.outlineVariant, borderTint, intensity > 0 ? 0.72 : 0.28);
}

// Each opacity is raised by a quarter and then capped. Dark at intensity 1 starts at 0.28 + 0.16 =
// 0.44, which becomes 0.55, under the 0.65 cap; its end is 0.30, which becomes 0.375. Dark at 0
// gives 0.15 and 0.1.
AppBarGradientOpacities appBarGradientOpacities(double intensity, bool dark) {
    double start = 0, end = 0;
    if (intensity > 0) {
        start = dark ? 0.28 + 0.16 * intensity : 0.91 + 0.08 * intensity;
        end = dark ? 0.18 + 0.12 * intensity : 0.07 + 0.06 * intensity;
    } else {
        start = dark ? 0.12 : 0.05;
        end = dark ? 0.08 : 0.04;
    }
    return {std::min(1.25 * start, dark ? 0.65 : 0.225), std::min(1.25 * end, dark ? 0.475 : 0.175)};
}

QLinearGradient VasoDecorationTheme::appBarGradient(const ColorScheme& scheme) const {
    const AppBarGradientOpacities opacity = appBarGradientOpacities(intensity, scheme.dark);
    const QColor startBase = scheme.dark ? scheme.surfaceContainerHigh : scheme.surface;
    const QColor endBase = scheme.dark ? scheme.surfaceContainer : scheme.surfaceContainerLow;
    // In ObjectBoundingMode the points are fractions of the filled shape, so 0.5 is half its
    // height at whatever size.
    QLinearGradient gradient = scheme.dark ? QLinearGradient(0, 0.5, 1, 0.5) : QLinearGradient(1, 0.5, 0, 0.5);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, blendOver(scheme.primary, opacity.start, startBase.isValid() ? startBase : scheme.surface));
    gradient.setColorAt(1, blendOver(scheme.primary, opacity.end, endBase.isValid() ? endBase : scheme.surface));
    return gradient;
}

VasoDecorationTheme VasoDecorationTheme::lerp(const VasoDecorationTheme& other, double t) const {
    // The copy settles the fields that are not mixed, scheme and artworkSlots; the others are
    // overwritten below.
    VasoDecorationTheme result = t < 0.5 ? *this : other;
    result.intensity = intensity + (other.intensity - intensity) * t;
    result.panelTint = mixColors(panelTint, other.panelTint, t);
    result.artworkTint = mixColors(artworkTint, other.artworkTint, t);
    result.cardTint = mixColors(cardTint, other.cardTint, t);
    result.cardShadeTint = mixColors(cardShadeTint, other.cardShadeTint, t);
    result.accentColor = mixColors(accentColor, other.accentColor, t);
    result.selectedTint = mixColors(selectedTint, other.selectedTint, t);
    result.borderTint = mixColors(borderTint, other.borderTint, t);
    return result;
}

}  // namespace sk
