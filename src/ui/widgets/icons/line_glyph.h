#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace sk {

// Small line icons that the shared views draw themselves, in any colour, so that they follow the
// theme and stay sharp at every size. Each is drawn in a square of 24 units scaled to the rect.
enum class LineGlyph {
    checkCircle,      // a check mark in a circle
    infoCircle,       // an "i" in a circle
    warningTriangle,  // an exclamation mark in a triangle
    errorCircle,      // an exclamation mark in a circle
    close,            // a cross
    check,            // a check mark
    chevronRight,
    unfoldMore,       // arrows up and down
    arrowDropDown,    // a small filled triangle pointing down
    googleG,          // a rounded "G", the mark of the Google sign-in button
    plus,
    minus,
    upload,           // an arrow up out of a tray
    checkBox,         // an empty rounded square
    checkBoxChecked,  // a rounded square with a check mark
    deleteBin,        // a bin with a lid
    filterList,       // three lines, each shorter than the one above
    calendar,         // a calendar page with two rings
    folderOpen,       // an empty folder, the mark of an empty list
    history,          // a clock face with its hands
    archive,          // a box with a lid and a handle
    edit,             // a pencil
    editNote,         // a page of lines with a pencil, the mark of an edited copy
    sparkles,         // a large four-pointed star with a small one, the mark of a new start
    bolt,             // a lightning bolt in a circle: works without a connection
    lock,             // a closed padlock
    sun,              // a sun with its rays, the light theme
    moon,             // a crescent moon, the dark theme
    starOutline,      // a five-pointed star
};

void paintLineGlyph(QPainter& painter, LineGlyph glyph, const QRectF& rect, const QColor& color);

// The painter made ready for a line glyph in a square of 24 units scaled to `rect`: antialiased, a
// round pen 2 units wide in `color`, no brush. The painter is as before once this goes.
class LineGlyphCanvas {
public:
    LineGlyphCanvas(QPainter& painter, const QRectF& rect, const QColor& color);
    ~LineGlyphCanvas();
    LineGlyphCanvas(const LineGlyphCanvas&) = delete;
    LineGlyphCanvas& operator=(const LineGlyphCanvas&) = delete;

private:
    QPainter& painter_;
};

// The glyph as an icon `size` across, drawn at twice the resolution for sharp high-density screens.
QIcon lineGlyphIcon(LineGlyph glyph, int size, const QColor& color);

}  // namespace sk
