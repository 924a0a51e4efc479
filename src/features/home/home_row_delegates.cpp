/*
 * Measures and paints the rows of the home lists: `HomeListTileDelegate` draws flat tiles of a
 * fixed height, `HomeTimelineDelegate` draws tiles joined by a rail of nodes, as tall as their
 * words need. In both, `sizeHint` adds the gap below a row to the row's own height and `paint`
 * leaves it out of the tile, so the two must work from the same numbers. The timeline shares its
 * height, width, font and line helpers between them for that reason. It also keeps fonts, wrapped
 * subtitles and finished pictures from one call to the next, and each of these is only right while
 * what it was made from stays the same.
 */
#include "features/home/home_row_delegates.h"

#include "features/home/home_row_list.h"
#include "features/home/home_tiles.h"
#include "ui/colour/color_palettes.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/tags/compact_code_avatar.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/painting/cached_picture.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QStringBuilder>

#include <algorithm>

namespace sk {
namespace {

constexpr int kHomeTileHeight = 45;
constexpr int kHomeTileGap = 8;
constexpr int kHomeSubtitleMaxWidth = 120;
constexpr int kHomeNodeGap = 14;
constexpr int kHomeTimelineTileGap = 10;
constexpr int kHomeTimelineTimeWidth = 124;

// The cast is unchecked: a view using these delegates must have a `HomeRowListModel` set directly,
// as a proxy model in between would make this undefined behaviour.
const HomeListRow& homeRowOf(const QModelIndex& index) {
    return static_cast<const HomeRowListModel*>(index.model())->rowAt(index.row());
}

// The last row carries no gap, so appending a row changes the height of the one that was last
// before it.
bool isLastHomeRow(const QModelIndex& index) { return index.row() + 1 == index.model()->rowCount(); }

// While a view is still asking for sizes the option's rectangle can be empty, so the viewport's
// width stands in; without a view the width is 0.
int homeRowWidthOf(const QStyleOptionViewItem& option) {
    if (option.rect.width() > 0) return option.rect.width();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) return view->viewport()->width();
    return 0;
}

// The tile under the row: its fill, a hover tint and the keyboard's ring.
void paintHomeTileBackground(QPainter& painter, const QRectF& tile, const QStyleOptionViewItem& option, double radius) {
    const ColorScheme scheme = installedColorScheme();
    painter.setPen(Qt::NoPen);
    painter.setBrush(scheme.surfaceContainerLow);
    painter.drawRoundedRect(tile, radius, radius);
    // Painted over the fill as a thin layer of the text colour, so the order of the two matters.
    if (option.state & QStyle::State_MouseOver) {
        QColor hover = scheme.onSurface;
        hover.setAlphaF(0.06);
        painter.setBrush(hover);
        painter.drawRoundedRect(tile, radius, radius);
    }
    if ((option.state & QStyle::State_HasFocus) && option.widget && option.widget->hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(scheme.primary, 2));
        // A pen 2 wide spreads 1 to each side of its path, so the path is moved in by 1 to keep
        // the ring within the tile; the radius shrinks with it, 14 to 13, to stay parallel to the
        // edge.
        painter.drawRoundedRect(tile.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
}

QFont homeTitleFontOf(const QFont& base) { return sizedFont(base, 12, QFont::DemiBold); }
QFont homeBodyFontOf(const QFont& base) { return sizedFont(base, 12, QFont::Normal); }

// Takes from the row the node, the gap after it, 12 of padding on both sides of the tile, 10
// before the time column and that column. The tile of a row is 300 wide when the text gets 300 -
// 24 - 10 - 124 = 142. Narrow rows, and a width of 0, still give 40, so wrapping has a usable
// width.
int timelineTextWidth(int rowWidth) { return std::max(40, rowWidth - kTimelineIndicatorSize - kHomeNodeGap - 24 - 10 - kHomeTimelineTimeWidth); }

// The tile's height with its subtitle on that many lines (at least one, at most two).
int timelineTileHeight(const HomeTimelineFonts& fonts, qsizetype subtitleLines) {
    // Follows the offsets of `paintTimelineWords` from top to bottom, so change both together.
    // With a title 18 high and lines of 16, two lines give 10 + 18 + 4 + 32 + 10 = 74; no lines
    // count as one and give 58.
    return 10 + QFontMetrics(fonts.title).height() + 4 +
           std::max(1, int(subtitleLines)) * QFontMetrics(fonts.subtitle).lineSpacing() + 10;
}

}  // namespace

QSize HomeListTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // 45 + 8 = 53 for a row with another below it, 45 for the last.
    return {homeRowWidthOf(option), kHomeTileHeight + (isLastHomeRow(index) ? 0 : kHomeTileGap)};
}

void HomeListTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const ColorScheme scheme = installedColorScheme();
    const HomeListRow& row = homeRowOf(index);
    // The height is the tile's own, not the rectangle's, which also holds the gap.
    const QRect tile(option.rect.left(), option.rect.top(), option.rect.width(), kHomeTileHeight);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintHomeTileBackground(*painter, tile, option, 14);

    // `x` moves right past the picture while `end` moves left past the chevron and subtitle; the
    // title gets what is left between them.
    int x = tile.left() + 9;
    if (row.avatar) {
        CompactCodeAvatar::Options avatar{row.avatar->text, 30, 2,
                                          getConsistentColor(row.avatar->colorSeed,
                                                             row.avatar->color ? QColor::fromRgba(QRgb(*row.avatar->color)) : QColor())};
        // The centre of a 45 high `QRect` is a whole number, top + 22, so 14.5 less puts the 30
        // high avatar at top + 7.5, exactly in the middle. The 8.5 for the 18 high icons does the
        // same.
        paintCompactCodeAvatar(*painter, QRectF(x, tile.center().y() - 14.5, 30, 30), avatar, option.font);
        x += 30;
    } else {
        paintCachedMaterialIcon(*painter, row.icon, QRectF(x, tile.center().y() - 8.5, 18, 18), scheme.onSurfaceVariant);
        x += 18;
    }
    x += 8;
    const QRectF chevron(tile.right() - 9 - 18, tile.center().y() - 8.5, 18, 18);
    paintCachedMaterialIcon(*painter, u"chevron_right", chevron, scheme.onSurfaceVariant);
    // In a tile 300 wide starting at 0, the chevron begins at 299 - 27 = 272 and `end` is 268. A
    // subtitle of the full 120 brings `end` to 140, and with an icon `x` is 35, which leaves the
    // title 105.
    int end = int(chevron.left()) - 4;
    if (!row.subtitle.isEmpty()) {
        painter->setFont(homeBodyFontOf(option.font));
        const QFontMetrics metrics(painter->font());
        // A short subtitle takes only its own width, so the title gains the rest; a long one is
        // cut at 120.
        const int width = std::min(kHomeSubtitleMaxWidth, metrics.horizontalAdvance(row.subtitle) + 1);
        painter->setPen(scheme.onSurfaceVariant);
        painter->drawText(QRect(end - width, tile.top(), width, tile.height()), Qt::AlignRight | Qt::AlignVCenter,
                          metrics.elidedText(row.subtitle, Qt::ElideRight, width));
        end -= width + 8;
    }
    painter->setFont(homeTitleFontOf(option.font));
    painter->setPen(scheme.onSurface);
    // In a very narrow row `end` can fall left of `x`, so the width is held at 0.
    const QRect title(x, tile.top(), std::max(0, end - x), tile.height());
    painter->drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(painter->font()).elidedText(row.title, Qt::ElideRight, title.width()));
    painter->restore();
}

QSize HomeTimelineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = homeRowWidthOf(option);
    const HomeTimelineFonts& fonts = fontsOf(option.font);
    const int tile = timelineTileHeight(fonts, subtitleLines(fonts.subtitle, timelineTextWidth(width), homeRowOf(index).subtitle).size());
    // The row is never shorter than the node, even where small fonts make the tile so.
    return {width, std::max(tile, kTimelineIndicatorSize) + (isLastHomeRow(index) ? 0 : kHomeTimelineTileGap)};
}

void HomeTimelineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const ColorScheme scheme = installedColorScheme();
    const HomeListRow& row = homeRowOf(index);
    const HomeTimelineFonts& fonts = fontsOf(option.font);
    const QRect& bounds = option.rect;
    const int textWidth = timelineTextWidth(bounds.width());
    const int tileHeight = timelineTileHeight(fonts, subtitleLines(fonts.subtitle, textWidth, row.subtitle).size());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The node, centred on the tile, and the connectors to the rows above and below.
    const double rail = bounds.left() + kTimelineIndicatorSize / 2.0;
    // A tile 30 taller than the node puts it 15 down; a shorter tile leaves it at the top.
    const double nodeTop = bounds.top() + std::max(0, (tileHeight - kTimelineIndicatorSize) / 2);
    // Flat caps end the connectors exactly at the node's edge instead of running on into it.
    painter->setPen(QPen(scheme.outlineVariant, 2.5, Qt::SolidLine, Qt::FlatCap));
    if (index.row() > 0) painter->drawLine(QPointF(rail, bounds.top()), QPointF(rail, nodeTop));
    // `QRect::bottom` is one less than the real edge, so the 1 added takes the line through the
    // gap to the next row's top, where that row's own connector goes on.
    if (!isLastHomeRow(index))
        painter->drawLine(QPointF(rail, nodeTop + kTimelineIndicatorSize), QPointF(rail, bounds.bottom() + 1));
    const QColor node = scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary;
    const QColor glyph = scheme.onPrimaryContainer.isValid() ? scheme.onPrimaryContainer : scheme.onPrimary;
    // The node and its icon are drawn once for their colours and copied: an antialiased circle for
    // every row at every paint is what moving the rows down a row after a save costs most.
    const QChar apart(0x1f);
    // The key names what can vary in the drawing, the icon and both colours, with a separator so
    // that neighbouring parts can't run together. Anything further the drawing comes to depend on
    // must join the key, or an old picture would be shown.
    paintCachedPicture(*painter, QPointF(bounds.left(), nodeTop), QSizeF(kTimelineIndicatorSize, kTimelineIndicatorSize),
                       QStringLiteral("sk-home-timeline-node:") % row.icon % apart % pictureColorKey(node) % apart %
                           pictureColorKey(glyph),
                       [&](QPainter& onPicture, const QRectF& area) {
                           onPicture.setRenderHint(QPainter::Antialiasing);
                           onPicture.setPen(Qt::NoPen);
                           onPicture.setBrush(node);
                           onPicture.drawEllipse(area);
                           // Placed from the picture's own corner, not the row's, as the picture
                           // is reused for other rows.
                           paintCachedMaterialIcon(onPicture, row.icon, QRectF(5, 5, 18, 18), glyph);
                       });

    const QRect tile(bounds.left() + kTimelineIndicatorSize + kHomeNodeGap, bounds.top(),
                     bounds.width() - kTimelineIndicatorSize - kHomeNodeGap, tileHeight);
    // Hover and focus change the background but are not put in the picture's key, so a tile in
    // either state is painted directly and never kept.
    const bool atRest = !(option.state & QStyle::State_MouseOver) &&
                        !((option.state & QStyle::State_HasFocus) && option.widget && option.widget->hasFocus());
    // Draws only from the area it is given, so the same code serves a picture and the view itself.
    const auto paintTile = [&](QPainter& onTile, const QRect& area) {
        paintHomeTileBackground(onTile, area, option, 14);
        paintTimelineWords(onTile, area, fonts, textWidth, row);
    };
    if (atRest && fitsPictureCache(*painter, tile.size())) {
        // A tile at rest is drawn once for its words, size and look: after a save every entry
        // moves down a row, and shaping their words again is what costs.
        paintCachedPicture(*painter, tile.topLeft(), tile.size(),
                           QStringLiteral("sk-home-timeline-tile:") + homeRowPictureKey(row, look_.keyFor(option.font)),
                           [&](QPainter& onPicture, const QRectF& area) { paintTile(onPicture, area.toRect()); });
    } else {
        paintTile(*painter, tile);
    }
    painter->restore();
}

