#pragma once

#include "ui/theme/color_scheme.h"

#include <QColor>
#include <QRectF>

#include <cstdint>
#include <optional>

class QPainter;

namespace sk {

// A template's background tint: one flat colour, or a diagonal gradient from the top-left corner
// (`first`) to the bottom-right one (`second`, two stops only).
struct FormBackgroundDecoration {
    QColor first;
    std::optional<QColor> second;  // none: a flat fill of `first`

    bool operator==(const FormBackgroundDecoration&) const = default;

    void paint(QPainter& painter, const QRectF& bounds) const;
};

// The tint of a template's two optional ARGB32 colours over the scheme's surface: none without a
// start colour (the app's own background, also when only an end colour is given); the start
// colour at 12 % over the surface when alone; with both, the start colour at 16 % to the end
// colour at 12 %, each over the surface. A pure function of its inputs.
std::optional<FormBackgroundDecoration> buildFormBackgroundDecoration(const ColorScheme& scheme,
                                                                     std::optional<std::uint32_t> startColor,
                                                                     std::optional<std::uint32_t> endColor);

}  // namespace sk
