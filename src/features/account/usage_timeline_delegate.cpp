/*
 * Draws one timeline row by hand, from left to right: date column, rail with its dot, then the
 * card. All texts and the first and last flags come from UsageTimelineModel roles, and the colours
 * from the installed theme. Positions are fixed pixel offsets from the row's top left corner, so
 * the row height reported to the view and the one used for painting must stay the same constant.
 */
#include "features/account/usage_timeline_delegate.h"

#include "features/account/usage_timeline_model.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace sk {

QSize UsageTimelineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kRowHeight};
}

void UsageTimelineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // Read again for each row painted, so no colours are kept between paints.
    const ColorScheme scheme = installedColorScheme();
    const QRect row = option.rect;
    // The view uses one painter for many rows, so the pens, brushes, fonts and hints set here are
    // undone by the restore at the end. An early return between the two would leak them into the
    // next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The date column.
    QFont day = option.font;
    // Pixel sizes replace the view's font size because the text boxes have fixed heights.
    day.setPixelSize(20);
    day.setBold(true);
    QFont month = option.font;
    month.setPixelSize(11);
    month.setBold(true);
    month.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    const QRect dateColumn(row.left(), row.top() + 22, kDateWidth, 60);
    painter->setPen(scheme.onSurface);
    painter->setFont(day);
    painter->drawText(QRect(dateColumn.left(), dateColumn.top(), kDateWidth, 28), Qt::AlignCenter,
                      index.data(UsageTimelineModel::DayRole).toString());
    painter->setPen(scheme.onSurfaceVariant);
    painter->setFont(month);
    painter->drawText(QRect(dateColumn.left(), dateColumn.top() + 28, kDateWidth, 18), Qt::AlignCenter,
                      index.data(UsageTimelineModel::MonthRole).toString());

    // The rail: the lines reach the row's edges, so consecutive rows join; none beyond the ends.
    const qreal railX = row.left() + kDateWidth + kRailWidth / 2.0;
    // The rail's centre lies 58 px from the left (46 + 24 / 2) and the dot's centre 52 px down.
    const qreal dotY = row.top() + kRowHeight / 2.0;
    const QColor line = withOpacity(scheme.outlineVariant, 0.9);
    if (!index.data(UsageTimelineModel::IsFirstRole).toBool())
        painter->fillRect(QRectF(railX - 1, row.top(), 2, dotY - kDotSize / 2.0 - row.top()), line);
    // QRect::bottom() is the last row of pixels inside, one less than top plus height, hence the +
    // 1. Both line pieces come out 46 px long in a 104 px row.
    if (!index.data(UsageTimelineModel::IsLastRole).toBool())
        painter->fillRect(QRectF(railX - 1, dotY + kDotSize / 2.0, 2, row.bottom() + 1 - dotY - kDotSize / 2.0), line);
    // The surface-coloured outline is 2 px wide and centred on the dot's edge, so it rings the dot
    // and covers the line ends drawn before it.
    painter->setPen(QPen(scheme.surface, 2));
    painter->setBrush(scheme.primary);
    painter->drawEllipse(QPointF(railX, dotY), kDotSize / 2.0, kDotSize / 2.0);

    // The card.
    const QRectF card(row.left() + kDateWidth + kRailWidth + 4, row.top() + 8,
                      row.width() - kDateWidth - kRailWidth - 12, kRowHeight - 16);
    QPainterPath path;
    path.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    // Keyboard focus or selection alone is enough for the stronger border. The fill stays the
    // same.
    const bool current = option.state & QStyle::State_HasFocus || option.state & QStyle::State_Selected;
    painter->setPen(QPen(current ? scheme.primary : withOpacity(scheme.outlineVariant, 0.7), current ? 2 : 1));
    painter->setBrush(scheme.surfaceContainerLow);
    painter->drawPath(path);

    const QRectF text = card.adjusted(16, 14, -16, -14);
    QFont bold = option.font;
    bold.setPixelSize(15);
    bold.setBold(true);
    QFont plain = option.font;
    plain.setPixelSize(13);
    const QString time = index.data(UsageTimelineModel::TimeRole).toString();
    // The time is measured first because it is never shortened; the title gets what remains less a
    // 12 px gap. In a 400 px row the text area is 286 px, so a 50 px time leaves 224 px before the
    // title is elided.
    const int timeWidth = QFontMetrics(plain).horizontalAdvance(time);
    painter->setFont(plain);
    painter->setPen(scheme.onSurfaceVariant);
    painter->drawText(QRectF(text.right() - timeWidth, text.top(), timeWidth, 22), Qt::AlignRight | Qt::AlignVCenter,
                      time);
    painter->setFont(bold);
    painter->setPen(scheme.onSurface);
    const qreal titleWidth = text.width() - timeWidth - 12;
    painter->drawText(QRectF(text.left(), text.top(), titleWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(bold).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                    static_cast<int>(titleWidth)));
    const QRectF second(text.left(), text.bottom() - 22, text.width(), 22);
    paintCachedMaterialIcon(*painter, index.data(UsageTimelineModel::SubjectIconRole).toString(),
                            QRectF(second.left(), second.top() + 3, 16, 16), scheme.primary);
    painter->setFont(plain);
    painter->setPen(scheme.onSurfaceVariant);
    // Leaves room for the 16 px glyph and an 8 px gap.
    const QRectF label = second.adjusted(24, 0, 0, 0);
    painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(plain).elidedText(index.data(UsageTimelineModel::SecondaryLabelRole).toString(),
                                                     Qt::ElideRight, static_cast<int>(label.width())));
    painter->restore();
}

}  // namespace sk
