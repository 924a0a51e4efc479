/*
 * Paints a star-choice square and decides what a cell shows for its value. starChoicesCellFace
 * turns options and value into a look with its texts, and paintStarChoiceSquare draws such a look
 * in layers: box, focus ring, then one kind of content. Hover and focus are left false in the
 * cell's look, for whoever paints it to fill in.
 */
#include "ui/class_selector/star_choice_square.h"

#include "ui/class_selector/star_choice_icons.h"
#include "ui/class_selector/star_choice_texts.h"
#include "ui/theme/color_blend.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QPainter>

#include <algorithm>

namespace sk {

int starChoiceSymbolFontSize(const QString& symbol) {
    if (symbol.isEmpty()) return 14;
    // Tested before the length, since "icon:star" would otherwise count as a nine-unit text and
    // get 14.
    if (isStarChoiceIconSymbol(symbol)) return 22;
    if (symbol.size() == 1) return 28;
    if (symbol.size() == 2) return 18;
    return 14;
}

void paintStarChoiceSquare(QPainter& painter, const QRectF& rect, const StarChoiceSquareLook& look,
                           const ColorScheme& scheme, const StarChoiceSquareMetrics& metrics) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = look.selected ? scheme.surfaceContainer : scheme.surfaceContainerLow;
    if (look.hovered) fill = blendOver(scheme.onSurface, 0.08, fill);
    // A 2 px pen reaches 1 px to either side of its path, so this inset keeps the border inside
    // the rectangle.
    const QRectF box = rect.adjusted(1, 1, -1, -1);
    painter.setPen(QPen(look.borderColor, 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, metrics.cornerRadius, metrics.cornerRadius);
    if (look.focused) {
        painter.setPen(QPen(scheme.primary, 2));
        painter.setBrush(Qt::NoBrush);
        // Reducing the radius by the ring's inset keeps the corners concentric, 14 giving 10.5;
        // the floor keeps small corners from going negative.
        const double inner = std::max(0.0, metrics.cornerRadius - 3.5);
        painter.drawRoundedRect(box.adjusted(3.5, 3.5, -3.5, -3.5), inner, inner);
    }

    const double icon = metrics.iconSize;
    const QRectF iconRect(rect.center().x() - icon / 2.0, rect.center().y() - icon / 2.0, icon, icon);
    // The star outline takes precedence, so a symbol set along with it is not drawn.
    if (look.starOutline) {
        paintLineGlyph(painter, LineGlyph::starOutline, iconRect, scheme.onSurface);
    } else if (isStarChoiceIconSymbol(look.symbol)) {
        paintStarChoiceIcon(painter, starChoiceIconId(look.symbol), iconRect, scheme.onSurface);
    } else if (!look.symbol.isEmpty()) {
        QFont font = painter.font();
        // Rounding a small scale could reach 0, which is not a valid pixel size, hence the minimum
        // of 1.
        font.setPixelSize(std::max(1, qRound(starChoiceSymbolFontSize(look.symbol) * metrics.fontScale)));
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(scheme.onSurface);
        const QRectF room = rect.adjusted(4, 0, -4, 0);
        const QFontMetricsF fontMetrics(font);
        const double twoLines = std::min(room.height(), 2 * fontMetrics.height());
        const QRectF textRect(room.left(), rect.center().y() - twoLines / 2, room.width(), twoLines);
        // Two lines offer twice the room's width: a 50 px square leaves 42 px, so text wider than
        // 84 px is elided.
        const QString shown = fontMetrics.horizontalAdvance(look.symbol) <= 2 * room.width()
                                  ? look.symbol
                                  : fontMetrics.elidedText(look.symbol, Qt::ElideRight, 2 * room.width());
        // Wrapping can leave gaps at line ends and need a third line even for text that passed the
        // width test; the clip cuts off what falls outside the two lines.
        painter.setClipRect(textRect);
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextWrapAnywhere, shown);
    }
    painter.restore();
}

QColor starChoiceBorderColor(const ClassSelectorStarChoiceOption& option, const ColorScheme& scheme) {
    // The stored value carries its own alpha, which fromRgba keeps.
    return option.outlineColorValue ? QColor::fromRgba(*option.outlineColorValue) : scheme.outlineVariant;
}

StarChoicesCellFace starChoicesCellFace(const QList<ClassSelectorStarChoiceOption>& options,
                                        const std::optional<QString>& value,
                                        std::optional<std::uint32_t> emptyOutlineColorValue, const ColorScheme& scheme) {
    // Without a value nothing matches; where ids repeat, the first option wins.
    const auto chosen = std::find_if(options.begin(), options.end(), [&value](const ClassSelectorStarChoiceOption& option) {
        return value && option.id == *value;
    });
    const QColor emptyColor = emptyOutlineColorValue ? QColor::fromRgba(*emptyOutlineColorValue) : scheme.outlineVariant;
    StarChoicesCellFace face;
    face.enabled = !options.isEmpty();
    // A value whose option is not in the list is shown just like no choice, yet the cell stays
    // enabled as long as there are options.
    if (chosen == options.end()) {
        face.look = {QString(), true, emptyColor, false, false, false};
        face.tooltip = StarChoiceTexts::noChoiceTooltip();
        face.accessibleLabel = StarChoiceTexts::noChoiceLabel();
        return face;
    }
    // An option without its own colour takes the cell's empty colour here, whereas
    // starChoiceBorderColor goes straight to the scheme.
    face.look = {chosen->symbol, false,
                 chosen->outlineColorValue ? QColor::fromRgba(*chosen->outlineColorValue) : emptyColor, true, false, false};
    face.tooltip = StarChoiceTexts::displayValue(chosen->value);
    face.accessibleLabel = StarChoiceTexts::selectedLabel(chosen->value);
    return face;
}

}  // namespace sk
