#include "ui/widgets/icons/line_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace sk {
namespace {

QPainterPath checkStroke(double left, double middleX, double right, double top, double middleY, double bottom) {
    QPainterPath path;
    path.moveTo(left, middleY);
    path.lineTo(middleX, bottom);
    path.lineTo(right, top);
    return path;
}

void strokePencil(QPainter& painter, const QPointF& tip, double length) {
    const QPointF end = tip + QPointF(length, -length);
    painter.drawPolygon(QPolygonF({tip, tip + QPointF(0, -3.2), end + QPointF(-1.6, -1.6), end + QPointF(1.6, 1.6),
                                   tip + QPointF(3.2, 0)}));
}

// A four-pointed star round `centre`, its points `reach` away, its sides curving in.
QPainterPath starPath(const QPointF& centre, double reach) {
    QPainterPath path;
    const double waist = reach * 0.18;
    path.moveTo(centre + QPointF(0, -reach));
    path.quadTo(centre + QPointF(waist, -waist), centre + QPointF(reach, 0));
    path.quadTo(centre + QPointF(waist, waist), centre + QPointF(0, reach));
    path.quadTo(centre + QPointF(-waist, waist), centre + QPointF(-reach, 0));
    path.quadTo(centre + QPointF(-waist, -waist), centre + QPointF(0, -reach));
    return path;
}

QPolygonF fivePointedStar() {
    QPolygonF star;
    const QPointF centre(12, 12.6);
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 9.6 : 4.1;
        const double angle = (-90 + i * 36) * std::numbers::pi / 180;
        star << centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
    }
    return star;
}

void strokeExclamation(QPainter& painter, double top, double bottom, double dot) {
    painter.drawLine(QPointF(12, top), QPointF(12, bottom));
    painter.drawPoint(QPointF(12, dot));
}

}  // namespace

LineGlyphCanvas::LineGlyphCanvas(QPainter& painter, const QRectF& rect, const QColor& color) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.translate(rect.topLeft());
    painter_.scale(rect.width() / 24.0, rect.height() / 24.0);
    painter_.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.setBrush(Qt::NoBrush);
}

LineGlyphCanvas::~LineGlyphCanvas() { painter_.restore(); }

