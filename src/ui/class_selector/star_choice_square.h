#pragma once

#include "domain/schema/class_selector/star_choices.h"
#include "ui/theme/color_scheme.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>

class QPainter;

namespace sk {

// How one star-choice square looks: in the cell, in its menu, and in a table delegate that draws
// cells without a widget per row.
struct StarChoiceSquareLook {
    QString symbol;            // a text, "icon:" and an icon id, or empty (nothing inside)
    bool starOutline = false;  // the star outline in place of the symbol: the cell without a choice
    QColor borderColor;
    bool selected = false;  // the chosen option, or a cell with a choice
    bool hovered = false;
    bool focused = false;  // an inner ring in the primary colour
    bool operator==(const StarChoiceSquareLook&) const = default;
};

// The edge of a square and the size of an icon inside it.
inline constexpr int kStarChoiceSquareSize = 50;
inline constexpr int kStarChoiceIconSize = 22;

// The text size of a symbol: 14 for none, 22 for an icon symbol, 28 for one UTF-16 code unit, 18
// for two (an emoji of a surrogate pair as well), 14 for longer ones.
int starChoiceSymbolFontSize(const QString& symbol);

// The sizes inside a square: the cell's and its menu's are the defaults; the settings' previews
// draw smaller ones.
struct StarChoiceSquareMetrics {
    double cornerRadius = 14;
    double iconSize = kStarChoiceIconSize;
    double fontScale = 1;  // times starChoiceSymbolFontSize
};

// Paints the square into `rect`: rounded corners, a 2 px border in the look's colour, the
// surface container colour when selected and the lower one otherwise; inside, an icon or the
// symbol in bold at its size times the scale (centred, at most two lines, 4 px from the sides), in
// the on-surface colour. The text font is the painter's, resized.
void paintStarChoiceSquare(QPainter& painter, const QRectF& rect, const StarChoiceSquareLook& look,
                           const ColorScheme& scheme, const StarChoiceSquareMetrics& metrics = {});

// What the cell shows for a value: the chosen option's symbol and colour (else the star outline in
// the empty colour: `emptyOutlineColorValue`, or the theme's outline-variant colour), its tooltip
// and spoken label, and whether it can open (only with options).
struct StarChoicesCellFace {
    StarChoiceSquareLook look;
    QString tooltip;
    QString accessibleLabel;
    bool enabled = false;
};
StarChoicesCellFace starChoicesCellFace(const QList<ClassSelectorStarChoiceOption>& options,
                                        const std::optional<QString>& value,
                                        std::optional<std::uint32_t> emptyOutlineColorValue, const ColorScheme& scheme);

// An option's border colour: its own, else the theme's outline-variant colour.
QColor starChoiceBorderColor(const ClassSelectorStarChoiceOption& option, const ColorScheme& scheme);

}  // namespace sk
