#include "features/fill/class_selector/cells/class_selector_cell_painting.h"

#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/painting/cached_picture.h"
#include "ui/widgets/text/elided_lines.h"

#include <QFontMetrics>
#include <QCache>
#include <QPainter>
#include <QStaticText>

#include <algorithm>

namespace sk {

QFont cellTextFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(12);
    return font;
}

void paintCellOutline(QPainter& painter, const QRectF& box, const ClassSelectorCellLook& look) {
    const QColor color = look.hasError ? look.colors.error : look.focused ? look.colors.primary : look.colors.outlineVariant;
    const int width = look.focused ? 2 : 1;
    // Every cell of a column has the same box: its outline is drawn once and kept as a picture.
    paintCachedPicture(painter, box.topLeft(), box.size(),
                       QStringLiteral("sk-cell-outline:%1:%2").arg(width).arg(color.rgba(), 0, 16),
                       [&](QPainter& onPicture, const QRectF& picture) {
                           onPicture.setRenderHint(QPainter::Antialiasing);
                           onPicture.setPen(QPen(color, width));
                           onPicture.setBrush(Qt::NoBrush);
                           const double inset = width / 2.0;
                           onPicture.drawRoundedRect(picture.adjusted(inset, inset, -inset, -inset), 8, 8);
                       });
}

void paintCellCheckBox(QPainter& painter, const QPointF& center, double side, bool checked,
                       const ClassSelectorCellLook& look) {
    const QRectF box(center.x() - side / 2, center.y() - side / 2, side, side);
    paintCachedMaterialIcon(painter, checked ? u"check_box" : u"check_box_outline_blank", box,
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

QRectF cellLineBox(const QRect& cell) {
    const double inset = std::max(0, cell.height() - kCellLineHeight) / 2.0;
    return QRectF(cell).adjusted(0, inset, 0, -inset);
}

void paintCellChoiceBox(QPainter& painter, const QRect& cell, const QString& text, const ClassSelectorCellLook& look) {
    const QRectF box = cellLineBox(cell);
    paintCellOutline(painter, box, look);
    paintCachedMaterialIcon(painter, u"arrow_drop_down", QRectF(box.right() - kCellPadding - 18, box.center().y() - 9, 18, 18),
                            look.colors.onSurfaceVariant);
    paintCellText(painter, box.adjusted(kCellPadding, 0, -kCellPadding - 20, 0), text, cellTextFont(look.font),
                  look.colors.onSurface, 1);
}

void paintCellText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
                   int maxLines, Qt::Alignment alignment) {
    if (text.isEmpty() || box.width() <= 0) return;
    const QFontMetrics metrics(font);
    // Most cells of a table show one line, on every paint: its layout is made once and kept. A
    // text that may take several lines is kept only when it fits on one (so it is measured once).
    const int width = static_cast<int>(box.width());
    const QString key = (maxLines == 1 ? QStringLiteral("1|") : QStringLiteral("n|")) + font.key() + QLatin1Char('|') +
                        QString::number(width) + QLatin1Char('|') + text;
    static QCache<QString, QStaticText> prepared(4000);
    QStaticText* line = prepared.object(key);
    if (!line && (maxLines == 1 || metrics.horizontalAdvance(text) <= box.width())) {
        line = new QStaticText(metrics.elidedText(text, Qt::ElideRight, width));
        line->setTextFormat(Qt::PlainText);
        line->prepare(QTransform(), font);
        prepared.insert(key, line);
    }
    if (line) {
        const QSizeF size = line->size();
        double x = box.left();
        if (alignment & Qt::AlignRight) x = box.right() - size.width();
        else if (alignment & Qt::AlignHCenter) x = box.center().x() - size.width() / 2;
        double y = box.top();
        if (alignment & Qt::AlignVCenter) y = box.center().y() - size.height() / 2;
        else if (alignment & Qt::AlignBottom) y = box.bottom() - size.height();
        painter.save();
        painter.setFont(font);
        painter.setPen(color);
        painter.drawStaticText(QPointF(x, y), *line);
        painter.restore();
        return;
    }
    const QStringList lines = elidedLines(text, font, static_cast<int>(box.width()), maxLines);
    const double height = static_cast<double>(lines.size()) * metrics.height();
    double top = box.top();
    if (alignment & Qt::AlignVCenter) top = box.center().y() - height / 2;
    else if (alignment & Qt::AlignBottom) top = box.bottom() - height;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    for (const QString& shownLine : lines) {
        painter.drawText(QRectF(box.left(), top, box.width(), metrics.height()), horizontal | Qt::AlignVCenter, shownLine);
        top += metrics.height();
    }
    painter.restore();
}

}  // namespace sk
