/*
 * Paints a row of the student activity list from the texts that StudentActivityListModel made.
 * Painting goes from back to front: card, focus ring, leading mark, then the texts. The trailing
 * texts are measured before the title is laid out, because the title, note and subtitle share what
 * width is left. The painter's state is saved first and restored at the end, so no pen, brush or
 * font leaks into the next row.
 */
#include "features/students/student_activity_delegate.h"

#include "features/students/student_activity_list_model.h"
#include "ui/colour/color_palettes.h"
#include "ui/colour/scheme_colors.h"
#include "ui/lists/modular_list_painting.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>

#include <algorithm>

namespace sk {
namespace {

// Taken out of kRowHeight: a row of 72 leaves a card 64 high.
constexpr int kActivityGapBelow = 8;
constexpr int kActivityCardPadding = 14;
constexpr int kLeading = 40;
constexpr int kLeadingIcon = 20;
constexpr int kBulletGap = 4;

}  // namespace

StudentActivityDelegate::StudentActivityDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize StudentActivityDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // No width of its own: a list lays each row out across its whole width, whatever width it
    // had when the row was first measured.
    return {0, kRowHeight};
}

void StudentActivityDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The cast is unchecked, so the view must use a StudentActivityListModel directly; a proxy
    // model in between would break it. Asking for the row here is also what makes its texts the
    // first time.
    const auto& model = static_cast<const StudentActivityListModel&>(*index.model());
    const StudentActivityRow& row = model.row(index.row());
    const SchemeColors colors = SchemeColors::of(option.widget);
    const QRect card = option.rect.adjusted(0, 0, 0, -kActivityGapBelow);
    const bool record = row.kind == StudentActivityRow::Kind::record;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Only records light up under the mouse; a log entry keeps its resting colour.
    paintModularCard(*painter, card, modularCardColor(record && option.state.testFlag(QStyle::State_MouseOver), false));
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(colors.primary, 2));
        // A stroke is centred on its path, so insetting by 1 keeps the 2 wide ring within the
        // card.
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 12, 12);
    }

    const QColor mark = record ? kMaterialGreen : colors.primary;
    // The path is 38 across, and the 2 wide pen adds 1 on each side, which brings the ring to the
    // full 40.
    const QRectF circle(card.left() + kActivityCardPadding + 1, card.center().y() - kLeading / 2.0 + 1, kLeading - 2, kLeading - 2);
    painter->setPen(QPen(mark, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(circle);
    paintCachedMaterialIcon(*painter, record ? u"check_circle" : u"history",
                            QRectF(circle.center().x() - kLeadingIcon / 2.0, circle.center().y() - kLeadingIcon / 2.0,
                                   kLeadingIcon, kLeadingIcon),
                            mark);

    const QFont trailingFont = sizedFont(option.font, 11, QFont::Medium);
    const QFontMetrics trailingMetrics(trailingFont);
    // Both trailing texts share one column, as wide as the wider of them, so the title stays clear
    // of either.
    const int trailingWidth =
        std::max(trailingMetrics.horizontalAdvance(row.trailing), trailingMetrics.horizontalAdvance(row.trailingBelow));
    const int textLeft = card.left() + kActivityCardPadding + kLeading + 12;
    const int textRight = card.right() - kActivityCardPadding - trailingWidth - 12;
    const bool twoLines = !row.subtitle.isEmpty();
    // With a subtitle, the block is 20 for the title, a gap of 2 and 18 for the subtitle, 40 in
    // all, so it starts 19 above the centre. A lone title of 20 starts 10 above it.
    const int titleTop = twoLines ? card.center().y() - 19 : card.center().y() - 10;
    // A narrow view or a long trailing text can push the right edge past the left; the width then
    // stops at 0 rather than going negative.
    const QRect titleLine(textLeft, titleTop, std::max(textRight - textLeft, 0), 20);

    const QFont titleFont = sizedFont(option.font, 14, QFont::DemiBold);
    if (row.note.isEmpty()) {
        paintElidedLine(*painter, titleLine, row.title, titleFont, colors.onSurface);
    } else {
        // The line gives up its width first, but keeps at least half of it.
        const QFontMetrics metrics(titleFont);
        const QString bullet = QStringLiteral("\u2022");
        const int bulletWidth = metrics.horizontalAdvance(bullet) + 2 * kBulletGap;
        const int room = std::max(titleLine.width() - bulletWidth, 0);
        // With a room of 200 and a title of 180, a note of 60 leaves the title 140, while a note
        // of 150 leaves it the half, 100. A short title takes just its own width plus 2, and the
        // note gets the rest.
        const int lineWidth = std::min(metrics.horizontalAdvance(row.title) + 2,
                                       std::max(room / 2, room - metrics.horizontalAdvance(row.note)));
        paintElidedLine(*painter, QRect(titleLine.left(), titleLine.top(), lineWidth, titleLine.height()), row.title, titleFont,
                        colors.onSurface);
        const QRect bulletRect(titleLine.left() + lineWidth, titleLine.top(), bulletWidth, titleLine.height());
        painter->setFont(titleFont);
        painter->setPen(colors.onSurface);
        painter->drawText(bulletRect, Qt::AlignCenter, bullet);
        // QRect::right() is the last pixel inside the rectangle, so the next free one is 1
        // further; bottom() below works the same way.
        paintElidedLine(*painter, QRect(bulletRect.right() + 1, titleLine.top(), room - lineWidth, titleLine.height()),
                        row.note, titleFont, colors.onSurface);
    }
    if (twoLines) {
        paintElidedLine(*painter, QRect(textLeft, titleLine.bottom() + 3, titleLine.width(), 18), row.subtitle,
                        sizedFont(option.font, 12, QFont::Normal), colors.onSurfaceVariant);
    }

    painter->setFont(trailingFont);
    painter->setPen(colors.onSurfaceVariant);
    const QRect trailing(card.right() - kActivityCardPadding - trailingWidth, card.top(), trailingWidth, card.height());
    if (row.trailingBelow.isEmpty()) {
        painter->drawText(trailing, Qt::AlignRight | Qt::AlignVCenter, row.trailing);
    } else {
        // The first text sits on the bottom of the upper half and the second starts 2 below the
        // middle, so the pair reads as one block around the centre of the card.
        painter->drawText(trailing.adjusted(0, 0, 0, -card.height() / 2), Qt::AlignRight | Qt::AlignBottom, row.trailing);
        painter->drawText(trailing.adjusted(0, card.height() / 2 + 2, 0, 0), Qt::AlignRight | Qt::AlignTop, row.trailingBelow);
    }
    painter->restore();
}

}  // namespace sk
