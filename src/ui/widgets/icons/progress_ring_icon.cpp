/*
 * Draws an arc measured from the rectangle it is given, so the ring keeps its proportions at any
 * icon size.
 */
#include "ui/widgets/icons/progress_ring_icon.h"

#include "ui/widgets/icons/painted_icon.h"

#include <QPainter>

namespace sk {

QIcon progressRingIcon(const QColor& color) {
    return paintedIcon(
        QStringLiteral("progress-ring"), [color](QPainter& painter, const QRectF& rect, QIcon::Mode) {
            const qreal stroke = rect.width() / 8;
            painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
            // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock: this
            // starts at the top and sweeps 270 degrees clockwise.
            painter.drawArc(rect.adjusted(stroke, stroke, -stroke, -stroke), 90 * 16, -270 * 16);
        });
}

}  // namespace sk
