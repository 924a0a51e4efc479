#pragma once

#include "features/fill/class_selector/cells/class_selector_cell.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QStringList>

namespace sk {

// Where the choices of a multi-choice cell go inside the cell, shared by its painting, its clicks
// and its editor: a column of check box rows (each text wrapping to at most 3 lines, 8 px below
// each row), or with `chips` a wrap of rounded chips (4 px apart).
struct ChoiceLayout {
    QList<QRect> items;  // one per choice, in choice order
    int height = 0;      // of everything laid out
};

ChoiceLayout layoutChoices(const QStringList& choices, const QRect& area, const QFont& font, bool chips);

// The choices laid out inside a cell (8 px in from its sides and top), as painted and clicked;
// the index of the choice under `position`, -1 for none.
ChoiceLayout layoutCellChoices(const QStringList& choices, bool chips, const QRect& cell, const QFont& font);
int cellChoiceAt(const QStringList& choices, bool chips, const QRect& cell, const QPoint& position, const QFont& font);

// Paints the choices inside a cell: check box rows or chips, the ticked ones marked and the
// current one (-1: none) ringed in the primary colour.
void paintCellChoices(QPainter& painter, const QStringList& choices, bool chips, const QRect& cell,
                      const QStringList& ticked, const ClassSelectorCellLook& look, int current);

// The side of a check box glyph and the room between it and its text.
inline constexpr int kChoiceBoxSide = 20;
inline constexpr int kChoiceBoxGap = 6;

}  // namespace sk
