/*
 * Blends up to two template colours into the scheme's surface and fills a rectangle with the
 * result. The blending is done when the decoration is built, so paint needs no scheme.
 */
#include "ui/widgets/decor/form_background_decoration.h"

#include "ui/theme/color_blend.h"

#include <QLinearGradient>
#include <QPainter>

namespace sk {

void FormBackgroundDecoration::paint(QPainter& painter, const QRectF& bounds) const {
    if (!second) {
        painter.fillRect(bounds, first);
        return;
    }
    // The gradient runs along the diagonal of the bounds, so it stretches with them: in a 200 by
    // 100 area the halfway mix falls at (100, 50).
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomRight());
    gradient.setColorAt(0, first);
    gradient.setColorAt(1, *second);
    painter.fillRect(bounds, gradient);
}

std::optional<FormBackgroundDecoration> buildFormBackgroundDecoration(const ColorScheme& scheme,
                                                                     std::optional<std::uint32_t> startColor,
                                                                     std::optional<std::uint32_t> endColor) {
    if (!startColor) return std::nullopt;
    // fromRgba keeps the alpha byte, which QColor's plain constructor from a number would ignore.
    const QColor start = QColor::fromRgba(*startColor);
    if (!endColor) return FormBackgroundDecoration{blendOver(start, 0.12, scheme.surface), std::nullopt};
    return FormBackgroundDecoration{blendOver(start, 0.16, scheme.surface),
                                    blendOver(QColor::fromRgba(*endColor), 0.12, scheme.surface)};
}

}  // namespace sk