void paintLineGlyph(QPainter& painter, LineGlyph glyph, const QRectF& rect, const QColor& color) {
    const LineGlyphCanvas canvas(painter, rect, color);
    QPen pen = painter.pen();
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
    case LineGlyph::plus:
        painter.drawLine(QPointF(12, 5), QPointF(12, 19));
        painter.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case LineGlyph::minus:
        painter.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case LineGlyph::upload:
        painter.drawLine(QPointF(12, 15), QPointF(12, 4.5));
        painter.drawPolyline(QPolygonF({QPointF(7.5, 9), QPointF(12, 4.5), QPointF(16.5, 9)}));
        painter.drawPolyline(QPolygonF({QPointF(4.5, 15), QPointF(4.5, 19.5), QPointF(19.5, 19.5), QPointF(19.5, 15)}));
        break;
    case LineGlyph::checkBox:
        painter.drawRoundedRect(QRectF(4, 4, 16, 16), 2.5, 2.5);
        break;
    case LineGlyph::checkBoxChecked:
        painter.drawRoundedRect(QRectF(4, 4, 16, 16), 2.5, 2.5);
        painter.drawPath(checkStroke(7.5, 10.8, 16.5, 8.5, 12, 15.5));
        break;
    case LineGlyph::deleteBin:
        painter.drawLine(QPointF(4.5, 6.5), QPointF(19.5, 6.5));
        painter.drawPolyline(QPolygonF({QPointF(9.5, 6.5), QPointF(9.5, 4), QPointF(14.5, 4), QPointF(14.5, 6.5)}));
        painter.drawPolyline(QPolygonF({QPointF(6.5, 6.5), QPointF(7.5, 20), QPointF(16.5, 20), QPointF(17.5, 6.5)}));
        painter.drawLine(QPointF(10.5, 10), QPointF(10.5, 16.5));
        painter.drawLine(QPointF(13.5, 10), QPointF(13.5, 16.5));
        break;
    case LineGlyph::filterList:
        painter.drawLine(QPointF(4, 7), QPointF(20, 7));
        painter.drawLine(QPointF(7, 12), QPointF(17, 12));
        painter.drawLine(QPointF(10, 17), QPointF(14, 17));
        break;
    case LineGlyph::calendar:
        painter.drawRoundedRect(QRectF(4, 5.5, 16, 14.5), 2, 2);
        painter.drawLine(QPointF(4, 10), QPointF(20, 10));
        painter.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
        painter.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
        break;
    case LineGlyph::history:
        painter.drawEllipse(circle);
        painter.drawPolyline(QPolygonF({QPointF(12, 7.5), QPointF(12, 12), QPointF(15.5, 14)}));
        break;
    case LineGlyph::archive:
        painter.drawRect(QRectF(3.5, 4.5, 17, 4.5));
        painter.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(5, 19.5), QPointF(19, 19.5), QPointF(19, 9)}));
        painter.drawLine(QPointF(10, 12.5), QPointF(14, 12.5));
        break;
    case LineGlyph::edit:
        strokePencil(painter, QPointF(4.5, 19.5), 12.5);
        break;
    case LineGlyph::editNote:
        painter.drawLine(QPointF(3.5, 6), QPointF(14.5, 6));
        painter.drawLine(QPointF(3.5, 10.5), QPointF(14.5, 10.5));
        painter.drawLine(QPointF(3.5, 15), QPointF(9, 15));
        strokePencil(painter, QPointF(12, 20.5), 7.5);
        break;
    case LineGlyph::starOutline:
        painter.drawPolygon(fivePointedStar());
        break;
    case LineGlyph::folderOpen:
        painter.drawPolyline(QPolygonF({QPointF(3, 18.5), QPointF(3, 5.5), QPointF(9, 5.5), QPointF(11, 8), QPointF(21, 8),
                                        QPointF(21, 18.5), QPointF(3, 18.5)}));
        break;
    case LineGlyph::sparkles:
        painter.setBrush(color);
        painter.drawPath(starPath(QPointF(10, 13), 7.5));
        painter.drawPath(starPath(QPointF(18, 5.5), 3));
        break;
    case LineGlyph::bolt:
        painter.drawEllipse(circle);
        painter.setBrush(color);
        painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolygon(QPolygonF({QPointF(13, 6), QPointF(8.5, 13), QPointF(11.5, 13), QPointF(10.5, 18),
                                       QPointF(15.5, 10.5), QPointF(12.5, 10.5)}));
        break;
    case LineGlyph::lock:
        painter.drawRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        painter.drawArc(QRectF(8, 4, 8, 10), 0, 180 * 16);
        painter.drawLine(QPointF(8, 9), QPointF(8, 10.5));
        painter.drawLine(QPointF(16, 9), QPointF(16, 10.5));
        painter.drawPoint(QPointF(12, 15.5));
        break;
    case LineGlyph::sun:
        painter.drawEllipse(QPointF(12, 12), 4, 4);
        for (int ray = 0; ray < 8; ++ray) {
            painter.save();
            painter.translate(12, 12);
            painter.rotate(ray * 45.0);
            painter.drawLine(QPointF(0, -7), QPointF(0, -9.5));
            painter.restore();
        }
        break;
    case LineGlyph::moon: {
        QPainterPath disc;
        disc.addEllipse(QPointF(12, 12), 8, 8);
        QPainterPath bite;
        bite.addEllipse(QPointF(16.5, 8), 7, 7);
        painter.drawPath(disc.subtracted(bite));
        break;
    }
    }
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