// Takes the fonts and text width its caller measured with; other values could wrap the subtitle
// into more lines than the tile has room for.
void HomeTimelineDelegate::paintTimelineWords(QPainter& painter, const QRect& tile, const HomeTimelineFonts& fonts,
                                              int textWidth, const HomeListRow& row) const {
    const ColorScheme scheme = installedColorScheme();
    const int left = tile.left() + 12;
    painter.setFont(fonts.title);
    painter.setPen(scheme.onSurface);
    const int titleHeight = QFontMetrics(fonts.title).height();
    painter.drawText(QRect(left, tile.top() + 10, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(fonts.title).elidedText(row.title, Qt::ElideRight, textWidth));
    painter.setFont(fonts.subtitle);
    painter.setPen(scheme.onSurfaceVariant);
    const QFontMetrics subtitle(fonts.subtitle);
    int lineTop = tile.top() + 10 + titleHeight + 4;
    for (const QString& line : subtitleLines(fonts.subtitle, textWidth, row.subtitle)) {
        painter.drawText(QRect(left, lineTop, textWidth, subtitle.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        lineTop += subtitle.lineSpacing();
    }
    // In a tile 300 wide starting at 0 this column runs from 299 - 136 = 163, while the text
    // beside it starts at 12 and ends at 154.
    const QRect end(tile.right() - 12 - kHomeTimelineTimeWidth, tile.top() + 10, kHomeTimelineTimeWidth, tile.height() - 20);
    painter.setFont(fonts.label);
    const int labelHeight = QFontMetrics(fonts.label).height();
    painter.drawText(QRect(end.left(), end.top(), end.width(), labelHeight), Qt::AlignRight | Qt::AlignVCenter,
                     QFontMetrics(fonts.label).elidedText(row.trailing, Qt::ElideRight, end.width()));
    // `QRect::right` is one less than the real edge, so starting 17 before it lets the 18 wide
    // chevron end flush with the label above.
    paintCachedMaterialIcon(painter, u"chevron_right", QRectF(end.right() - 17, end.top() + labelHeight + 6, 18, 18),
                            scheme.onSurfaceVariant);
}

// The reference is to the one kept set, which a call with another base font overwrites, so use it
// only while working with the same font.
const HomeTimelineFonts& HomeTimelineDelegate::fontsOf(const QFont& base) const {
    // The same fonts from row to row: a font made anew looks its font engine up again each time
    // it measures or draws, which is most of what measuring a few words costs.
    if (!fonts_ || base != fontsBase_) {
        fontsBase_ = base;
        fonts_ = HomeTimelineFonts{sizedFont(base, 14, QFont::Bold), sizedFont(base, 12, QFont::Normal),
                                   sizedFont(base, 11, QFont::Medium)};
    }
    return *fonts_;
}

// The reference points into `keptLines_`, which a later call may clear or rearrange, so callers
// use it at once and don't hold it across another call.
const QStringList& HomeTimelineDelegate::subtitleLines(const QFont& font, int width, const QString& text) const {
    // One font's lines at one width are kept at a time: comparing them costs less than naming them
    // in every key, and a view lays its rows out at one width.
    if (font != linesFont_ || width != linesWidth_) {
        // The text alone is the key, so lines wrapped for another font or width have to go first,
        // or they would be returned as if they fitted.
        keptLines_.clear();
        linesFont_ = font;
        linesWidth_ = width;
    }
    // Rows with equal subtitles share one entry, and `paint` finds the lines `sizeHint` wrapped if
    // font and width are unchanged.
    if (const auto kept = keptLines_.constFind(text); kept != keptLines_.cend()) return *kept;
    // A handful of rows: the kept lines are dropped together past a bound.
    if (keptLines_.size() >= kMostKeptSubtitles) keptLines_.clear();
    return *keptLines_.insert(text, clampedLines(QFontMetrics(font), text, width, 2));
}

}  // namespace sk
