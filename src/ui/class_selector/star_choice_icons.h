#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace sk {

// An icon that a star-choice symbol "icon:<id>" may name.
struct StarChoiceIcon {
    QString id;
    QString label;  // the same in every language
    // Draws the line glyph in a square of 24 units, with the pen already set.
    void (*stroke)(QPainter& painter, const QColor& color);
};

// The icons in the order the settings editor offers them: "check", "close", "help", "square",
// "triangle", "circle", "star", "boy", "girl", "male", "female".
const QList<StarChoiceIcon>& starChoiceIcons();

// The icon of `id`; the "check" entry for an id that is not in the table.
const StarChoiceIcon& starChoiceIconFor(const QString& id);

// Whether a symbol names an icon ("icon:" followed by an id), and the id it names (empty for a
// text symbol).
bool isStarChoiceIconSymbol(const QString& symbol);
QString starChoiceIconId(const QString& symbol);

// Draws the icon of `id` (the check mark for an unknown id) as a line glyph in a square of 24
// units scaled to `rect`.
void paintStarChoiceIcon(QPainter& painter, const QString& id, const QRectF& rect, const QColor& color);

}  // namespace sk
