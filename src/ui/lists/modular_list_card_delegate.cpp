/*
 * Paints a grid cell in layers: the card first, then the focus ring and the content, and last the
 * selection mark and pills, which therefore lie over whatever the content drew. The item and its
 * marks are read from the model on every paint, while options and entry progress come through the
 * shared context.
 */
#include "ui/lists/modular_list_card_delegate.h"

#include "ui/lists/modular_list_badges.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>

namespace sk {

// The context holds references, so the options and the entry must outlive the delegate. The
// starting width is the maximum card width cut to an int, until setCardSize replaces it.
ModularListCardDelegate::ModularListCardDelegate(ModularListPaintContext context, QObject* parent)
    : QStyledItemDelegate(parent), context_(context), cardSize_(int(context.options.maxCardWidth), context.options.cardHeight) {}

QSize ModularListCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return cardSize_; }

void ModularListCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const auto [item, marks, selected, removed] = markedItemAt(index);
    const ColorScheme scheme = installedColorScheme();
    // Takes just the position from the cell, so a cell larger than the card leaves a gap.
    const QRect card(option.rect.topLeft(), cardSize_);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    applyEntryFrame(*painter, card, context_.entry.frameFor(index.row()));
    paintModularCard(*painter, card, modularCardColor(selected, false));
    if (option.state & QStyle::State_HasFocus) {
        // A pen 2 wide centred 1.5 inside the edge covers 0.5 to 2.5, so the ring stays within the
        // card.
        painter->setPen(QPen(scheme.primary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(1.5, 1.5, -1.5, -1.5), 17, 17);
    }
    const QRect body = card.adjusted(16, 16, -16, -16);
    if (context_.options.cardPainter) {
        context_.options.cardPainter(*painter, body, item, option.palette);
    } else {
        int top = body.top();
        if (context_.options.showsAvatars) {
            paintItemAvatar(*painter, QRectF(body.left(), top, 36, 36), item, option.font);
            top += 36 + 12;
        }
        const QFont titleFont = sizedFont(option.font, 15, QFont::DemiBold);
        const QFont subtitleFont = sizedFont(option.font, 13, QFont::Normal);
        const QRect titleRect(body.left(), top, body.width(), QFontMetrics(titleFont).height());
        paintElidedLine(*painter, titleRect, item.title, titleFont, scheme.onSurface);
        if (!item.metadata.subtitle.isEmpty()) {
            const QRect subtitleRect(body.left(), titleRect.bottom() + 4, body.width(), QFontMetrics(subtitleFont).height());
            paintElidedLine(*painter, subtitleRect, item.metadata.subtitle, subtitleFont, scheme.onSurfaceVariant);
        }
    }
    // QRect::right() is the last pixel, hence the + 1: on a card at x = 0 and 360 wide the mark
    // spans 328 to 352 and the pills end at 320, 8 before it.
    if (marks.selecting) paintSelectionMark(*painter, QRectF(card.right() + 1 - 8 - 24, card.top() + 8, 24, 24), selected);
    paintItemBadges(*painter, QPointF(card.right() + 1 - (marks.selecting ? 40 : 8), card.top() + 8), item.metadata,
                    option.font);
    painter->restore();
}

}  // namespace sk
