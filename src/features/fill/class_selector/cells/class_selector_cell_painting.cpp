#include "features/fill/class_selector/cells/class_selector_cell_painting.h"

#include "features/fill/class_selector/cells/kept_fills.h"
#include "features/fill/class_selector/cells/outline_pieces.h"

#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/elided_lines.h"

#include <QFontMetrics>
#include <QCache>
#include <QPainter>
#include <QStaticText>
#include <QPixmap>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

QFont cellTextFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(12);
    return font;
}

namespace {

// What a kept picture of an outline depends on. The pictures are kept by the painting thread's
// own table, looked up without building a text for every cell painted.
struct KeptShapeKey {
    QSize size;
    int width;
    QRgb color;
    bool operator==(const KeptShapeKey&) const = default;
};

size_t qHash(const KeptShapeKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.size.width(), key.size.height(), key.width, key.color);
}

// A text laid out for a width: the font, the width, the most lines it may take.
struct TextLayoutKey {
    QFont font;
    int width;
    int maxLines;
    QString text;
    bool operator==(const TextLayoutKey&) const = default;
};

size_t qHash(const TextLayoutKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.width, key.maxLines, key.text);
}

// What a cell's text is drawn from: one prepared line when it fits (or is cut to) one line,
// otherwise each of the lines it breaks into prepared on its own and drawn in its own line box.
struct PreparedText {
    std::optional<QStaticText> line;
    std::vector<QStaticText> lines;
    int lineHeight = 0;
};

QStaticText preparedLine(const QString& text, const QFont& font) {
    QStaticText line(text);
    line.setTextFormat(Qt::PlainText);
    line.prepare(QTransform(), font);
    return line;
}

// Where a prepared line of `size` goes in `box` by `alignment`.
QPointF alignedIn(const QRectF& box, const QSizeF& size, Qt::Alignment alignment) {
    double x = box.left();
    if (alignment & Qt::AlignRight) x = box.right() - size.width();
    else if (alignment & Qt::AlignHCenter) x = box.center().x() - size.width() / 2;
    double y = box.top();
    if (alignment & Qt::AlignVCenter) y = box.center().y() - size.height() / 2;
    else if (alignment & Qt::AlignBottom) y = box.bottom() - size.height();
    return {x, y};
}

// Few sizes and colours of outline exist at a time (one per column kind and state); the table
// starts again past this many.
constexpr qsizetype kKeptOutlines = 256;

}  // namespace

namespace {

// A kept outline: its picture, and the picture in pieces when it has a clear middle.
struct KeptOutline {
    QPixmap picture;
    std::optional<OutlinePieces> pieces;
};

// A rounded box's outline, corners of 8, `width` wide inside the box. Every cell of a column has
// the same box: its outline is drawn once and kept as a picture. Where the box lies on whole
// pixels and the painter blends plainly, only the picture's rim is painted, in pieces.
void paintKeptOutline(QPainter& painter, const QRectF& box, const QColor& color, int width) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize size(qMax(1, qRound(box.width() * ratio)), qMax(1, qRound(box.height() * ratio)));
    static QHash<KeptShapeKey, KeptOutline> outlines;
    const KeptShapeKey key{size, width, color.rgba()};
    KeptOutline& kept = outlines[key];
    if (kept.picture.isNull()) {
        if (outlines.size() > kKeptOutlines) {
            outlines.clear();
            return paintKeptOutline(painter, box, color, width);
        }
        kept.picture = QPixmap(size);
        kept.picture.fill(Qt::transparent);
        kept.picture.setDevicePixelRatio(ratio);
        QPainter onPicture(&kept.picture);
        onPicture.setRenderHint(QPainter::Antialiasing);
        onPicture.setPen(QPen(color, width));
        onPicture.setBrush(Qt::NoBrush);
        const double inset = width / 2.0;
        onPicture.drawRoundedRect(QRectF(0, 0, size.width() / ratio, size.height() / ratio).adjusted(inset, inset, -inset, -inset),
                                  8, 8);
        onPicture.end();
        kept.pieces = OutlinePieces::of(kept.picture.toImage());
    }
    if (kept.pieces && blendsPlainlyOnWholePixels(painter, box))
        return kept.pieces->paint(painter, box.topLeft());
    painter.drawPixmap(box.topLeft(), kept.picture);
}

}  // namespace

