/*
 * Sends each glyph down one of two paths, for direct painting and for icons alike: a Material name
 * passed on to the Material icon functions, or the "G" drawn here with arcs and lines. The "G" is
 * drawn through LineGlyphCanvas, which maps a 24 unit square onto the target and puts the painter
 * back when it goes out of scope.
 */
#include "ui/widgets/icons/line_glyph.h"

#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/painted_icon.h"

#include <QPainter>

namespace sk {
namespace {

// The Material name of each glyph; empty for the Google "G".
QStringView materialNameOf(LineGlyph glyph) {
    // There is no default case, so a compiler can warn when a new enumerator has no name here.
    switch (glyph) {
        case LineGlyph::checkCircle: return u"check_circle";
        // The icon table has no row of this name; the lookup strips "_outlined", finds "info" and
        // prefers the font's "info_outline" when it has one. "error_outlined" goes the same way.
        case LineGlyph::infoCircle: return u"info_outlined";
        case LineGlyph::warningTriangle: return u"warning";
        case LineGlyph::errorCircle: return u"error_outlined";
        case LineGlyph::close: return u"close";
        case LineGlyph::check: return u"check";
        case LineGlyph::chevronRight: return u"chevron_right";
        case LineGlyph::unfoldMore: return u"unfold_more";
        case LineGlyph::arrowDropDown: return u"arrow_drop_down";
        case LineGlyph::googleG: return {};
        case LineGlyph::plus: return u"add";
        case LineGlyph::minus: return u"remove";
        case LineGlyph::upload: return u"upload";
        case LineGlyph::checkBox: return u"check_box_outline_blank";
        case LineGlyph::checkBoxChecked: return u"check_box";
        case LineGlyph::deleteBin: return u"delete";
        case LineGlyph::filterList: return u"filter_list";
        case LineGlyph::calendar: return u"calendar_today";
        case LineGlyph::folderOpen: return u"folder_open";
        case LineGlyph::history: return u"history";
        case LineGlyph::archive: return u"archive";
        case LineGlyph::edit: return u"edit";
        case LineGlyph::editNote: return u"edit_note";
        case LineGlyph::sparkles: return u"auto_awesome";
        case LineGlyph::bolt: return u"offline_bolt";
        case LineGlyph::lock: return u"lock";
        case LineGlyph::sun: return u"light_mode";
        case LineGlyph::moon: return u"dark_mode";
        case LineGlyph::starOutline: return u"star_outline";
        case LineGlyph::person: return u"person";
        case LineGlyph::document: return u"description";
        case LineGlyph::download: return u"download";
        case LineGlyph::searchOff: return u"search_off";
    }
    return {};
}

// A round "G" with its bar, in the square centred in `rect`.
void paintGoogleG(QPainter& painter, const QRectF& rect, const QColor& color) {
    const qreal side = qMin(rect.width(), rect.height());
    // Must stay a named local: its destructor undoes the scaling, so everything below has to be
    // drawn while it lives.
    const LineGlyphCanvas canvas(painter, QRectF(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), color);
    // Changing a copy of the canvas's pen keeps its colour and round ends; the width is in the 24
    // unit grid, so 2.6 becomes 5.2 in a square of 48.
    QPen pen = painter.pen();
    pen.setWidthF(2.6);
    painter.setPen(pen);
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc runs
    // from 30 to 315 degrees, leaving the opening on the right, and the bar ends at x 19.5, the
    // circle's rightmost point.
    painter.drawArc(QRectF(4.5, 4.5, 15, 15), 30 * 16, 285 * 16);
    painter.drawLine(QPointF(12.5, 12), QPointF(19.5, 12));
}

}  // namespace

// The state is saved before anything is changed. Moving comes before scaling, so the offset stays
// in the caller's units: for a 48 square at (100, 0), the point (12, 12) lands on (124, 24). A
// rectangle that is not square stretches the drawing.
LineGlyphCanvas::LineGlyphCanvas(QPainter& painter, const QRectF& rect, const QColor& color) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.translate(rect.topLeft());
    painter_.scale(rect.width() / 24.0, rect.height() / 24.0);
    painter_.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.setBrush(Qt::NoBrush);
}

// Restores the latest saved state, so any save made while the canvas lives must be matched by a
// restore before this runs.
LineGlyphCanvas::~LineGlyphCanvas() { painter_.restore(); }

void paintLineGlyph(QPainter& painter, LineGlyph glyph, const QRectF& rect, const QColor& color) {
    if (glyph == LineGlyph::googleG) {
        paintGoogleG(painter, rect, color);
    } else {
        paintMaterialIcon(painter, materialNameOf(glyph), rect, color);
    }
}

QIcon lineGlyphIcon(LineGlyph glyph, int /*size*/, const QColor& color) {
    // The size is not needed here, as the painting function is given its rectangle when it draws.
    if (glyph != LineGlyph::googleG) return materialIcon(materialNameOf(glyph), color);
    return paintedIcon(QStringLiteral("line:googleG"), [color](QPainter& painter, const QRectF& rect, QIcon::Mode) {
        paintGoogleG(painter, rect, color);
    });
}

}  // namespace sk
