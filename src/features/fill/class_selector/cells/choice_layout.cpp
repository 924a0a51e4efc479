/*
 * Places choices either as chips that wrap or as rows with a check box, and uses that placement to
 * measure, paint and hit-test a cell. layoutChoices measures each combination of choices, font,
 * width and style once, at the origin, and moves a copy to the area asked for. layoutCellChoices
 * adds the cell's padding and text font; painting and cellChoiceAt both go through it, so a click
 * meets the rectangles that were painted. Item n of a layout belongs to choice n throughout. The
 * table of layouts is static and has no lock, so calls must stay on one thread.
 */
#include "features/fill/class_selector/cells/choice_layout.h"

#include "features/fill/class_selector/cells/class_selector_cell_painting.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/text/elided_lines.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>

namespace sk {
namespace {

constexpr int kChipPaddingX = 10;
constexpr int kChipHeight = 26;
constexpr int kChipSpacing = 4;
constexpr int kRowSpacing = 8;

// What a layout depends on: where the area starts only moves it.
struct ChoiceLayoutKey {
    // Holds what measuredChoices reads, apart from the area's height, which it does not use.
    // Anything new that it reads must be added here and to qHash, or a layout measured for other
    // input would be returned.
    QStringList choices;
    QFont font;
    int width;
    bool chips;
    bool operator==(const ChoiceLayoutKey&) const = default;
    friend size_t qHash(const ChoiceLayoutKey& key, size_t seed = 0) {
        return qHashMulti(seed, key.choices, key.font, key.width, key.chips);
    }
};

// Few choice lists and widths exist at a time (one per column); the table starts again past this many.
constexpr qsizetype kKeptLayouts = 256;

ChoiceLayout measuredChoices(const QStringList& choices, const QRect& area, const QFont& font, bool chips) {
    ChoiceLayout layout;
    const QFontMetrics metrics(font);
    if (chips) {
        int x = area.left();
        int y = area.top();
        for (const QString& choice : choices) {
            // A pixel to spare on each side, so that rounding never cuts the label.
            const int width = std::min(area.width(), metrics.horizontalAdvance(choice) + 2 * kChipPaddingX + 2);
            // In a width of 100, chips of 60 and 50 do not share a line: the second would start at
            // 64 and end at 114, so it moves to y = 26 + 4 = 30, and the height becomes 56. The
            // first test keeps a chip as wide as the area from leaving an empty line above it.
            if (x > area.left() && x + width > area.left() + area.width()) {
                x = area.left();
                y += kChipHeight + kChipSpacing;
            }
            layout.items.append(QRect(x, y, width, kChipHeight));
            x += width + kChipSpacing;
        }
        layout.height = choices.isEmpty() ? 0 : y + kChipHeight - area.top();
        return layout;
    }
    int y = area.top();
    // Held to at least 1, as a narrow column may have no room left beside the box.
    const int textWidth = std::max(1, area.width() - kChoiceBoxSide - kChoiceBoxGap);
    for (const QString& choice : choices) {
        // A choice that fits its line needs no text layout to say so.
        const int lines = metrics.horizontalAdvance(choice) <= textWidth
                              ? 1
                              : static_cast<int>(elidedLines(choice, font, textWidth, 3).size());
        // A row is never lower than its box. The limit of 3 lines above must match the one
        // paintCellChoices passes to paintCellText, or text and row would differ in height.
        const int height = std::max(kChoiceBoxSide, lines * metrics.height());
        layout.items.append(QRect(area.left(), y, area.width(), height));
        y += height + kRowSpacing;
    }
    // The loop adds spacing after the last row too, so it is taken off: two rows of 20 end at y =
    // 56 and give 48.
    layout.height = choices.isEmpty() ? 0 : y - kRowSpacing - area.top();
    return layout;
}

}  // namespace

ChoiceLayout layoutChoices(const QStringList& choices, const QRect& area, const QFont& font, bool chips) {
    // Every cell of a column lays out the same choices in the same width, at every paint: each
    // layout is measured once, at the origin, and moved to the area.
    static QHash<ChoiceLayoutKey, ChoiceLayout> kept;
    const ChoiceLayoutKey key{choices, font, area.width(), chips};
    auto found = kept.constFind(key);
    if (found == kept.cend()) {
        // Clearing makes every iterator into the table invalid; `found` is set anew by the insert
        // that follows.
        if (kept.size() >= kKeptLayouts) kept.clear();
        found = kept.insert(key, measuredChoices(choices, QRect(QPoint(0, 0), area.size()), font, chips));
    }
    // Moves a copy: moving the kept layout would shift it for the next cell.
    ChoiceLayout layout = *found;
    for (QRect& item : layout.items) item.translate(area.topLeft());
    return layout;
}

ChoiceLayout layoutCellChoices(const QStringList& choices, bool chips, const QRect& cell, const QFont& font) {
    // The bottom is not inset, as the layout ignores the area's height; the caller that needs a
    // cell height adds the padding.
    return layoutChoices(choices, cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, 0), cellTextFont(font), chips);
}

int cellChoiceAt(const QStringList& choices, bool chips, const QRect& cell, const QPoint& position, const QFont& font) {
    const ChoiceLayout layout = layoutCellChoices(choices, chips, cell, font);
    for (int index = 0; index < layout.items.size(); ++index) {
        // A row spans the full width, so a click to the right of its label counts too; the gaps
        // between items belong to no choice.
        if (layout.items.at(index).contains(position)) return index;
    }
    return -1;
}

void paintCellChoices(QPainter& painter, const QStringList& choices, bool chips, const QRect& cell,
                      const QStringList& ticked, const ClassSelectorCellLook& look, int current) {
    const QFont font = cellTextFont(look.font);
    // Takes look.font and not `font`, because layoutCellChoices applies cellTextFont itself.
    const ChoiceLayout layout = layoutCellChoices(choices, chips, cell, look.font);
    const ColorScheme scheme = installedColorScheme();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < layout.items.size(); ++index) {
        const QRect item = layout.items.at(index);
        const QString& choice = choices.at(index);
        // Matched by text, so a choice listed twice shows both items ticked.
        const bool on = ticked.contains(choice);
        if (chips) {
            painter.setPen(on ? QPen(Qt::NoPen) : QPen(look.colors.outlineVariant, 1));
            painter.setBrush(on ? QBrush(scheme.secondaryContainer) : QBrush(Qt::NoBrush));
            // The half pixel inset centres the 1 pixel outline on whole pixels and keeps it inside
            // the item.
            painter.drawRoundedRect(QRectF(item).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
            paintCellText(painter, QRectF(item).adjusted(10, 0, -10, 0), choice, font,
                          on ? scheme.onSecondaryContainer : look.colors.onSurface, 1, Qt::AlignCenter);
        } else {
            paintCellCheckBox(painter, QPointF(item.left() + kChoiceBoxSide / 2.0, item.top() + kChoiceBoxSide / 2.0),
                              kChoiceBoxSide, on, look);
            paintCellText(painter, QRectF(item).adjusted(kChoiceBoxSide + kChoiceBoxGap, 0, 0, 0), choice, font,
                          look.colors.onSurface, 3, Qt::AlignVCenter | Qt::AlignLeft);
        }
        // Drawn after its item and 2 pixels outside it; with a `current` of -1 no item gets it.
        if (index == current) {
            painter.setPen(QPen(look.colors.primary, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(item).adjusted(-2, -2, 2, 2), 6, 6);
        }
    }
    painter.restore();
}

}  // namespace sk
