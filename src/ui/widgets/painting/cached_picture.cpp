#include "ui/widgets/painting/cached_picture.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSet>

#include <cmath>

namespace sk {

namespace {

qreal pixelRatioOf(const QPainter& painter) { return painter.device() ? painter.device()->devicePixelRatioF() : 1.0; }

QSize picturePixels(const QPainter& painter, const QSizeF& size) {
    const qreal ratio = pixelRatioOf(painter);
    return {qMax(1, qRound(size.width() * ratio)), qMax(1, qRound(size.height() * ratio))};
}

// The name of the picture in the pixmap cache: its key and its size in device pixels, put together
// in one go (it is asked for at every paint of every picture).
QString keptName(const QString& key, const QSize& pixels) {
    return key + u'@' + QString::number(pixels.width()) + u'x' + QString::number(pixels.height());
}

QPixmap cachedPicture(const QPainter& painter, const QSizeF& size, const QString& key,
                      const std::function<void(QPainter&, const QRectF&)>& draw) {
    const qreal ratio = pixelRatioOf(painter);
    const QSize pixels = picturePixels(painter, size);
    const QString kept = keptName(key, pixels);
    QPixmap picture;
    if (!QPixmapCache::find(kept, &picture)) {
        picture = QPixmap(pixels);
        picture.fill(Qt::transparent);
        picture.setDevicePixelRatio(ratio);
        QPainter onPicture(&picture);
        draw(onPicture, QRectF(0, 0, pixels.width() / ratio, pixels.height() / ratio));
        onPicture.end();
        QPixmapCache::insert(kept, picture);
    }
    return picture;
}

}  // namespace

void paintCachedPicture(QPainter& painter, const QPointF& topLeft, const QSizeF& size, const QString& key,
                        const std::function<void(QPainter&, const QRectF&)>& draw) {
    painter.drawPixmap(topLeft, cachedPicture(painter, size, key, draw));
}

void paintRepeatedPicture(QPainter& painter, const QPointF& topLeft, const QSizeF& size, const QString& key,
                          const std::function<void(QPainter&, const QRectF&)>& draw) {
    // The pictures asked for once and not made; forgotten in a body when they grow many (a window
    // resized through many widths), which costs a few pictures drawn once more directly.
    static QSet<QString> askedOnce;
    constexpr qsizetype kAskedOnceLimit = 512;
    const QString kept = keptName(key, picturePixels(painter, size));
    QPixmap picture;
    if (QPixmapCache::find(kept, &picture)) return painter.drawPixmap(topLeft, picture);
    if (askedOnce.remove(kept)) return paintCachedPicture(painter, topLeft, size, key, draw);
    if (askedOnce.size() >= kAskedOnceLimit) askedOnce.clear();
    askedOnce.insert(kept);
    painter.save();
    // As on the picture: nothing drawn beyond its bounds shows.
    painter.setClipRect(QRectF(topLeft, size), Qt::IntersectClip);
    painter.translate(topLeft);
    draw(painter, QRectF(QPointF(0, 0), size));
    painter.restore();
}

void paintOutlinedRoundedBox(QPainter& painter, const QRect& box, int radius, const QColor& fill, const QColor& outline) {
    const auto draw = [&](QPainter& onBox, const QRectF& area) {
        onBox.save();
        onBox.setRenderHint(QPainter::Antialiasing);
        onBox.setPen(QPen(outline, 1));
        onBox.setBrush(fill);
        onBox.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        onBox.restore();
    };
    // A corner takes the pixel the arc ends in (the outline lies on the half pixel), and the
    // corners are copied from a box a few pixels longer than two of them, so that its ends are
    // drawn as a wide box's are rather than as one half circle.
    const int c = radius + 1;
    const int side = 2 * c + 3;
    const qreal ratio = pixelRatioOf(painter);
    // The corners meet the fills on whole pixels only at a whole ratio, and the fills stand for
    // what is under them only when opaque.
    if (box.width() < side || box.height() < side || ratio != std::floor(ratio) || fill.alpha() < 255 ||
        outline.alpha() < 255)
        return draw(painter, QRectF(box));
    const QPixmap corners = cachedPicture(painter, QSizeF(side, side),
                                          QStringLiteral("sk-outlined-rounded-box:%1:").arg(radius) + pictureColorKey(fill) +
                                              QLatin1Char(':') + pictureColorKey(outline),
                                          draw);
    const int left = box.left();
    const int top = box.top();
    const int right = box.left() + box.width() - c;
    const int bottom = box.top() + box.height() - c;
    const auto corner = [&](int x, int y, int fromX, int fromY) {
        painter.drawPixmap(QRectF(x, y, c, c), corners, QRectF(fromX * ratio, fromY * ratio, c * ratio, c * ratio));
    };
    corner(left, top, 0, 0);
    corner(right, top, side - c, 0);
    corner(left, bottom, 0, side - c);
    corner(right, bottom, side - c, side - c);
    const int middleWidth = box.width() - 2 * c;
    const int middleHeight = box.height() - 2 * c;
    painter.fillRect(QRect(left + c, top + 1, middleWidth, box.height() - 2), fill);
    painter.fillRect(QRect(left + 1, top + c, c - 1, middleHeight), fill);
    painter.fillRect(QRect(right, top + c, c - 1, middleHeight), fill);
    painter.fillRect(QRect(left + c, top, middleWidth, 1), outline);
    painter.fillRect(QRect(left + c, box.bottom(), middleWidth, 1), outline);
    painter.fillRect(QRect(left, top + c, 1, middleHeight), outline);
    painter.fillRect(QRect(box.right(), top + c, 1, middleHeight), outline);
}

bool fitsPictureCache(const QPainter& painter, const QSizeF& size) {
    const qreal ratio = pixelRatioOf(painter);
    const qint64 bytes = qint64(size.width() * ratio) * qint64(size.height() * ratio) * 4;
    return bytes <= qint64(QPixmapCache::cacheLimit()) * 1024 / 4;
}

QString pictureColorKey(const QColor& color) { return QString::number(quint64(color.rgba64()), 16); }

}  // namespace sk
