#pragma once

#include "ui/theme/color_scheme.h"
#include "ui/theme/vaso_decoration_theme.h"

#include <QColor>

namespace sk {

// The colours of the panel's tiles and artwork, from the installed scheme and decoration: with
// decoration intensity 0 the plain surface and container colours.
struct PanelTileColors {
    QColor selectedBackground;    // the primary container at 0.36, tinted toward the selected tint
    QColor unselectedBackground;  // the low surface container, tinted toward the panel tint
    QColor artwork;               // the primary mixed 35 % toward the artwork tint, at 0.3
    double selectedShadowOpacity = 0.12;

    static PanelTileColors of(const ColorScheme& scheme, const VasoDecorationTheme& decoration);
};

}  // namespace sk
