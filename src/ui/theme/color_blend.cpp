/*
 * Small colour sums for the theme code, done channel by channel on Qt's 0..1 values in plain RGB.
 */
#include "ui/theme/color_blend.h"

namespace sk {
namespace {

// `t` is not clamped, so callers keep it in 0..1: from 1.0 to 0.0 at 0.25 gives 0.75.
float mix(float from, float to, double t) { return static_cast<float>(from + (to - from) * t); }

}  // namespace

QColor blendOver(const QColor& top, double alpha, const QColor& bottom) {
    return QColor::fromRgbF(mix(bottom.redF(), top.redF(), alpha), mix(bottom.greenF(), top.greenF(), alpha),
                            mix(bottom.blueF(), top.blueF(), alpha));
}

QColor mixColors(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(mix(from.redF(), to.redF(), t), mix(from.greenF(), to.greenF(), t),
                            mix(from.blueF(), to.blueF(), t), mix(from.alphaF(), to.alphaF(), t));
}

QColor withOpacity(const QColor& color, double opacity) {
    QColor result = color;
    // Replaces the alpha the colour had instead of scaling it.
    result.setAlphaF(static_cast<float>(opacity));
    return result;
}

// Qt::transparent is a valid colour, so it is kept.
QColor colorOr(const QColor& color, const QColor& fallback) { return color.isValid() ? color : fallback; }

}  // namespace sk
