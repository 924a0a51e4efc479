/*
 * Draws the tiles of a list and answers tooltip requests for them. For every call the tile is read
 * afresh from the item's data; layoutTile() then works out the rectangles from the row, the tile
 * and the font, and painting and tooltips both rely on that computation, so a hover hits what was
 * drawn. The size hint does not run the layout but adds fixed heights and a pill allowance, so it
 * must change together with the vertical steps in layoutTile(). Rows without a tile fall back to
 * the base delegate.
 */
#include "ui/records/saved_record_tile_delegate.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace sk {
namespace {

constexpr int kPadding = 16;
// Both heights are for the whole row, including the 2 pixels that paint() takes off at the top and
// the bottom, but without the pill.
constexpr int kTwoLineHeight = 60;
constexpr int kThreeLineHeight = 82;
constexpr int kStatusBadgeSize = 24;
constexpr int kBadgeIconSize = 16;
constexpr int kCompactBadgeMaxWidth = 132;
constexpr int kTrailingSize = 22;

// The size is set in pixels and replaces whatever size the view's font had; family and style stay
// those of the view.
QFont titleFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(15);
    return font;
}

QFont subtitleFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(12);
    return font;
}

QFont labelFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(11);
    font.setWeight(QFont::Bold);
    return font;
}

// Where each part of a tile goes inside its row, shared by painting and tooltips.
struct TileLayout {
    QRect title, statusBadge, subtitle, pill, editedBadge, trailing;
    QList<QRect> compilerBadges;
};

// Places the parts from top to bottom, with y moving down past each part that is there. A part the
// tile lacks keeps a null rectangle, which paint() and helpEvent() rely on to skip it. The
// compiler badges get one rectangle each in the tile's own order, so one index serves both lists.
TileLayout layoutTile(const QRect& row, const SavedRecordTile& tile, const QFont& font, bool selectionMode) {
    TileLayout layout;
    // In selection mode the text column gives up 22 + 12 = 34 pixels at the right, so that title
    // and subtitle stop short of the check circle.
    const int right = row.right() - kPadding - (selectionMode ? kTrailingSize + 12 : 0);
    if (selectionMode) {
        layout.trailing = QRect(row.right() - kPadding - kTrailingSize, row.center().y() - kTrailingSize / 2,
                                kTrailingSize, kTrailingSize);
    }
    int y = row.top() + 9;
    const QFontMetrics titleMetrics(titleFont(font));
    const int statusWidth = tile.statusBadge ? kStatusBadgeSize + 8 : 0;
    // A short title takes its own width and one spare pixel, so the status badge sits right after
    // the text; a long one is cut to what the badge's 24 + 8 = 32 pixels leave. In a row from 0 to
    // 399 outside selection mode, right is 383 and a badged title gets at most 383 - 0 - 16 - 32 =
    // 335.
    const int titleWidth = std::min(titleMetrics.horizontalAdvance(tile.title) + 1, right - row.left() - kPadding - statusWidth);
    layout.title = QRect(row.left() + kPadding, y, titleWidth, titleMetrics.height());
    if (tile.statusBadge) {
        // QRect::right() is the last pixel inside the rectangle, so adding 9 leaves the 8 free
        // pixels reserved above.
        layout.statusBadge = QRect(layout.title.right() + 9, layout.title.center().y() - kStatusBadgeSize / 2,
                                   kStatusBadgeSize, kStatusBadgeSize);
    }
    y += titleMetrics.height() + 2;
    const QFontMetrics subtitleMetrics(subtitleFont(font));
    layout.subtitle = QRect(row.left() + kPadding, y, right - row.left() - kPadding, subtitleMetrics.height());
    y += subtitleMetrics.height();
    const QFontMetrics labelMetrics(labelFont(font));
    if (!tile.pillText.isEmpty()) {
        // This gap of 6 and the pill's own extra 4 make up the 10 that sizeHint() adds to the
        // label height.
        y += 6;
        layout.pill = QRect(row.left() + kPadding, y, labelMetrics.horizontalAdvance(tile.pillText) + 16,
                            labelMetrics.height() + 4);
        y += layout.pill.height();
    }
    if (tile.hasBadges()) {
        y += 4;
        int x = row.left() + kPadding;
        const int badgeHeight = labelMetrics.height() + 6;
        if (tile.editedBadge) {
            layout.editedBadge = QRect(x, y + (badgeHeight - kBadgeIconSize) / 2, kBadgeIconSize, kBadgeIconSize);
            x += kBadgeIconSize + 8;
        }
        for (const CompilerBadge& badge : tile.compilerBadges) {
            // Text of 100 pixels gives a badge of 114; text of 130 would need 144, is held to 132
            // and is elided when painted. The 14 must not fall below the 12 that paint() takes off
            // as side margins, or short texts would be elided too.
            const int width = std::min(labelMetrics.horizontalAdvance(badge.text) + 14, kCompactBadgeMaxWidth);
            layout.compilerBadges.push_back(QRect(x, y, width, badgeHeight));
            x += width + 4;
        }
    }
    return layout;
}

