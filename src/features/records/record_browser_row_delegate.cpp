/*
 * Measures and paints the rows, reading them straight from the model instead of through data
 * roles. sizeHint adds gaps to a row's height, contentRect takes them off again and paint works in
 * what is left, so a gap has to change in both of the first two. Saved records go to the tile
 * delegate and headings finish early. Folders and record files share one path: tint, outline and
 * divider first, then icon and trailing items from the two sides, with the title in the width
 * between.
 */
#include "features/records/record_browser_row_delegate.h"

#include "features/records/record_browser_list_model.h"
#include "ui/lists/modular_list_painting.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>

namespace sk {
namespace {

constexpr int kRecordRowPadding = 16;
constexpr int kFolderHeight = 68;
constexpr int kFolderHeightWithoutSubtitle = 56;
constexpr int kRecordFileHeight = 60;
constexpr int kSectionHeadingHeight = 52;
constexpr int kDateHeadingHeight = 30;
// Added to the height of a spaced date heading and taken off its top by contentRect: a row of 30 +
// 16 = 46 keeps 30 for its text.
constexpr int kDayGap = 16;

// The cast is unchecked, so the index must come directly from a RecordBrowserListModel; a proxy
// model in between would make this undefined behaviour.
const RecordBrowserListModel& browserModelOf(const QModelIndex& index) {
    return *static_cast<const RecordBrowserListModel*>(index.model());
}

QColor toneColor(RecordFolderTone tone, const ColorScheme& scheme) {
    switch (tone) {
        case RecordFolderTone::primary: return scheme.primary;
        case RecordFolderTone::secondary: return scheme.secondary;
        // A scheme may come without a valid tertiary colour; secondary then stands in.
        case RecordFolderTone::tertiary: return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    }
    return scheme.secondary;
}

// The title over the subtitle (when there is one), centred on the row, between `left` and `right`.
void paintTitleAndSubtitle(QPainter& painter, const QRect& row, int left, int right, const QString& title,
                           const QString& subtitle, const QFont& base, const ColorScheme& scheme) {
    const QFont titleFont = sizedFont(base, 15, QFont::Medium);
    const QFont subtitleFont = sizedFont(base, 13, QFont::Normal);
    const int titleHeight = QFontMetrics(titleFont).height();
    // The extra 2 is the gap between the lines. A title 20 high and a subtitle 16 high make a
    // block of 38, which starts 19 above the centre; without a subtitle the title alone is
    // centred.
    const int subtitleHeight = subtitle.isEmpty() ? 0 : QFontMetrics(subtitleFont).height() + 2;
    const int top = row.center().y() - (titleHeight + subtitleHeight) / 2;
    // A very narrow row can put `right` before `left`; the width then stops at 0 instead of going
    // negative.
    const QRect titleRect(left, top, std::max(0, right - left), titleHeight);
    paintElidedLine(painter, titleRect, title, titleFont, scheme.onSurface);
    // QRect::bottom() is the last line inside the rectangle, so adding 3 leaves 2 free: a title 20
    // high from 100 ends at 119 and the subtitle starts at 122.
    if (!subtitle.isEmpty())
        paintElidedLine(painter, QRect(left, titleRect.bottom() + 3, titleRect.width(), subtitleHeight - 2), subtitle,
                        subtitleFont, scheme.onSurfaceVariant);
}

// The count badge, right-aligned at `right`; answers its left edge.
int paintCountBadge(QPainter& painter, const QRect& row, int right, const QString& text, const QFont& base,
                    const ColorScheme& scheme) {
    const QFont font = sizedFont(base, 12, QFont::Medium);
    const QFontMetrics metrics(font);
    // Leaves 10 on each side of the text and 4 above and below: text of 30 by 16 gives a badge of
    // 50 by 24, whose radius of 12 makes the ends fully round.
    const int width = metrics.horizontalAdvance(text) + 20;
    const int height = metrics.height() + 8;
    const QRect badge(right - width, row.center().y() - height / 2, width, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(scheme.surfaceContainerHighest);
    painter.drawRoundedRect(badge, 12, 12);
    painter.setFont(font);
    painter.setPen(scheme.onSurfaceVariant);
    painter.drawText(badge, Qt::AlignCenter, text);
    return badge.left();
}

void paintDivider(QPainter& painter, const QRect& row, const ColorScheme& scheme) {
    painter.setPen(QPen(scheme.outlineVariant, 1));
    // The half pixel centres the pen on the last pixel line of the row, so that an antialiased
    // line fills it instead of blurring over two.
    painter.drawLine(QPointF(row.left() + kRecordRowPadding, row.bottom() + 0.5), QPointF(row.right() - kRecordRowPadding, row.bottom() + 0.5));
}

}  // namespace

// The list places its cards with this too, so a change here moves the cards together with their
// content.
QRect RecordBrowserRowDelegate::contentRect(const QRect& row, const QModelIndex& index) {
    QRect content = row.adjusted(kSideInset, 0, -kSideInset, 0);
    const RecordBrowserRow& shown = browserModelOf(index).row(index.row());
    if (shown.kind == RecordRowKind::savedRecord) content.setBottom(content.bottom() - kTileGap);
    if (shown.kind == RecordRowKind::dateHeading && shown.spaced) content.setTop(content.top() + kDayGap);
    return content;
}

QSize RecordBrowserRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const RecordBrowserRow& shown = browserModelOf(index).row(index.row());
    switch (shown.kind) {
        case RecordRowKind::folder:
            return {option.rect.width(), shown.subtitle.isEmpty() ? kFolderHeightWithoutSubtitle : kFolderHeight};
        case RecordRowKind::sectionHeading: return {option.rect.width(), kSectionHeadingHeight};
        case RecordRowKind::dateHeading: return {option.rect.width(), kDateHeadingHeight + (shown.spaced ? kDayGap : 0)};
        case RecordRowKind::recordFile: return {option.rect.width(), kRecordFileHeight};
        // Tiles are the one kind measured by another delegate; the gap added here is what
        // contentRect removes from the bottom.
        case RecordRowKind::savedRecord: return {option.rect.width(), tiles_.sizeHint(option, index).height() + kTileGap};
    }
    // Reached only by a kind outside the enum.
    return {option.rect.width(), kRecordFileHeight};
}

void RecordBrowserRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const RecordBrowserListModel& model = browserModelOf(index);
    const RecordBrowserRow& shown = model.row(index.row());
    const ColorScheme scheme = installedColorScheme();
    const QRect row = contentRect(option.rect, index);
    const bool selected = model.isSelected(index.row());