void paintCellOutline(QPainter& painter, const QRectF& box, const ClassSelectorCellLook& look) {
    const QColor color = look.hasError ? look.colors.error : look.focused ? look.colors.primary : look.colors.outlineVariant;
    paintKeptOutline(painter, box, color, look.focused ? 2 : 1);
}

void paintCellCheckBox(QPainter& painter, const QPointF& center, double side, bool checked,
                       const ClassSelectorCellLook& look) {
    const QRectF box(center.x() - side / 2, center.y() - side / 2, side, side);
    paintCachedMaterialIcon(painter, checked ? u"check_box" : u"check_box_outline_blank", box,
                      checked ? look.colors.primary : look.colors.onSurfaceVariant);
}

void paintCellFocusRing(QPainter& painter, const QRectF& box, const ClassSelectorCellLook& look) {
    if (!look.focused) return;
    // The ring is a focused outline: stroking its curves costs far more than blending its picture.
    if (onWholePixels(painter, box))
        return paintKeptOutline(painter, box, look.colors.primary, 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look.colors.primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
    painter.restore();
}

void paintCellDisc(QPainter& painter, const QPointF& center, int radius, const QColor& color) {
    static KeptFills discs;
    const QRectF box(center.x() - radius, center.y() - radius, 2.0 * radius, 2.0 * radius);
    discs.paint(painter, box, radius, color,
                [radius](QPainter& onto, const QRectF& at) { onto.drawEllipse(at.center(), radius, radius); });
}

void paintCellBar(QPainter& painter, const QRectF& box, int radius, const QColor& color) {
    static KeptFills bars;
    bars.paint(painter, box, radius, color,
               [radius](QPainter& onto, const QRectF& at) { onto.drawRoundedRect(at, radius, radius); });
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
    // A table paints the same texts on every paint: each is measured, broken and laid out once
    // and kept, whether it takes one line or several.
    const int width = static_cast<int>(box.width());
    const TextLayoutKey key{font, width, maxLines, text};
    static QCache<TextLayoutKey, PreparedText> prepared(4000);
    const PreparedText* shown = prepared.object(key);
    if (!shown) {
        const QFontMetrics metrics(font);
        auto made = std::make_unique<PreparedText>();
        if (maxLines == 1 || metrics.horizontalAdvance(text) <= box.width()) {
            made->line = preparedLine(metrics.elidedText(text, Qt::ElideRight, width), font);
        } else {
            for (const QString& line : elidedLines(text, font, width, maxLines)) made->lines.push_back(preparedLine(line, font));
            made->lineHeight = metrics.height();
        }
        shown = made.get();
        prepared.insert(key, made.release());
    }
    // Only the font and the pen change: putting those two back costs less than saving and
    // restoring the painter's whole state around every cell's text. A painter already in the
    // text's font or colour (a table's cells set the usual ones once) is given none: setting a
    // font or a pen builds it anew. A text takes only the colour of a plain pen, not its width.
    std::optional<QFont> previousFont;
    if (painter.font() != font) {
        previousFont = painter.font();
        painter.setFont(font);
    }
    std::optional<QPen> previousPen;
    const QPen& pen = painter.pen();
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color() != color) {
        previousPen = pen;
        painter.setPen(color);
    }
    if (shown->line) {
        painter.drawStaticText(alignedIn(box, shown->line->size(), alignment), *shown->line);
    } else {
        const int lineHeight = shown->lineHeight;
        const double height = static_cast<double>(shown->lines.size()) * lineHeight;
        double top = box.top();
        if (alignment & Qt::AlignVCenter) top = box.center().y() - height / 2;
        else if (alignment & Qt::AlignBottom) top = box.bottom() - height;
        const Qt::Alignment inLine = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        for (const QStaticText& line : shown->lines) {
            // A text drawn in the line's box lands on the whole pixel nearest its top, a half pixel
            // down the page (the lines of a cell's whole-pixel box stand on whole or half pixels).
            const QPointF at = alignedIn(QRectF(box.left(), top, box.width(), lineHeight), line.size(), inLine);
            painter.drawStaticText(QPointF(at.x(), std::round(at.y())), line);
            top += lineHeight;
        }
    }
    if (previousFont) painter.setFont(*previousFont);
    if (previousPen) painter.setPen(*previousPen);
}

}  // namespace sk