// The background comes first and the colour of the glyph on it second, as in
// compilerBadgeColors().
std::pair<QColor, QColor> statusColors(RecordStatus status, const ColorScheme& scheme) {
    switch (status) {
    case RecordStatus::draft:
        return {scheme.tertiaryContainer, scheme.onTertiaryContainer};
    case RecordStatus::complete:
        return {scheme.primaryContainer, scheme.onPrimaryContainer};
    case RecordStatus::archived:
        return {scheme.surfaceContainerHighest, scheme.onSurfaceVariant};
    }
    return {scheme.surfaceContainerHighest, scheme.onSurfaceVariant};
}

LineGlyph statusGlyph(RecordStatus status) {
    switch (status) {
    case RecordStatus::draft:
        return LineGlyph::edit;
    case RecordStatus::complete:
        return LineGlyph::checkCircle;
    case RecordStatus::archived:
        return LineGlyph::archive;
    }
    return LineGlyph::checkCircle;
}

// Text too wide for the rectangle ends in an ellipsis. The painter keeps this font and pen
// afterwards, so code that draws next has to set its own.
void paintElidedText(QPainter& painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, alignment, QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
}

void paintTrailingMark(QPainter& painter, const QRect& rect, bool selected, const ColorScheme& scheme) {
    // The outline's 2-pixel stroke lies half outside the ellipse, and the inset keeps it within
    // the rectangle.
    const QRectF circle = QRectF(rect).adjusted(2, 2, -2, -2);
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.primary);
        painter.drawEllipse(circle);
        paintLineGlyph(painter, LineGlyph::check, circle.adjusted(3, 3, -3, -3), scheme.onPrimary);
    } else {
        painter.setPen(QPen(scheme.onSurfaceVariant, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle);
    }
}

// Copies the item's tile into the caller's storage and returns a pointer to it, valid as long as
// that storage. Null means that the item carries no tile under kTileRole, and the callers then
// hand over to the base class.
const SavedRecordTile* tileOf(const QModelIndex& index, SavedRecordTile& storage) {
    const QVariant value = index.data(SavedRecordTileDelegate::kTileRole);
    if (!value.canConvert<SavedRecordTile>()) return nullptr;
    storage = value.value<SavedRecordTile>();
    return &storage;
}

}  // namespace

std::pair<QColor, QColor> compilerBadgeColors(CompilerBadgeTone tone, const ColorScheme& scheme) {
    switch (tone) {
    case CompilerBadgeTone::tertiary:
        return {scheme.tertiaryContainer, scheme.onTertiaryContainer};
    case CompilerBadgeTone::primary:
        return {scheme.primaryContainer, scheme.onPrimaryContainer};
    case CompilerBadgeTone::error:
        return {scheme.errorContainer, scheme.onErrorContainer};
    case CompilerBadgeTone::secondary:
        return {scheme.secondaryContainer, scheme.onSecondaryContainer};
    }
    // Only a tone outside the enum's values gets here; it is coloured like a primary badge.
    return {scheme.primaryContainer, scheme.onPrimaryContainer};
}

void SavedRecordTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    SavedRecordTile storage;
    const SavedRecordTile* tile = tileOf(index, storage);
    if (!tile) return QStyledItemDelegate::paint(painter, option, index);
    const ColorScheme scheme = installedColorScheme();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // helpEvent() must inset the row by the same amounts, or tooltips would miss the badges drawn
    // here.
    const QRect row = option.rect.adjusted(4, 2, -4, -2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The selection fill has to come before the texts and badges, since it covers the whole row
    // and would veil them.
    if (selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(scheme.secondaryContainer, 0.6));
        painter->drawRoundedRect(row, 12, 12);
    }
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(scheme.primary, 2));
        painter->setBrush(Qt::NoBrush);
        // A 2-pixel pen is centred on its path, so the inset of 1 keeps the focus ring inside the
        // row.
        painter->drawRoundedRect(QRectF(row).adjusted(1, 1, -1, -1), 12, 12);
    }
    const TileLayout layout = layoutTile(row, *tile, option.font, selectionMode_);
    paintElidedText(*painter, layout.title, tile->title, titleFont(option.font), scheme.onSurface);
    if (tile->statusBadge) {
        const auto [background, foreground] = statusColors(*tile->statusBadge, scheme);
        painter->setPen(Qt::NoPen);
        painter->setBrush(background);
        painter->drawRoundedRect(layout.statusBadge, 6, 6);
        // Centres the 16-pixel glyph in the 24-pixel badge. For a badge starting at 0,
        // QRect::center() gives 11, and 11 - 7 = 4 leaves 4 pixels on either side.
        const QRect icon(layout.statusBadge.center() - QPoint(kBadgeIconSize / 2 - 1, kBadgeIconSize / 2 - 1),
                         QSize(kBadgeIconSize, kBadgeIconSize));
        paintLineGlyph(*painter, statusGlyph(*tile->statusBadge), icon, foreground);
    }
    paintElidedText(*painter, layout.subtitle, tile->subtitle, subtitleFont(option.font), scheme.onSurfaceVariant);
    if (!layout.pill.isNull()) {
        painter->setPen(QPen(scheme.outlineVariant, 1));
        painter->setBrush(withOpacity(scheme.surfaceContainerHighest, 0.72));
        // Half a pixel of inset puts the 1-pixel outline onto whole pixels, and a radius of half
        // the height gives the pill round ends.
        painter->drawRoundedRect(QRectF(layout.pill).adjusted(0.5, 0.5, -0.5, -0.5), layout.pill.height() / 2.0,
                                 layout.pill.height() / 2.0);
        paintElidedText(*painter, layout.pill, tile->pillText, labelFont(option.font), scheme.onSurfaceVariant,
                        Qt::AlignCenter);
    }
    if (!layout.editedBadge.isNull()) paintLineGlyph(*painter, LineGlyph::editNote, layout.editedBadge, scheme.onSurfaceVariant);
    for (qsizetype i = 0; i < layout.compilerBadges.size(); ++i) {
        const auto [background, foreground] = compilerBadgeColors(tile->compilerBadges[i].tone, scheme);
        painter->setPen(Qt::NoPen);
        painter->setBrush(background);
        painter->drawRoundedRect(layout.compilerBadges[i], 6, 6);
        paintElidedText(*painter, layout.compilerBadges[i].adjusted(6, 0, -6, 0), tile->compilerBadges[i].text,
                        labelFont(option.font), foreground, Qt::AlignCenter);
    }
    if (selectionMode_) paintTrailingMark(*painter, layout.trailing, selected, scheme);
    painter->restore();
}

QSize SavedRecordTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    SavedRecordTile storage;
    const SavedRecordTile* tile = tileOf(index, storage);
    if (!tile) return QStyledItemDelegate::sizeHint(option, index);
    // With a label height of 14 the pill adds 24, so a tile with a pill is 84 high without badges
    // and 106 with them.
    const int pill = tile->pillText.isEmpty() ? 0 : QFontMetrics(labelFont(option.font)).height() + 10;
    return {option.rect.width(), (tile->hasBadges() ? kThreeLineHeight : kTwoLineHeight) + pill};
}

// Handles tooltip requests only and passes other events to the base class. The mouse position is
// compared with the badge rectangles, and a compiler badge gives its text in full even where the
// tile shows it elided.
bool SavedRecordTileDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    SavedRecordTile storage;
    const SavedRecordTile* tile = tileOf(index, storage);
    if (!tile || event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const TileLayout layout = layoutTile(option.rect.adjusted(4, 2, -4, -2), *tile, option.font, selectionMode_);
    QString text;
    if (tile->statusBadge && layout.statusBadge.contains(event->pos())) text = recordStatusBadgeText(*tile->statusBadge);
    if (!layout.editedBadge.isNull() && layout.editedBadge.contains(event->pos())) text = editedRecordBadgeText();
    for (qsizetype i = 0; i < layout.compilerBadges.size(); ++i) {
        if (layout.compilerBadges[i].contains(event->pos())) text = tile->compilerBadges[i].text;
    }
    // Anywhere else on the tile the tooltip is the whole title, so one that was cut off can still
    // be read.
    if (text.isEmpty()) text = tile->title;
    QToolTip::showText(event->globalPos(), text, view);
    return true;
}

}  // namespace sk
