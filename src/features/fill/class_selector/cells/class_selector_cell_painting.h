#pragma once

#include "features/fill/class_selector/cells/class_selector_cell.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <Qt>

class QPainter;

namespace sk {

// The drawing pieces the answer cells share, in the theme's colours.

// The small body text of the cells: the font at 12 px.
QFont cellTextFont(const QFont& base);
// The outlined box of a cell's text or choice, corners of 8: the outline-variant colour, the
// error colour for a cell with an error, the primary colour and 2 px wide while focused.
void paintCellOutline(QPainter& painter, const QRectF& box, const ClassSelectorCellLook& look);
// A check box glyph of `side` centred on `center`: ticked in the primary colour, else an empty
// box in the muted colour.
void paintCellCheckBox(QPainter& painter, const QPointF& center, double side, bool checked,
                       const ClassSelectorCellLook& look);
// How far the focus ring of a number, a name or a code stands out of the cell's content, on each side.
inline constexpr int kCellFocusRingRoom = 3;
// The focus ring of a cell that draws no outline of its own.
void paintCellFocusRing(QPainter& painter, const QRectF& box, const ClassSelectorCellLook& look);
// A filled disc, and a filled box with rounded corners, antialiased, as the painter's fills of an
// ellipse and a rounded rectangle draw them: on whole pixels each is blended from a picture kept
// per size, radius and colour (every row's slider shows the same track and handle).
void paintCellDisc(QPainter& painter, const QPointF& center, int radius, const QColor& color);
void paintCellBar(QPainter& painter, const QRectF& box, int radius, const QColor& color);
// Up to `maxLines` lines of the text in `box`, the last cut with an ellipsis.
void paintCellText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
                   int maxLines, Qt::Alignment alignment = Qt::AlignVCenter | Qt::AlignLeft);

// The one-line box of a cell, in the middle of a taller cell.
QRectF cellLineBox(const QRect& cell);
// The face of a choice: the one-line box, its text and the drop-down arrow at its end.
void paintCellChoiceBox(QPainter& painter, const QRect& cell, const QString& text, const ClassSelectorCellLook& look);

// The inner padding of the outlined cells.
inline constexpr int kCellPadding = 8;
// The height of a one-line outlined cell.
inline constexpr int kCellLineHeight = 36;

}  // namespace sk
