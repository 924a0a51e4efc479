/*
 * Draws one suggestion source row as a fixed 56 px strip, reading what to show from the item's
 * roles and its colours from the scheme of the view's widget. Painting goes from back to front:
 * tint, selection outline, leading mark, trailing icon, then text. The mark and the trailing icon
 * are placed from the two edges inwards, and the title and subtitle share the width left between
 * them, cut with an ellipsis. No state is kept between rows, so a changed role shows at the next
 * repaint.
 */
#include "ui/fields/suggestion_source_row_delegate.h"

#include "ui/colour/scheme_colors.h"
#include "ui/tags/compact_code_avatar_text.h"
#include "ui/theme/color_blend.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>

namespace sk {
namespace {

constexpr int rowHeight = 56;
constexpr int sourceMarkSize = 32;
constexpr int sourceRowPadding = 12;

// Starts from the view's own font so that the family is kept; only size and weight are fixed.
QFont sourceTitleFont(QFont font) {
    font.setPixelSize(14);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont sourceSubtitleFont(QFont font) {
    font.setPixelSize(12);
    return font;
}

}  // namespace

QSize SuggestionSourceRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), rowHeight};
}

void SuggestionSourceRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const SchemeColors scheme = SchemeColors::of(option.widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(option.rect).adjusted(4, 2, -4, -2);
    const bool marked = index.data(markedRole).toBool();
    const bool current = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    // The current source's tint wins over the fainter one for hover or selection, so a marked row
    // does not pale under the mouse.
    if (marked || current) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(scheme.primary, marked ? 0.12 : 0.06));
        painter->drawRoundedRect(box, 10, 10);
    }
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(withOpacity(scheme.primary, 0.6), 1));
        painter->setBrush(Qt::NoBrush);
        // The half pixel inset puts the centre of the 1 px pen on whole pixels, which keeps the
        // outline inside the tint.
        painter->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

    // QRect::center() rounds down, hence the 1 added: a row at y 0 has its centre at 27, so the
    // mark starts at 27 - 16 + 1 = 12 and leaves 12 px above and below.
    const QRect mark(option.rect.left() + sourceRowPadding, option.rect.center().y() - sourceMarkSize / 2 + 1, sourceMarkSize, sourceMarkSize);
    const QString glyph = index.data(glyphRole).toString();
    if (!glyph.isEmpty()) {
        paintMaterialIcon(*painter, glyph, QRectF(mark).adjusted(5, 5, -5, -5), scheme.onSurfaceVariant);
    } else {
        const QColor colour = index.data(avatarColorRole).value<QColor>();
        painter->setPen(QPen(colour, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(mark).adjusted(1, 1, -1, -1), 8, 8);
        QFont font = sourceTitleFont(option.font);
        font.setWeight(QFont::Bold);
        const QString characters = deriveCompactCodeAvatarText(index.data(avatarTextRole).toString()).toUpper();
        // Measured after upper-casing, which can lengthen a text. Three characters or more drop to
        // 10 px to fit the 32 px mark.
        font.setPixelSize(characters.size() > 2 ? 10 : 12);
        painter->setFont(font);
        painter->setPen(scheme.onSurface);
        painter->drawText(mark, Qt::AlignCenter, characters);
    }

    const QRect trailing(option.rect.right() - sourceRowPadding - 20, option.rect.center().y() - 9, 20, 20);
    paintMaterialIcon(*painter, marked ? u"check_circle" : u"chevron_right", trailing,
                      marked ? scheme.primary : scheme.onSurfaceVariant);

    // QRect::right() is the last pixel inside, so 1 is added: in a row at x 0 the mark covers 12
    // to 43 and the text starts at 56.
    const int textLeft = mark.right() + 1 + sourceRowPadding;
    const int textWidth = trailing.left() - sourceRowPadding - textLeft;
    const QString subtitle = index.data(subtitleRole).toString();
    const QFont title = sourceTitleFont(option.font);
    const QFontMetrics titleMetrics(title);
    const QFontMetrics subtitleMetrics(sourceSubtitleFont(option.font));
    const int textHeight = titleMetrics.height() + (subtitle.isEmpty() ? 0 : subtitleMetrics.height());
    // Title and subtitle are centred as one block, so a title without a subtitle sits in the
    // middle of the row.
    int y = option.rect.center().y() - textHeight / 2 + 1;
    painter->setFont(title);
    painter->setPen(scheme.onSurface);
    painter->drawText(QRect(textLeft, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(index.data().toString(), Qt::ElideRight, textWidth));
    if (!subtitle.isEmpty()) {
        y += titleMetrics.height();
        painter->setFont(sourceSubtitleFont(option.font));
        painter->setPen(scheme.onSurfaceVariant);
        painter->drawText(QRect(textLeft, y, textWidth, subtitleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          subtitleMetrics.elidedText(subtitle, Qt::ElideRight, textWidth));
    }
    painter->restore();
}

}  // namespace sk
