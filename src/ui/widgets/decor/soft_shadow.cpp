#include "ui/widgets/decor/soft_shadow.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace sk {

QMargins SoftShadow::margins() const {
    const int spread = static_cast<int>(std::ceil(blur / 2));
    const int down = static_cast<int>(std::ceil(offsetY));
    return {spread, std::max(0, spread - down), spread, spread + down};
}

// Rings from the outer edge of the blur inwards, each adding a little alpha, give a shadow that
// fades linearly to nothing at `blur` / 2 outside the shape and is full under its inner half.
void SoftShadow::paint(QPainter& painter, const QRectF& card, double cornerRadius) const {
    if (!color.isValid() || color.alpha() == 0) return;
    const int steps = std::max(1, static_cast<int>(std::ceil(blur / 2)));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor ring = color;
    ring.setAlphaF(static_cast<float>(1 - std::pow(1 - color.alphaF(), 1.0 / steps)));
    painter.setBrush(ring);
    const QRectF shifted = card.translated(0, offsetY);
    for (int i = 0; i < steps; ++i) {
        const double grow = blur / 2 - blur * i / steps;
        const QRectF shape = shifted.adjusted(-grow, -grow, grow, grow);
        const double radius = std::max(0.0, cornerRadius + grow);
        painter.drawRoundedRect(shape, radius, radius);
    }
    painter.restore();
}

}  // namespace sk
