#pragma once

#include <QColor>
#include <QRect>

#include <optional>

class QPainter;

namespace sk {

// A translucent colour filled over a rectangle. Where everything under the rectangle is one
// opaque colour, the rectangle is filled with the opaque colour the blend gives there instead,
// worked out by the painter's own blend on a line of that colour: a plain fill of memory, where
// the translucent fill reads every pixel and blends it, for the same bytes. Answers that one
// colour, where the rectangle now shows it.
std::optional<QColor> fillTintOver(QPainter& painter, const QRect& rect, const QColor& tint,
                                   const std::optional<QColor>& under);

}  // namespace sk
