/*
 * Hands paintedIcon a key spelling out the colours and a function that does the painting. That
 * function holds its own copies of the colours, so it does not rely on the caller's references. A
 * valid colour ends after the filled circle; an invalid one goes on to draw the blocked sign over
 * the neutral circle.
 */
#include "ui/widgets/icons/color_swatch_icon.h"

#include "ui/widgets/icons/painted_icon.h"

#include <QPainter>

namespace sk {

QIcon colorSwatchIcon(const QColor& color, const ColorSwatchLook& look) {
    // An invalid QColor prints the same hex as opaque black, so "none" keeps those two keys apart.
    const QString key = QStringLiteral("color-swatch:%1:%2:%3:%4")
                            .arg(color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("none"),
                                 look.outline.name(QColor::HexArgb), look.emptyFill.name(QColor::HexArgb),
                                 look.emptyOutline.name(QColor::HexArgb));
    return paintedIcon(key, [color, look](QPainter& painter, const QRectF& rect, QIcon::Mode) {
        painter.setRenderHint(QPainter::Antialiasing);
        // At a width of 36 the stroke is 2 and the circle 32 across; the wider empty outline of 3
        // reaches 1.5 past it, still inside.
        const qreal stroke = rect.width() / 18;
        const QRectF circle = rect.adjusted(stroke, stroke, -stroke, -stroke);
        if (color.isValid()) {
            painter.setPen(QPen(look.outline, stroke));
            painter.setBrush(color);
            painter.drawEllipse(circle);
            return;
        }
        painter.setPen(QPen(look.emptyOutline, 1.5 * stroke));
        painter.setBrush(look.emptyFill);
        painter.drawEllipse(circle);
        // The blocked sign: a ring of two thirds the swatch with a bar from its top left.
        const qreal sign = rect.width() * 2 / 3;
        const QRectF ring(rect.center() - QPointF(sign / 2, sign / 2), QSizeF(sign, sign));
        const qreal signStroke = sign / 10;
        // The pen straddles the line it draws, so half its width is taken off for its outer edge
        // to meet the ring.
        const QRectF drawn = ring.adjusted(signStroke / 2, signStroke / 2, -signStroke / 2, -signStroke / 2);
        painter.setPen(QPen(look.emptyOutline, signStroke, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(drawn);
        // The cosine of 45 degrees puts both ends of the bar on the circle's line.
        const qreal reach = drawn.width() / 2 * 0.7071;
        painter.drawLine(drawn.center() + QPointF(-reach, -reach), drawn.center() + QPointF(reach, reach));
    });
}

}  // namespace sk
