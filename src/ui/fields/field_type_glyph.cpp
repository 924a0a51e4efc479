/*
 * Draws the icon of each form field type with plain QPainter calls on a 24 by 24 grid, y growing
 * downwards. paintFieldTypeGlyph sets up a LineGlyphCanvas for the target rectangle and then runs
 * one case of a switch, which either strokes its own shapes or calls paintLineGlyph and may add
 * marks on top. Three helpers draw the shapes that several icons share, with the position and size
 * passed in by the case. The order inside a case matters where it changes the pen or brush, since
 * later shapes pick up the change.
 */
#include "ui/fields/field_type_glyph.h"

#include "ui/widgets/icons/line_glyph.h"

#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

// A head and the curve of the shoulders under it.
void strokePerson(QPainter& painter, QPointF head, double headRadius, double shoulderHalfWidth, double bottom) {
    painter.drawEllipse(head, headRadius, headRadius);
    // The shoulders' control points lie 2 units below the head: for a head at y 8 with radius 3,
    // top is 13.
    const double top = head.y() + headRadius + 2;
    QPainterPath shoulders;
    shoulders.moveTo(head.x() - shoulderHalfWidth, bottom);
    // Both control points sit straight above the ends, so the curve rises only three quarters of
    // the way to top: from a bottom of 19.5 with top 13 its highest point is 14.625, clear of the
    // head.
    shoulders.cubicTo(head.x() - shoulderHalfWidth, top, head.x() + shoulderHalfWidth, top,
                      head.x() + shoulderHalfWidth, bottom);
    painter.drawPath(shoulders);
}

// A crossbar with a stem from its middle: left 3 and right 14 put the stem at x 8.5.
void strokeTitleLetter(QPainter& painter, double left, double right, double top, double bottom) {
    painter.drawLine(QPointF(left, top), QPointF(right, top));
    painter.drawLine(QPointF((left + right) / 2, top), QPointF((left + right) / 2, bottom));
}

// Two summits, the second lower, with a dip between them. For left 6, right 18, bottom 16.5 and
// peak 10 the points are (10.56, 10), the dip (13.2, 13.575) and (15, 11.95). As y grows
// downwards, peak must be less than bottom.
void strokeMountains(QPainter& painter, double left, double right, double bottom, double peak) {
    const double span = right - left;
    painter.drawPolyline(QPolygonF({QPointF(left, bottom), QPointF(left + span * 0.38, peak),
                                    QPointF(left + span * 0.6, bottom - (bottom - peak) * 0.45),
                                    QPointF(left + span * 0.75, bottom - (bottom - peak) * 0.7), QPointF(right, bottom)}));
}

}  // namespace

