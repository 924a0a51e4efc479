/*
 * Holds the drawing and lookup steps that the card and row delegates share, with colours fetched
 * from the installed theme at call time. Some helpers leave the painter's font, pen, opacity or
 * transform changed, so callers wrap their painting in save and restore.
 */
#include "ui/lists/modular_list_painting.h"

#include "ui/cards/content_card.h"
#include "ui/tags/compact_code_avatar.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>

namespace sk {

QColor modularCardColor(bool selected, bool removed) {
    const ColorScheme scheme = installedColorScheme();
    // Selection is tested first, so an item both selected and removed gets the selected colour.
    if (selected) {
        QColor color = scheme.secondaryContainer;
        color.setAlphaF(0.72);
        return color;
    }
    if (removed) {
        QColor color = scheme.surfaceContainerHighest;
        color.setAlpha(120);
        return color;
    }
    // With no theme installed, the scheme's surface colour stands in.
    const AppTheme* theme = installedAppTheme();
    return theme ? theme->card.color : scheme.surface;
}

void paintModularCard(QPainter& painter, const QRectF& rect, const QColor& color) {
    paintContentCard(painter, rect, contentCardDecoration(installedColorScheme(), color, installedDecorationTheme()));
}

void paintSelectionMark(QPainter& painter, const QRectF& rect, bool selected) {
    const ColorScheme scheme = installedColorScheme();
    paintMaterialIcon(painter, selected ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"),
                      rect, selected ? scheme.primary : scheme.outline);
}

void paintItemAvatar(QPainter& painter, const QRectF& rect, const ModularListItem& item, const QFont& font) {
    CompactCodeAvatar::Options avatar;
    avatar.text = item.avatarCode;
    avatar.size = int(rect.width());
    avatar.borderWidth = 5;
    avatar.borderColor = item.avatarColor;
    paintCompactCodeAvatar(painter, rect, avatar, font);
}

void paintElidedLine(QPainter& painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
}

void applyEntryFrame(QPainter& painter, const QRectF& rect, const StaggeredEntry::Frame& frame) {
    if (frame.settled) return;
    // Multiplies so that an opacity the caller has already set still counts.
    painter.setOpacity(painter.opacity() * frame.opacity);
    // Points go through these steps in reverse: centre to origin, scale, then back and down by the
    // offset. With scale 0.9 and offset 10, a point 20 above the centre ends 20 * 0.9 - 10 = 8
    // above it.
    painter.translate(rect.center() + QPointF(0, frame.offset));
    painter.scale(frame.scale, frame.scale);
    painter.translate(-rect.center());
}

const ModularContentListModel& modularModelOf(const QModelIndex& index) {
    // The cast is unchecked: the index must be valid and come straight from a
    // ModularContentListModel, not from a proxy over it.
    return *static_cast<const ModularContentListModel*>(index.model());
}

MarkedItem markedItemAt(const QModelIndex& index) {
    const ModularContentListModel& model = modularModelOf(index);
    const ModularListItem& item = model.item(index.row());
    const ModularListMarks& marks = model.marks();
    // Ids left in either set have no effect while its mode is off.
    return {item, marks, marks.selecting && marks.selected.contains(item.id),
            marks.editing && marks.removed.contains(item.id)};
}

}  // namespace sk
