#pragma once

#include "ui/theme/color_scheme.h"
#include "ui/theme/vaso_decoration_theme.h"

#include <QColor>

#include <optional>

namespace sk {

// What a content card draws under its content, worked out from the theme: a card of corner
// radius 18 filled with the card colour and outlined; with decoration (intensity above 0) the
// outline leans toward the border tint, a gradient runs from the top-left corner to the
// bottom-right one, and a circle of the selected tint peeks in at the top-right corner.
struct ContentCardDecoration {
    struct Gradient {
        QColor topLeft;
        QColor bottomRight;
        bool operator==(const Gradient&) const = default;
        // Whether nothing under the gradient shows through it anywhere.
        bool isOpaque() const { return topLeft.alpha() == 255 && bottomRight.alpha() == 255; }
    };

    QColor fill;
    QColor outline;
    std::optional<Gradient> gradient;  // none without decoration
    std::optional<QColor> circle;      // the circle's colour with its opacity; none without decoration

    bool operator==(const ContentCardDecoration&) const = default;
};

inline constexpr double kContentCardRadius = 18;
// The rows at a card's top and at its foot that its rounded corners reach into: the arc and the
// outline's half pixel beyond it.
inline constexpr int kContentCardCornerRows = int(kContentCardRadius) + 1;
inline constexpr double kContentCardCircleDiameter = 88;
inline constexpr double kContentCardCircleAbove = 28;   // the circle's top lies this far above the card
inline constexpr double kContentCardCircleBeyond = 18;  // and its right this far beyond the card

// `cardColor` is the theme's card colour; an invalid colour falls back to the surface.
ContentCardDecoration contentCardDecoration(const ColorScheme& scheme, const QColor& cardColor,
                                            const VasoDecorationTheme& decoration);

}  // namespace sk
