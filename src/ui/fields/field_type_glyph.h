#pragma once

#include "domain/entities/form_field_type.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace sk {

// The line icon of a field type, in a square of 24 units scaled to `rect`, stroked in `color`:
// every type has its own (text fields, a number sign, a switch, a checked box, a checklist, a
// chosen radio button, a drop-down circle, a calendar page, a clock, a date range, a star, a
// scale, a picture, a paper clip, stacked media, a title letter, a rule, a space bar, two people,
// a bulleted list, a bar chart, two stacked panels, a page of lines and three people).
void paintFieldTypeGlyph(QPainter& painter, FormFieldType type, const QRectF& rect, const QColor& color);

}  // namespace sk
