/*
 * Paints a list row from the outside in: the leading avatar or icon moves the text's left edge
 * right, the trailing controls move its right edge left, and the text gets what remains. The
 * handle and remove button rectangles are computed by methods that painting and tooltips both use,
 * so what is drawn and what reacts to the pointer stay in the same place. An empty rectangle from
 * them means the control is absent in the row's current mode.
 */
#include "ui/lists/modular_list_row_delegate.h"

#include "ui/lists/modular_list_badges.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace sk {
namespace {

constexpr int kRowInset = 16;
constexpr int kRowAvatarSize = 36;
constexpr int kIconBox = 24;
constexpr int kHandleSize = 24;
constexpr int kRemoveBox = 28;

}  // namespace

ModularListRowDelegate::ModularListRowDelegate(ModularListPaintContext context, QObject* parent)
    : QStyledItemDelegate(parent), context_(context) {}

// Selecting overrides editing here, as it does in dragHandleRect and paint. Fixed items keep their
// handle in edit mode but get no remove button.
bool ModularListRowDelegate::offersRemoval(const QModelIndex& index) const {
    const ModularContentListModel& model = modularModelOf(index);
    return model.marks().editing && !model.marks().selecting && context_.options.removable &&
           !model.item(index.row()).metadata.isFixed();
}

QRect ModularListRowDelegate::dragHandleRect(const QRect& row, const QModelIndex& index) const {
    const ModularListMarks& marks = modularModelOf(index).marks();
    if (!marks.editing || marks.selecting) return {};
    // QRect::right() is the last pixel, hence the + 1. For a row at x = 0 and 400 wide, the handle
    // starts at 399 - 16 - 24 + 1 = 360 and leaves 16 free after it.
    return {row.right() - kRowInset - kHandleSize + 1, row.center().y() - kHandleSize / 2, kHandleSize, kHandleSize};
}

QRect ModularListRowDelegate::removeButtonRect(const QRect& row, const QModelIndex& index) const {
    if (!offersRemoval(index)) return {};
    const QRect handle = dragHandleRect(row, index);
    // Placed from the handle, so moving the handle moves the button too: with the handle at 360 it
    // starts at 360 - 4 - 28 = 328. The handle is present here because offersRemoval has already
    // required edit mode without selecting.
    return {handle.left() - 4 - kRemoveBox, row.center().y() - kRemoveBox / 2, kRemoveBox, kRemoveBox};
}

QSize ModularListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // An invalid index has no item to measure, so it gets the standard height even when the screen
    // supplies its own.
    if (!context_.options.rowHeight || !index.isValid()) return {option.rect.width(), kRowHeight};
    return {option.rect.width(), context_.options.rowHeight(modularModelOf(index).item(index.row()))};
}

void ModularListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const auto [item, marks, selected, removed] = markedItemAt(index);
    const ColorScheme scheme = installedColorScheme();
    const QRect row = option.rect;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Edit mode uses a default frame in place of the running entry, so the entry's progress does
    // not affect rows being edited.
    applyEntryFrame(*painter, row, marks.editing ? StaggeredEntry::Frame{} : context_.entry.frameFor(index.row()));
    paintModularCard(*painter, row, modularCardColor(selected, removed));
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(scheme.primary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(row).adjusted(1.5, 1.5, -1.5, -1.5), 17, 17);
    }

    // Leading mark.
    int textLeft = row.left() + kRowInset;
    if (context_.options.showsAvatars) {
        paintItemAvatar(*painter, QRectF(textLeft, row.center().y() - kRowAvatarSize / 2.0, kRowAvatarSize, kRowAvatarSize), item,
                        option.font);
        textLeft += kRowAvatarSize + kRowInset;
    } else if (!item.metadata.icon.isEmpty()) {
        paintMaterialIcon(*painter, item.metadata.icon,
                          QRectF(textLeft, row.center().y() - kIconBox / 2.0, kIconBox, kIconBox), scheme.onSurfaceVariant);
        textLeft += kIconBox + kRowInset;
    }

    // Trailing controls.
    int textRight = row.right() - kRowInset;
    if (marks.selecting) {
        // In a row 400 wide at x = 0, textRight is 383, so the mark spans 360 to 384 and the text
        // then ends at 348, 12 before it.
        const QRectF mark(textRight - 23, row.center().y() - 12, 24, 24);
        paintSelectionMark(*painter, mark, selected);
        textRight = int(mark.left()) - 12;
    } else if (marks.editing) {
        const QRect handle = dragHandleRect(row, index);
        // A fixed item's handle is drawn in the disabled text colour, matching the tooltip that
        // says it cannot be reordered.
        paintMaterialIcon(*painter, QStringLiteral("drag_handle"), handle,
                          item.metadata.isFixed() ? option.palette.color(QPalette::Disabled, QPalette::WindowText)
                                                  : scheme.onSurfaceVariant);
        textRight = handle.left() - 8;
        const QRect remove = removeButtonRect(row, index);
        // Without a remove button the text keeps the wider limit set from the handle.
        if (!remove.isEmpty()) {
            const QRectF icon = QRectF(remove.center().x() - 9.5, remove.center().y() - 9.5, 20, 20);
            paintMaterialIcon(*painter, removed ? QStringLiteral("restore") : QStringLiteral("delete"), icon,
                              removed ? scheme.primary : scheme.error);
            textRight = remove.left() - 8;
        }
    }

    // Title and subtitle; a removed row is dimmed.
    if (removed) painter->setOpacity(painter->opacity() * 0.55);
    if (context_.options.rowTextPainter) {
        // A narrow row can put the right limit left of the text's start; the width is then held at
        // zero so that it does not go negative.
        context_.options.rowTextPainter(*painter, QRect(textLeft, row.top(), std::max(0, textRight - textLeft), row.height()),
                                        item, option.palette);
    } else {
        paintTitleAndSubtitle(*painter, row, textLeft, textRight, item, option);
    }
    if (removed) painter->setOpacity(painter->opacity() / 0.55);

    // The 44 clears the drag handle: in a row 400 wide the pills end at 356, 4 before the handle
    // at 360. Outside edit mode they sit 8 from the edge.
    const int badgeRight = !removeButtonRect(row, index).isEmpty() ? 72 : (marks.editing && !marks.selecting ? 44 : 8);
    paintItemBadges(*painter, QPointF(row.right() + 1 - badgeRight, row.top() + 8), item.metadata, option.font);
    painter->restore();
}

void ModularListRowDelegate::paintTitleAndSubtitle(QPainter& painter, const QRect& row, int textLeft, int textRight,
                                                   const ModularListItem& item,
                                                   const QStyleOptionViewItem& option) const {
    const ColorScheme scheme = installedColorScheme();
    const QFont titleFont = sizedFont(option.font, 15, QFont::DemiBold);
    const QFont subtitleFont = sizedFont(option.font, 13, QFont::Normal);
    const bool hasSubtitle = !item.metadata.subtitle.isEmpty();
    const int titleHeight = QFontMetrics(titleFont).height();
    // Includes the 2 pixel gap, so the pair is centred as one block. With a title 20 high, a
    // subtitle 17 high and the row's centre at 35, the top is 35 - 39 / 2 = 16 in integer
    // division, the title fills 16 to 35 and the subtitle starts at 38.
    const int subtitleHeight = hasSubtitle ? QFontMetrics(subtitleFont).height() + 2 : 0;
    const int top = row.center().y() - (titleHeight + subtitleHeight) / 2;
    const QRect titleRect(textLeft, top, std::max(0, textRight - textLeft), titleHeight);
    if (context_.options.titlePainter) {
        context_.options.titlePainter(painter, titleRect, item, option.palette);
    } else {
        paintElidedLine(painter, titleRect, item.title, titleFont, scheme.onSurface);
    }
    if (hasSubtitle) {
        // The bottom is the title's last pixel, so + 3 leaves the 2 pixel gap, and subtracting 2
        // gives back the plain text height.
        const QRect subtitleRect(textLeft, titleRect.bottom() + 3, titleRect.width(), subtitleHeight - 2);
        paintElidedLine(painter, subtitleRect, item.metadata.subtitle, subtitleFont, scheme.onSurfaceVariant);
    }
}

bool ModularListRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && index.isValid()) {
        const ModularContentListModel& model = modularModelOf(index);
        const ModularListItem& item = model.item(index.row());
        // An empty rectangle contains no point, so neither this test nor the handle's needs to
        // check the mode itself.
        if (removeButtonRect(option.rect, index).contains(event->pos()) && model.marks().removed.contains(item.id)) {
            QToolTip::showText(event->globalPos(), tr("Undo"), view);
            return true;
        }
        if (item.metadata.isFixed() && dragHandleRect(option.rect, index).contains(event->pos())) {
            QToolTip::showText(event->globalPos(), tr("Pinned, inactive or deleted items cannot be reordered"), view);
            return true;
        }
    }
    // Other positions and event types get the standard handling, including the model's own tooltip
    // text.
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace sk
