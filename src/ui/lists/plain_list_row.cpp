/*
 * Fills a focused row with a translucent tint first, then draws the divider over it, both in
 * colours taken from the option's palette.
 */
#include "ui/lists/plain_list_row.h"

#include "ui/colour/scheme_colors.h"

#include <QPainter>
#include <QStyleOptionViewItem>

namespace sk {

void paintPlainListRowBackdrop(QPainter& painter, const QStyleOptionViewItem& option, int row) {
    constexpr int kInset = 8;
    const SchemeColors colors = SchemeColors::of(option.palette);
    const QRect rect = option.rect;
    if (option.state & QStyle::State_HasFocus) {
        QColor focus = colors.primary;
        // An alpha of 28 out of 255 is about 11 % opacity.
        focus.setAlpha(28);
        painter.fillRect(rect, focus);
    }
    if (row > 0) {
        painter.setPen(QPen(colors.outlineVariant, 1));
        painter.drawLine(rect.left() + kInset, rect.top(), rect.right() - kInset, rect.top());
    }
}

}  // namespace sk