void paintFieldTypeGlyph(QPainter& painter, FormFieldType type, const QRectF& rect, const QColor& color) {
    // A named object, so that it lives to the end of the function; the coordinates in the cases
    // rely on the grid it sets up.
    const LineGlyphCanvas canvas(painter, rect, color);
    const QRectF whole(0, 0, 24, 24);
    // There is no default label, so a compiler can warn when a new field type has no icon; such a
    // type would add no strokes.
    switch (type) {
    case FormFieldType::textInput:
        strokeTitleLetter(painter, 3, 14, 5, 19);
        // The smaller letter shares the baseline at y 19 with the first and starts lower, at y 11.
        strokeTitleLetter(painter, 13.5, 21, 11, 19);
        break;
    case FormFieldType::number:
        painter.drawLine(QPointF(10, 4), QPointF(8, 20));
        painter.drawLine(QPointF(16, 4), QPointF(14, 20));
        painter.drawLine(QPointF(4.5, 9), QPointF(20, 9));
        painter.drawLine(QPointF(4, 15), QPointF(19.5, 15));
        break;
    case FormFieldType::toggle:
        painter.drawRoundedRect(QRectF(2.5, 7, 19, 10), 5, 5);
        // The knob is centred in the track's rounded right end (21.5 - 5 = 16.5), the switched-on
        // position.
        painter.drawEllipse(QPointF(16.5, 12), 2.6, 2.6);
        break;
    // The painter already works in grid units, so shared glyphs get the whole grid as their
    // rectangle and not `rect`.
    case FormFieldType::checkbox: paintLineGlyph(painter, LineGlyph::checkBoxChecked, whole, color); break;
    case FormFieldType::checkboxGroup:
        painter.drawPolyline(QPolygonF({QPointF(3, 7.5), QPointF(5, 9.5), QPointF(9, 5.5)}));
        painter.drawPolyline(QPolygonF({QPointF(3, 16.5), QPointF(5, 18.5), QPointF(9, 14.5)}));
        painter.drawLine(QPointF(12.5, 7.5), QPointF(21, 7.5));
        painter.drawLine(QPointF(12.5, 16.5), QPointF(21, 16.5));
        break;
    case FormFieldType::radioGroup:
        painter.drawEllipse(QPointF(12, 12), 9, 9);
        // Set after the ring is drawn, so that this brush fills only the inner dot.
        painter.setBrush(color);
        painter.drawEllipse(QPointF(12, 12), 3.5, 3.5);
        break;
    case FormFieldType::dropdown:
        painter.drawEllipse(QPointF(12, 12), 9, 9);
        // The pen goes off only after the ring is stroked; the triangle is then filled without an
        // outline that would enlarge it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPolygon(QPolygonF({QPointF(7.5, 10.5), QPointF(16.5, 10.5), QPointF(12, 15.5)}));
        break;
    case FormFieldType::date:
        paintLineGlyph(painter, LineGlyph::calendar, whole, color);
        // Without a pen the day mark stays exactly 3.5 units wide. Pen and brush must change after
        // the calendar is drawn.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRect(QRectF(13, 13.5, 3.5, 3.5));
        break;
    case FormFieldType::time:
        painter.drawEllipse(QPointF(12, 12), 9, 9);
        painter.drawPolyline(QPolygonF({QPointF(12, 7), QPointF(12, 12), QPointF(15.5, 14.5)}));
        break;
    case FormFieldType::dateTime:
        paintLineGlyph(painter, LineGlyph::calendar, whole, color);
        // A point is drawn as large as the pen is wide, so these dots follow the stroke width.
        for (const double x : {8.0, 12.0, 16.0}) painter.drawPoint(QPointF(x, 14.5));
        break;
    case FormFieldType::rating: paintLineGlyph(painter, LineGlyph::starOutline, whole, color); break;
    case FormFieldType::slider:
        painter.drawEllipse(QPointF(4.5, 12), 2, 2);
        painter.drawEllipse(QPointF(12, 12), 2, 2);
        painter.drawEllipse(QPointF(19.5, 12), 2, 2);
        // The connecting lines run from rim to rim: circles of radius 2 at x 4.5 and 12 leave the
        // stretch from 6.5 to 10.
        painter.drawLine(QPointF(6.5, 12), QPointF(10, 12));
        painter.drawLine(QPointF(14, 12), QPointF(17.5, 12));
        break;
    case FormFieldType::image:
        painter.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
        strokeMountains(painter, 6, 18, 16.5, 10);
        painter.drawEllipse(QPointF(16, 8.5), 1.3, 1.3);
        break;
    case FormFieldType::file: {
        QPainterPath clip;
        clip.moveTo(16.5, 7);
        clip.lineTo(16.5, 16);
        // Qt measures arc angles counter-clockwise from three o'clock, so a sweep of -180 from 0
        // runs clockwise through the bottom. This arc starts at (16.5, 16), where the line above
        // ends, and stops at (8, 16).
        clip.arcTo(QRectF(8, 11.75, 8.5, 8.5), 0, -180);
        clip.lineTo(8, 6.5);
        // Starting at 180 degrees, the same sweep goes over the top, from the left side to x
        // 13.75. Changing an arc's rectangle means moving the neighbouring line ends too, or arcTo
        // adds a visible joining line.
        clip.arcTo(QRectF(8, 3.5, 5.75, 5.75), 180, -180);
        clip.lineTo(13.75, 15.5);
        clip.arcTo(QRectF(10.75, 14, 3, 3), 0, -180);
        clip.lineTo(10.75, 7.5);
        painter.drawPath(clip);
        break;
    }
    case FormFieldType::fileAndImages:
        painter.drawRoundedRect(QRectF(7, 3.5, 14, 12.5), 1.5, 1.5);
        strokeMountains(painter, 9.5, 18.5, 13, 8.5);
        // Only the left and bottom edges of the second sheet are drawn, which makes it look tucked
        // behind the framed picture.
        painter.drawPolyline(QPolygonF({QPointF(3, 7.5), QPointF(3, 20), QPointF(17, 20)}));
        break;
    case FormFieldType::sectionHeader:
        strokeTitleLetter(painter, 5, 19, 5, 19);
        // The short strokes at both ends of the crossbar set this letter apart from the text
        // input's.
        painter.drawLine(QPointF(5, 5), QPointF(5, 7.5));
        painter.drawLine(QPointF(19, 5), QPointF(19, 7.5));
        break;
    case FormFieldType::divider: painter.drawLine(QPointF(3, 12), QPointF(21, 12)); break;
    case FormFieldType::spacer:
        painter.drawPolyline(QPolygonF({QPointF(4, 10), QPointF(4, 15), QPointF(20, 15), QPointF(20, 10)}));
        break;
    case FormFieldType::classSelector:
        strokePerson(painter, QPointF(16.5, 8.5), 2.5, 4.5, 18.5);
        strokePerson(painter, QPointF(9, 8), 3, 6, 19.5);
        break;
    case FormFieldType::fieldsList:
        for (const double y : {6.0, 12.0, 18.0}) {
            painter.drawPoint(QPointF(5, y));
            painter.drawLine(QPointF(9, y), QPointF(20, y));
        }
        break;
    case FormFieldType::statistics:
        // The bars stand on one baseline: y plus height is 19.5 for each, so a change of height
        // needs a matching change of y.
        painter.drawRect(QRectF(4.5, 11, 3.5, 8.5));
        painter.drawRect(QRectF(10.25, 4.5, 3.5, 15));
        painter.drawRect(QRectF(16, 14, 3.5, 5.5));
        break;
    case FormFieldType::section:
        painter.drawRoundedRect(QRectF(4, 3.5, 16, 7), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(4, 13.5, 16, 7), 1.5, 1.5);
        break;
    case FormFieldType::pageBreak:
        painter.drawRoundedRect(QRectF(4, 3, 16, 18), 2, 2);
        painter.drawLine(QPointF(8, 8), QPointF(16, 8));
        painter.drawLine(QPointF(8, 12), QPointF(16, 12));
        painter.drawLine(QPointF(8, 16), QPointF(13, 16));
        break;
    case FormFieldType::classesDropdown:
        // The outer two mirror each other about x 12; the middle person is larger and reaches
        // lower, to 19.5, so that it seems to stand in front.
        strokePerson(painter, QPointF(4.5, 10), 2, 3.5, 18.5);
        strokePerson(painter, QPointF(19.5, 10), 2, 3.5, 18.5);
        strokePerson(painter, QPointF(12, 7.5), 2.8, 5, 19.5);
        break;
    }
}

}  // namespace sk
