#include "features/fill/class_selector/cells/class_selector_cell_painting.h"

#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/elided_lines.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace sk {

QFont cellTextFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(12);
    return font;
}

void paintCellOutline(QPainter& painter, const QRectF& box, const ClassSelectorCellLook& look) {
    const QColor color = look.hasError ? look.colors.error : look.focused ? look.colors.primary : look.colors.outlineVariant;
    const double width = look.focused ? 2 : 1;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    const double inset = width / 2;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), 8, 8);
    painter.restore();
}

void paintCellCheckBox(QPainter& painter, const QPointF& center, double side, bool checked,
                       const ClassSelectorCellLook& look) {
    const QRectF box(center.x() - side / 2, center.y() - side / 2, side, side);
    paintMaterialIcon(painter, checked ? u"check_box" : u"check_box_outline_blank", box,
                      checked ? look.colors.primary : look.colors.onSurfaceVariant);
}

void paintCellFocusRing(QPainter& painter, const QRectF& box, const ClassSelectorCellLook& look) {
    if (!look.focused) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look.colors.primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
    painter.restore();
}

void paintCellText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
                   int maxLines, Qt::Alignment alignment) {
    if (text.isEmpty() || box.width() <= 0) return;
    const QStringList lines = elidedLines(text, font, static_cast<int>(box.width()), maxLines);
    const QFontMetrics metrics(font);
    const double height = static_cast<double>(lines.size()) * metrics.height();
    double top = box.top();
    if (alignment & Qt::AlignVCenter) top = box.center().y() - height / 2;
    else if (alignment & Qt::AlignBottom) top = box.bottom() - height;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    for (const QString& line : lines) {
        painter.drawText(QRectF(box.left(), top, box.width(), metrics.height()), horizontal | Qt::AlignVCenter, line);
        top += metrics.height();
    }
    painter.restore();
}

}  // namespace sk
