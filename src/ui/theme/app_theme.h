#pragma once

#include "application/settings/app_theme_settings.h"
#include "ui/theme/color_scheme.h"
#include "ui/theme/vaso_decoration_theme.h"

#include <QColor>

namespace sk {

// One complete theme: the colour scheme of a preset for one brightness with the program's own
// page, card and app bar colours and the decoration tints on top.
struct AppTheme {
    struct CardStyle {
        QColor color;
        QColor surfaceTint;
        double elevation = 0;
        bool operator==(const CardStyle&) const = default;
    };
    struct AppBarStyle {
        QColor background;
        QColor foreground;
        bool operator==(const AppBarStyle&) const = default;
    };

    ColorScheme colors;
    QColor pageBackground;
    CardStyle card;
    AppBarStyle appBar;
    VasoDecorationTheme decoration;

    bool operator==(const AppTheme&) const = default;

    // The light or dark theme of any settings (the preset and the decoration intensity count; the
    // mode only chooses between the two).
    static AppTheme light(const AppThemeSettings& settings);
    static AppTheme dark(const AppThemeSettings& settings);
};

// The tints the decoration works from, out of the preset's colour set: tint 1 the primary
// container (else the primary), 2 the primary, 3 the secondary container (else the secondary),
// 4 the tertiary container (else the tertiary).
struct BaseTints {
    QColor tint1, tint2, tint3, tint4;
};
BaseTints baseTintsOf(const PresetColorSet& colors);

// The decoration of a scheme built from those tints at the intensity's strength.
VasoDecorationTheme decorationFor(const AppThemeSettings& settings, const BaseTints& tints, const ColorScheme& scheme);

}  // namespace sk
