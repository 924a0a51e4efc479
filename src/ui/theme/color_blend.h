#pragma once

#include <QColor>

namespace sk {

// `top` at opacity `alpha` (0..1, its own alpha ignored) laid over the opaque `bottom`: an opaque
// colour.
QColor blendOver(const QColor& top, double alpha, const QColor& bottom);

// The straight mix of the two colours' channels, alpha included, `t` of the way from `from` to
// `to` (0 gives `from`, 1 gives `to`).
QColor mixColors(const QColor& from, const QColor& to, double t);

// The colour with its alpha set to `opacity` (0..1).
QColor withOpacity(const QColor& color, double opacity);

// The colour, or the fallback when it is invalid (a role the colour set lacks).
QColor colorOr(const QColor& color, const QColor& fallback);

}  // namespace sk
