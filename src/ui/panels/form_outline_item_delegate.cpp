/*
 * Measures and paints the cards of a form's outline, reading whole rows from the outline model
 * instead of going through item roles. The size hint and the painting share the same text height
 * helper and the same constants, so a row is as tall as what is drawn in it. Painting goes from
 * the back forwards: card, icon box, drag handle, then the text from the top down. The handle's
 * rectangle comes from a static function, so mouse handling can test against the very place where
 * it is painted.
 */
#include "ui/panels/form_outline_item_delegate.h"

#include "ui/fields/field_type_glyph.h"
#include "ui/panels/form_outline_list_model.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

// The margins lie inside the row's rectangle but outside the card, so two touching rows leave 3 +
// 3 = 6 px between their cards.
constexpr int kOutlineMarginX = 8;
constexpr int kOutlineMarginY = 3;
constexpr qreal kOutlineRadius = 12;
constexpr int kOutlinePadding = 10;
constexpr int kOutlineLeadingBox = 32;
constexpr int kOutlineIconSize = 18;
constexpr int kOutlineGap = 10;
constexpr int kOutlineHandleSize = 28;
constexpr int kOutlinePillPaddingX = 6;
constexpr int kOutlineBarGap = 6;

QFont outlineLabelFont(const QFont& base) { return sizedFont(base, 13, QFont::DemiBold); }
QFont outlinePillFont(const QFont& base) { return sizedFont(base, 10, QFont::Bold); }
QFont outlineSupportingFont(const QFont& base) { return sizedFont(base, 12, QFont::Normal); }

// Height of the bar under the text, where 0 means no bar. The preview is ruled out first, so the
// type held in its field has no effect.
int barHeightOf(const FormOutlineRow& row) {
    if (row.entry.kind == FormSubpageOutlineEntryKind::preview) return 0;
    if (row.entry.field.type == FormFieldType::divider) return 2;
    if (row.entry.field.type == FormFieldType::spacer) return 8;
    return 0;
}

QColor accentColor(FormOutlineAccent accent, const ColorScheme& scheme) {
    switch (accent) {
    case FormOutlineAccent::preview: return scheme.error;
    case FormOutlineAccent::page: return scheme.primary;
    // A scheme may lack a tertiary colour; sections then share the secondary colour with plain
    // fields.
    case FormOutlineAccent::section: return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    case FormOutlineAccent::rule: return scheme.outline;
    case FormOutlineAccent::field: return scheme.secondary;
    }
    return scheme.secondary;
}

// Height of the whole text block. The gaps added here must equal the steps paint() takes in y, or
// the text would sit off centre or leave the card. With a label of 18 px, a supporting line of 16
// px and a divider, the sum is 18 + 2 + 16 + 6 + 2 = 44.
int textHeight(const QFont& base, const FormOutlineRow& row) {
    int height = QFontMetrics(outlineLabelFont(base)).height();
    if (row.supportingText) height += 2 + QFontMetrics(outlineSupportingFont(base)).height();
    if (const int bar = barHeightOf(row)) height += kOutlineBarGap + bar;
    return height;
}

}  // namespace

QRect FormOutlineItemDelegate::handleRect(const QRect& rowRect) {
    const QRect card = rowRect.adjusted(kOutlineMarginX, kOutlineMarginY, -kOutlineMarginX, -kOutlineMarginY);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. For a row at 0,0 of
    // 280 x 58 the card spans x 8 to 271, so the handle starts at 271 - 10 - 28 + 1 = 234 and ends
    // at 261, which leaves the 10 px of padding.
    return QRect(card.right() - kOutlinePadding - kOutlineHandleSize + 1, card.center().y() - kOutlineHandleSize / 2, kOutlineHandleSize, kOutlineHandleSize);
}

QSize FormOutlineItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const FormOutlineListModel*>(index.model());
    if (!model) return QStyledItemDelegate::sizeHint(option, index);
    // The tallest of icon box, text and handle sets the height. With 18 px of text and no handles
    // the box wins, giving 32 + 20 + 6 = 58; a text block of 44 px gives 70.
    const int inner = std::max({kOutlineLeadingBox, textHeight(option.font, model->row(index.row())),
                                showsHandles_ ? kOutlineHandleSize : 0});
    // 280 is the width used when the option brings no rectangle to measure against.
    return {option.rect.width() > 0 ? option.rect.width() : 280, inner + 2 * kOutlinePadding + 2 * kOutlineMarginY};
}

void FormOutlineItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const auto* model = qobject_cast<const FormOutlineListModel*>(index.model());
    if (!model) return;
    const FormOutlineRow& row = model->row(index.row());
    const ColorScheme scheme = installedColorScheme();
    const QColor accent = accentColor(row.accent, scheme);
    // Pages, sections, dividers and spacers get a border in their accent colour; plain fields and
    // the preview keep the neutral outline.
    const bool framed = row.accent != FormOutlineAccent::field && row.accent != FormOutlineAccent::preview;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts the middle of a 1 px pen on the middle of a pixel, so the straight
    // edges stay sharp under antialiasing.
    const QRectF card = QRectF(option.rect.adjusted(kOutlineMarginX, kOutlineMarginY, -kOutlineMarginX, -kOutlineMarginY)).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor background, border;
    // Disabled is tested first and so wins over selected: a row that is both is painted as
    // disabled, though its border keeps the thicker pen below.
    if (!row.enabled) {
        background = withOpacity(scheme.surfaceContainerHighest, 0.45);
        border = withOpacity(scheme.outlineVariant, 0.65);
    } else if (row.selected) {
        background = withOpacity(scheme.secondaryContainer, 0.85);
        border = scheme.primary;
    } else {
        background = withOpacity(scheme.surfaceContainerLow, 0.92);
        border = framed ? withOpacity(accent, 0.7) : scheme.outlineVariant;
    }
    if (option.state & QStyle::State_MouseOver && row.enabled) background = mixColors(background, scheme.onSurface, 0.04);
    QPainterPath shape;
    shape.addRoundedRect(card, kOutlineRadius, kOutlineRadius);
    painter->fillPath(shape, background);
    // Keyboard focus thickens the border as selection does, but leaves its colour alone, so the
    // two can be told apart.
    painter->setPen(QPen(border, row.selected || (option.state & QStyle::State_HasFocus) ? 1.6 : 1.0));
    painter->drawPath(shape);

    const QColor mutedText = withOpacity(scheme.onSurface, 0.45);
    const QColor iconColor = row.enabled ? accent : withOpacity(accent, 0.5);
    const QRectF box(card.left() + kOutlinePadding, card.center().y() - kOutlineLeadingBox / 2.0, kOutlineLeadingBox, kOutlineLeadingBox);
    QPainterPath boxShape;
    boxShape.addRoundedRect(box, 8, 8);
    painter->fillPath(boxShape, withOpacity(accent, 0.14));
    const QRectF icon(box.center().x() - kOutlineIconSize / 2.0, box.center().y() - kOutlineIconSize / 2.0, kOutlineIconSize, kOutlineIconSize);
    if (row.entry.kind == FormSubpageOutlineEntryKind::preview) paintMaterialIcon(*painter, u"picture_as_pdf", icon, iconColor);
    else paintFieldTypeGlyph(*painter, row.entry.field.type, icon, iconColor);

    const qreal textLeft = box.right() + kOutlineGap;
    qreal textRight = card.right() - kOutlinePadding;
    if (showsHandles_) {
        // Takes the full row rectangle, not the card, because handleRect() removes the margins
        // itself.
        const QRect handle = handleRect(option.rect);
        paintMaterialIcon(*painter, u"drag_indicator", QRectF(handle).adjusted(4, 4, -4, -4), scheme.onSurfaceVariant);
        textRight = handle.left() - 6;
    }
    // The floor of 20 px keeps the widths used for eliding positive in a very narrow list.
    const qreal textWidth = std::max<qreal>(20, textRight - textLeft);
    qreal y = card.center().y() - textHeight(option.font, row) / 2.0;

    // The label, then the type's pill beside it when room is left.
    const QFont label = outlineLabelFont(option.font);
    const QFont pill = outlinePillFont(option.font);
    const QFontMetrics labelMetrics(label), pillMetrics(pill);
    const int pillWidth = pillMetrics.horizontalAdvance(row.typeLabel) + 2 * kOutlinePillPaddingX;
    // The 8 px are the 7 px gap before the pill plus the 1 px added to the label's width. With 180
    // px of text width and a 50 px pill the label gets 122; a label that fills it ends at 123, and
    // the pill runs from 130 to 180.
    const qreal labelRoom = std::max<qreal>(20, textWidth - pillWidth - 8);
    const QString labelText = labelMetrics.elidedText(row.label, Qt::ElideRight, int(labelRoom));
    painter->setFont(label);
    painter->setPen(row.enabled ? scheme.onSurface : mutedText);
    const QRectF labelRect(textLeft, y, labelMetrics.horizontalAdvance(labelText) + 1, labelMetrics.height());
    painter->drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, labelText);
    const QRectF pillRect(labelRect.right() + 7, y + (labelMetrics.height() - pillMetrics.height() - 2) / 2.0, pillWidth,
                          pillMetrics.height() + 2);
    // The pill is left out when it would pass the text's right edge, which happens once the label
    // is held at its 20 px minimum. With 60 px of width and a 50 px pill it would end near 78. The
    // half pixel allows for rounding.
    if (pillRect.right() <= textRight + 0.5) {
        QPainterPath pillShape;
        pillShape.addRoundedRect(pillRect, pillRect.height() / 2, pillRect.height() / 2);
        painter->fillPath(pillShape, withOpacity(accent, row.enabled ? 0.14 : 0.08));
        painter->setFont(pill);
        painter->setPen(row.enabled ? accent : withOpacity(accent, 0.5));
        painter->drawText(pillRect, Qt::AlignCenter, row.typeLabel);
    }
    y += labelMetrics.height();

    if (row.supportingText) {
        const QFont small = outlineSupportingFont(option.font);
        const QFontMetrics metrics(small);
        // The same 2 px that textHeight() counts.
        y += 2;
        painter->setFont(small);
        painter->setPen(row.enabled ? scheme.onSurfaceVariant : mutedText);
        painter->drawText(QRectF(textLeft, y, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(*row.supportingText, Qt::ElideRight, int(textWidth)));
        y += metrics.height();
    }
    if (const int bar = barHeightOf(row)) {
        y += kOutlineBarGap;
        QPainterPath barShape;
        // A radius of half the height rounds the ends fully, and the bar spans the text column,
        // not the card.
        barShape.addRoundedRect(QRectF(textLeft, y, textWidth, bar), bar / 2.0, bar / 2.0);
        painter->fillPath(barShape, withOpacity(accent, 0.6));
    }
    painter->restore();
}

}  // namespace sk
