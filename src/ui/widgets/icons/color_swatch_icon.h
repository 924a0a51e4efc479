#pragma once

#include <QColor>
#include <QIcon>

namespace sk {

// How a colour swatch is drawn: the circle's fill and outline when there is a colour, and the
// neutral fill and stronger outline (also the blocked sign's colour) when there is none.
struct ColorSwatchLook {
    QColor outline;
    QColor emptyFill;
    QColor emptyOutline;
};

// A round swatch of `color` filling the icon, with a thin outline; for an invalid colour a neutral
// circle with a stronger outline and a blocked sign (a circle with a bar) two thirds its size.
QIcon colorSwatchIcon(const QColor& color, const ColorSwatchLook& look);

}  // namespace sk
