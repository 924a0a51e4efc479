/*
 * Paints a glyph and its count as one icon: the glyph first, then the disc over its top right
 * corner, then the number. Counts below one leave before any of this and use the plain icon. Sizes
 * and offsets are fractions of the shorter side, measured from the rectangle's top left.
 */
#include "ui/widgets/icons/counted_icon.h"

#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/painted_icon.h"

#include <QPainter>

#include <algorithm>

namespace sk {
namespace {

// Multiplies the colour's own alpha, so a half transparent glyph goes to 0.19.
constexpr double kDisabledGlyphOpacity = 0.38;

}  // namespace

QIcon materialIconWithCount(QStringView name, const QColor& color, int count, const QColor& discColor,
                            const QColor& numberColor) {
    if (count <= 0) return materialIcon(name, color);
    // The key holds the exact count, so 10 and 11 have different keys though both show "9+".
    const QString key = QStringLiteral("material-count:%1:%2:%3:%4:%5")
                            .arg(name.toString(), color.name(QColor::HexArgb))
                            .arg(count)
                            .arg(discColor.name(QColor::HexArgb), numberColor.name(QColor::HexArgb));
    // The name is copied into a QString because a view does not keep its text alive.
    return paintedIcon(key, [name = name.toString(), color, count, discColor, numberColor](
                                QPainter& painter, const QRectF& rect, QIcon::Mode mode) {
        QColor shown = color;
        if (mode == QIcon::Disabled) shown.setAlphaF(shown.alphaF() * kDisabledGlyphOpacity);
        const double side = std::min(rect.width(), rect.height());
        // With a side of 50 the glyph spans 0 to 42 across and 6 to 48 down, while the disc spans
        // 23 to 50 across and 0 to 27 down. They overlap, so the disc must come second.
        paintMaterialIcon(painter, name, QRectF(rect.left(), rect.top() + side * 0.12, side * 0.84, side * 0.84), shown);
        const QRectF disc(rect.left() + side * 0.46, rect.top(), side * 0.54, side * 0.54);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(discColor);
        painter.drawEllipse(disc);
        QFont font = painter.font();
        // A pixel size must be above zero, which a tiny disc would otherwise round down to.
        font.setPixelSize(std::max(1, int(disc.height() * 0.72)));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(numberColor);
        painter.drawText(disc, Qt::AlignCenter, count > 9 ? QStringLiteral("9+") : QString::number(count));
        painter.restore();
    });
}

}  // namespace sk
