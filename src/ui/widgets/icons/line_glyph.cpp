#include "ui/widgets/icons/line_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace sk {
namespace {

QPainterPath checkStroke(double left, double middleX, double right, double top, double middleY, double bottom) {
    QPainterPath path;
    path.moveTo(left, middleY);
    path.lineTo(middleX, bottom);
    path.lineTo(right, top);
    return path;
}

void strokeExclamation(QPainter& painter, double top, double bottom, double dot) {
    painter.drawLine(QPointF(12, top), QPointF(12, bottom));
    painter.drawPoint(QPointF(12, dot));
}

}  // namespace

void paintLineGlyph(QPainter& painter, LineGlyph glyph, const QRectF& rect, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / 24.0, rect.height() / 24.0);
    QPen pen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF circle(3, 3, 18, 18);
    switch (glyph) {
    case LineGlyph::checkCircle:
        painter.drawEllipse(circle);
        painter.drawPath(checkStroke(8, 11, 16.5, 9, 12.5, 15.5));
        break;
    case LineGlyph::infoCircle:
        painter.drawEllipse(circle);
        painter.drawLine(QPointF(12, 11), QPointF(12, 16.5));
        painter.drawPoint(QPointF(12, 7.8));
        break;
    case LineGlyph::warningTriangle: {
        QPainterPath triangle;
        triangle.moveTo(12, 3.5);
        triangle.lineTo(21.5, 20);
        triangle.lineTo(2.5, 20);
        triangle.closeSubpath();
        painter.drawPath(triangle);
        strokeExclamation(painter, 9.5, 13.5, 16.8);
        break;
    }
    case LineGlyph::errorCircle:
        painter.drawEllipse(circle);
        strokeExclamation(painter, 7.5, 12.5, 16.2);
        break;
    case LineGlyph::close:
        painter.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
        painter.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
        break;
    case LineGlyph::check:
        painter.drawPath(checkStroke(5, 10, 19.5, 7, 12.5, 17.5));
        break;
    case LineGlyph::chevronRight:
        painter.drawPolyline(QPolygonF({QPointF(9.5, 6.5), QPointF(15, 12), QPointF(9.5, 17.5)}));
        break;
    case LineGlyph::unfoldMore:
        painter.drawPolyline(QPolygonF({QPointF(8, 9.5), QPointF(12, 5.5), QPointF(16, 9.5)}));
        painter.drawPolyline(QPolygonF({QPointF(8, 14.5), QPointF(12, 18.5), QPointF(16, 14.5)}));
        break;
    case LineGlyph::arrowDropDown:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPolygon(QPolygonF({QPointF(7, 10), QPointF(17, 10), QPointF(12, 15)}));
        break;
    case LineGlyph::googleG: {
        pen.setWidthF(2.6);
        painter.setPen(pen);
        painter.drawArc(QRectF(4.5, 4.5, 15, 15), 30 * 16, 285 * 16);
        painter.drawLine(QPointF(12.5, 12), QPointF(19.5, 12));
        break;
    }
    }
    painter.restore();
}

QIcon lineGlyphIcon(LineGlyph glyph, int size, const QColor& color) {
    QPixmap pixmap(size * 2, size * 2);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(2);
    QPainter painter(&pixmap);
    paintLineGlyph(painter, glyph, QRectF(0, 0, size, size), color);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace sk
