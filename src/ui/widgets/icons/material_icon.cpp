/*
 * Turns an icon name into a font outline and fills it with one colour. paintMaterialIcon does the
 * actual drawing; the cached form and the QIcon form both wrap it, so the fallback ring and its
 * log line come from one place. Names are resolved anew at each painting, through the icon table,
 * the font's list of names and then the outline.
 */
#include "ui/widgets/icons/material_icon.h"

#include "core/logging/log.h"
#include "ui/widgets/icons/material_icon_font.h"
#include "ui/widgets/icons/material_icon_table.h"
#include "ui/widgets/icons/painted_icon.h"
#include "ui/widgets/painting/cached_picture.h"

#include <QPainter>
#include <QSet>

namespace sk {
namespace {

constexpr qreal kDisabledIconOpacity = 0.38;

// Any step may fail and ends the lookup. For example "broken_link" becomes the glyph "link_off",
// whose code point then gives the outline.
std::optional<QPainterPath> materialOutlineOf(QStringView name) {
    const std::optional<QString> glyph = materialGlyphNameOf(name);
    if (!glyph) return std::nullopt;
    const std::optional<char32_t> codepoint = materialGlyphCodepoint(*glyph);
    if (!codepoint) return std::nullopt;
    return materialGlyphOutline(*codepoint);
}

// An unknown name draws on every repaint of every view that shows it; one line per name is enough.
void reportUnresolvedOnce(QStringView name) {
    // Lives as long as the program and is not locked, so painting belongs on one thread.
    static QSet<QString> reported;
    const QString text = name.toString();
    if (reported.contains(text)) return;
    reported.insert(text);
    log(QStringLiteral("materialIcon unresolved name=") + text + QStringLiteral(" font=") + materialIconFontPath(),
        QStringLiteral("Icons"), LogLevel::warning);
}

// A 40 by 24 rectangle at the origin gives a 24 square starting at x 8.
QRectF centredSquare(const QRectF& rect) {
    const qreal side = qMin(rect.width(), rect.height());
    return QRectF(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

}  // namespace

void paintMaterialIcon(QPainter& painter, QStringView name, const QRectF& rect, const QColor& color) {
    const QRectF square = centredSquare(rect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const std::optional<QPainterPath> outline = materialOutlineOf(name)) {
        // The outline lies in a 24 unit square with its top left at the origin, so a 48 square
        // scales it by 2.
        painter.translate(square.topLeft());
        painter.scale(square.width() / 24.0, square.height() / 24.0);
        painter.fillPath(*outline, color);
    } else {
        reportUnresolvedOnce(name);
        // No scaling applies on this path, so sizes come from the square: at 24 the pen is 2 and
        // the radius 4. The pen never goes below 1, which keeps small rings visible.
        painter.setPen(QPen(color, qMax<qreal>(1, square.width() / 12)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(square.center(), square.width() / 6, square.width() / 6);
    }
    painter.restore();
}

void paintCachedMaterialIcon(QPainter& painter, QStringView name, const QRectF& rect, const QColor& color) {
    const QRectF square = centredSquare(rect);
    // Put together in one go: it is asked for at every paint of every icon.
    QString key = QStringLiteral("sk-material:");
    // The colour goes in as hex with its alpha, so shades differing only in opacity have separate
    // keys.
    key.append(name).append(u':').append(QString::number(color.rgba(), 16));
    // The function captures by reference and is valid only during this call, unlike the one in
    // materialIcon, which owns its copies.
    paintCachedPicture(painter, square.topLeft(), square.size(), key,
                       [&](QPainter& onPicture, const QRectF& box) { paintMaterialIcon(onPicture, name, box, color); });
}

QIcon materialIcon(QStringView name, const QColor& color) {
    return paintedIcon(QStringLiteral("material:") + name.toString(),
                       [name = name.toString(), color](QPainter& painter, const QRectF& rect, QIcon::Mode mode) {
                           QColor shown = color;
                           if (mode == QIcon::Disabled) shown.setAlphaF(shown.alphaF() * kDisabledIconOpacity);
                           paintMaterialIcon(painter, name, rect, shown);
                       });
}

// Runs the same lookup as painting but neither draws nor reports an unresolved name.
bool materialIconResolves(QStringView name) { return materialOutlineOf(name).has_value(); }

}  // namespace sk
