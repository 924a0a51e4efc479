#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace sk {

// The glyphs the shared views name by value. Each is a Material icon (material_icon.h), drawn from
// the Material icon font in any colour, so it follows the theme and stays sharp at every size;
// only the Google "G", which has no Material form, is drawn here as a line. New code may name
// Material icons directly.
enum class LineGlyph {
    checkCircle,      // check_circle
    infoCircle,       // info_outlined
    warningTriangle,  // warning
    errorCircle,      // error_outlined
    close,
    check,
    chevronRight,
    unfoldMore,
    arrowDropDown,
    googleG,          // the mark of the Google sign-in button
    plus,             // add
    minus,            // remove
    upload,
    checkBox,         // check_box_outline_blank
    checkBoxChecked,  // check_box
    deleteBin,        // delete
    filterList,
    calendar,         // calendar_today
    folderOpen,       // folder_open, the mark of an empty list
    history,
    archive,
    edit,
    editNote,         // edit_note, the mark of an edited copy
    sparkles,         // auto_awesome, the mark of a new start
    bolt,             // offline_bolt: works without a connection
    lock,
    sun,              // light_mode, the light theme
    moon,             // dark_mode, the dark theme
    starOutline,      // star_outline
    person,           // the mark of an empty class
    document,         // description, the mark of a record
    download,
    searchOff,        // search_off: nothing matches the search
};

// Paints the glyph filling the square centred in `rect`.
void paintLineGlyph(QPainter& painter, LineGlyph glyph, const QRectF& rect, const QColor& color);

// The painter made ready for drawing a line picture of its own in a square of 24 units scaled to
// `rect` (the field type and star choice pictures): antialiased, a round pen 2 units wide in
// `color`, no brush. The painter is as before once this goes.
class LineGlyphCanvas {
public:
    LineGlyphCanvas(QPainter& painter, const QRectF& rect, const QColor& color);
    ~LineGlyphCanvas();
    LineGlyphCanvas(const LineGlyphCanvas&) = delete;
    LineGlyphCanvas& operator=(const LineGlyphCanvas&) = delete;

private:
    QPainter& painter_;
};

// The glyph as an icon, sharp at any size and pixel ratio; `size` is the size it is meant for.
QIcon lineGlyphIcon(LineGlyph glyph, int size, const QColor& color);

}  // namespace sk