    if (shown.kind == RecordRowKind::savedRecord) {
        // One tile delegate serves all tiles, so it is told the mode before each paint; it is
        // mutable because paint is const.
        tiles_.setSelectionMode(model.isSelecting());
        QStyleOptionViewItem tile = option;
        tile.rect = row;
        // The view's own selection is off, so the state in the option is overwritten with the mark
        // from the model.
        tile.state.setFlag(QStyle::State_Selected, selected);
        tiles_.paint(painter, tile, index);
        return;
    }

    // Each return below needs its own restore(), or pen, font and brush would leak into the next
    // row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (shown.kind == RecordRowKind::sectionHeading) {
        const QFont font = sizedFont(option.font, 15, QFont::Bold);
        // Keeps 16 free on each side of the title: for a title 100 wide, the two rules stop 66
        // from the centre.
        const int textWidth = QFontMetrics(font).horizontalAdvance(shown.title) + 32;
        const qreal middle = row.center().y() + 0.5;
        painter->setPen(QPen(scheme.outlineVariant, 1));
        painter->drawLine(QPointF(row.left(), middle), QPointF(row.center().x() - textWidth / 2.0, middle));
        painter->drawLine(QPointF(row.center().x() + textWidth / 2.0, middle), QPointF(row.right(), middle));
        painter->setFont(font);
        painter->setPen(scheme.onSurface);
        painter->drawText(row, Qt::AlignCenter, shown.title);
        painter->restore();
        return;
    }
    if (shown.kind == RecordRowKind::dateHeading) {
        paintElidedLine(*painter, row.adjusted(4, 0, -4, 0), shown.title, sizedFont(option.font, 13, QFont::DemiBold),
                        scheme.onSurfaceVariant);
        painter->restore();
        return;
    }

    const auto [first, last] = model.cardSpan(index.row());
    if (selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(scheme.secondaryContainer, 0.6));
        // The tint stays 1 pixel inside the card's edges: at the sides on every row, at the top
        // and bottom only on the card's first and last row.
        const QRectF tint = QRectF(row).adjusted(1, index.row() == first ? 1 : 0, -1, index.row() == last ? -1 : 0);
        painter->drawRoundedRect(tint, 12, 12);
    }
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(scheme.primary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(row).adjusted(2, 2, -2, -2), 12, 12);
    }
    if (index.row() != last) paintDivider(*painter, row, scheme);

    const bool folder = shown.kind == RecordRowKind::folder;
    const int iconSize = folder ? 28 : 24;
    const QRectF icon(row.left() + kRecordRowPadding, row.center().y() - iconSize / 2.0, iconSize, iconSize);
    paintMaterialIcon(*painter, folder ? u"folder" : u"description", icon,
                      folder ? toneColor(shown.tone, scheme) : scheme.primary);
    // `right` moves left as trailing items are placed. With a row ending at 400 it starts at 384;
    // a chevron then begins at 365 and leaves 359, while a selection mark begins at 361 and leaves
    // 349.
    int right = row.right() - kRecordRowPadding;
    // Folders keep their chevron and badge while selecting; a selected folder shows by its tint
    // alone.
    if (!folder && model.isSelecting()) {
        const QRectF mark(right - 23, row.center().y() - 12, 24, 24);
        paintSelectionMark(*painter, mark, selected);
        right = int(mark.left()) - 12;
    } else {
        const QRectF chevron(right - 19, row.center().y() - 10, 20, 20);
        paintMaterialIcon(*painter, u"chevron_right", chevron, scheme.onSurfaceVariant);
        right = int(chevron.left()) - 6;
        if (folder && !shown.badge.isEmpty())
            right = paintCountBadge(*painter, row, right, shown.badge, option.font, scheme) - 12;
    }
    // The subtitle is asked of the model, not read from the row, so that a size found later
    // appears here.
    paintTitleAndSubtitle(*painter, row, int(icon.right()) + kRecordRowPadding, right, shown.title,
                          model.subtitleAt(index.row()), option.font, scheme);
    painter->restore();
}

}  // namespace sk
