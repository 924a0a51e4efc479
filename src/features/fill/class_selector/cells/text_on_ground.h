#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <utility>
#include <vector>

class QPainter;
class QStaticText;

namespace sk {

// What a cell's text is drawn on: one opaque colour under all of `clear`, as the cell found it.
struct CellGround {
    QColor color;
    QRectF clear;
};

// Prepared lines of one text, each at its place, as the painter draws them in its font and pen.
using PlacedTextLines = std::vector<std::pair<QPointF, const QStaticText*>>;

// Draws `lines` in the painter's font and pen from a kept opaque
// picture of them drawn on the ground's colour: the same glyph blends on the same colour give the
// same bytes, and the picture is copied where the glyphs were blended one by one. Keeps a picture
// per text, font, colour, ground and place within a pixel. False, drawing nothing, where the lines
// cannot be drawn so: the painter does not write plainly on whole pixels into a picture, or their
// ink reaches beyond the ground's clear part.
bool drawTextOnGround(QPainter& painter, const PlacedTextLines& lines, const CellGround& ground);

}  // namespace sk
