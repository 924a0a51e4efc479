#include "ui/widgets/painting/cached_picture.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSet>
#include <QStringBuilder>

#include <cmath>
#include <optional>
#include <utility>

namespace sk {

namespace {

// A widget's pixel ratio is looked up through its window and screen at each ask: asked once per picture.
qreal pixelRatioOf(const QPainter& painter) { return painter.device() ? painter.device()->devicePixelRatioF() : 1.0; }

// The name of the picture in the pixmap cache: its key and its size in device pixels, made in one
// piece (pictures are looked up at every paint of every row).
QString keptName(const QString& key, const QSize& pixels) {
    return key % QLatin1Char('@') % QString::number(pixels.width()) % QLatin1Char('x') % QString::number(pixels.height());
}

QPixmap cachedPicture(qreal ratio, const QSizeF& size, const QString& key,
                      const std::function<void(QPainter&, const QRectF&)>& draw) {
    const QSize pixels = picturePixels(ratio, size);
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

// The pictures asked for once and not made; forgotten in a body when they grow many (a window
// resized through many widths), which costs a few pictures drawn once more directly.
QSet<QString>& askedOnce() {
    static QSet<QString> names;
    return names;
}

// Whether the picture kept as `kept` is asked for the first time, remembered for its next ask.
bool firstAsk(const QString& kept) {
    constexpr qsizetype kAskedOnceLimit = 512;
    if (askedOnce().remove(kept)) return false;
    if (askedOnce().size() >= kAskedOnceLimit) askedOnce().clear();
    askedOnce().insert(kept);
    return true;
}

// Draws the picture's first paint at `topLeft` as on the picture: nothing drawn beyond its bounds shows.
void paintFirst(QPainter& painter, const QPointF& topLeft, const QSizeF& size,
                const std::function<void(QPainter&, const QRectF&)>& draw) {
    painter.save();
    painter.setClipRect(QRectF(topLeft, size), Qt::IntersectClip);
    painter.translate(topLeft);
    draw(painter, QRectF(QPointF(0, 0), size));
    painter.restore();
}

}  // namespace

QSize picturePixels(qreal ratio, const QSizeF& size) {
    return {qMax(1, qRound(size.width() * ratio)), qMax(1, qRound(size.height() * ratio))};
}

bool isPictureKept(qreal ratio, const QSizeF& size, const QString& key) {
    QPixmap picture;
    return QPixmapCache::find(keptName(key, picturePixels(ratio, size)), &picture);
}

void paintCachedPicture(QPainter& painter, const QPointF& topLeft, const QSizeF& size, const QString& key,
                        const std::function<void(QPainter&, const QRectF&)>& draw) {
    painter.drawPixmap(topLeft, cachedPicture(pixelRatioOf(painter), size, key, draw));
}

void paintRepeatedPicture(QPainter& painter, const QPointF& topLeft, const QSizeF& size, const QString& key,
                          const std::function<void(QPainter&, const QRectF&)>& draw) {
    const QString kept = keptName(key, picturePixels(pixelRatioOf(painter), size));
    QPixmap picture;
    if (QPixmapCache::find(kept, &picture)) return painter.drawPixmap(topLeft, picture);
    if (!firstAsk(kept)) return paintCachedPicture(painter, topLeft, size, key, draw);
    paintFirst(painter, topLeft, size, draw);
}

void paintRepeatedPicture(QPainter& painter, const QPointF& topLeft, const QSizeF& size, const QString& key,
                          const std::function<void(QPainter&, const QRectF&)>& draw, QImage madeAhead,
                          const std::function<void(QPainter&, const QRectF&, const QPixmap&)>& drawFirst) {
    const qreal ratio = pixelRatioOf(painter);
    const QSize pixels = picturePixels(ratio, size);
    if (madeAhead.size() != pixels || madeAhead.devicePixelRatio() != ratio)
        return paintRepeatedPicture(painter, topLeft, size, key, draw);
    const QString kept = keptName(key, pixels);
    QPixmap picture;
    if (QPixmapCache::find(kept, &picture)) return painter.drawPixmap(topLeft, picture);
    picture = QPixmap::fromImage(std::move(madeAhead));
    QPixmapCache::insert(kept, picture);
    // Kept now, the picture is copied from its next ask on, as it would be once made.
    if (!askedOnce().remove(kept)) {
        return paintFirst(painter, topLeft, size,
                          [&](QPainter& onWidget, const QRectF& area) { drawFirst(onWidget, area, picture); });
    }
    painter.drawPixmap(topLeft, picture);
}

namespace {

// A rounded box of one fill, with a 1-wide outline on the half pixel or none: its corners drawn
// once and copied, its straight edges and middle filled.
void paintRoundedBoxByCorners(QPainter& painter, const QRect& box, int radius, const QColor& fill,
                              const std::optional<QColor>& outline) {
    const auto draw = [&](QPainter& onBox, const QRectF& area) {
        onBox.save();
        onBox.setRenderHint(QPainter::Antialiasing);
        if (outline) {
            onBox.setPen(QPen(*outline, 1));
            onBox.setBrush(fill);
            onBox.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        } else {
            onBox.setPen(Qt::NoPen);
            onBox.setBrush(fill);
            onBox.drawRoundedRect(area, radius, radius);
        }
        onBox.restore();
    };
    // A corner takes the pixel the arc ends in (an outline lies on the half pixel), and the
    // corners are copied from a box a few pixels longer than two of them, so that its ends are
    // drawn as a wide box's are rather than as one half circle.
    const int c = radius + 1;
    const int side = 2 * c + 3;
    const qreal ratio = pixelRatioOf(painter);
    // The corners meet the fills on whole pixels only at a whole ratio, and the fills stand for
    // what is under them only when opaque.
    if (box.width() < side || box.height() < side || ratio != std::floor(ratio) || fill.alpha() < 255 ||
        (outline && outline->alpha() < 255))
        return draw(painter, QRectF(box));
    const QString key = outline ? QStringLiteral("sk-outlined-rounded-box:%1:").arg(radius) + pictureColorKey(fill) +
                                      QLatin1Char(':') + pictureColorKey(*outline)
                                : QStringLiteral("sk-filled-rounded-box:%1:").arg(radius) + pictureColorKey(fill);
    const QPixmap corners = cachedPicture(ratio, QSizeF(side, side), key, draw);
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
    if (!outline) {
        painter.fillRect(QRect(left + c, top, middleWidth, box.height()), fill);
        painter.fillRect(QRect(left, top + c, c, middleHeight), fill);
        painter.fillRect(QRect(right, top + c, c, middleHeight), fill);
        return;
    }
    painter.fillRect(QRect(left + c, top + 1, middleWidth, box.height() - 2), fill);
    painter.fillRect(QRect(left + 1, top + c, c - 1, middleHeight), fill);
    painter.fillRect(QRect(right, top + c, c - 1, middleHeight), fill);
    painter.fillRect(QRect(left + c, top, middleWidth, 1), *outline);
    painter.fillRect(QRect(left + c, box.bottom(), middleWidth, 1), *outline);
    painter.fillRect(QRect(left, top + c, 1, middleHeight), *outline);
    painter.fillRect(QRect(box.right(), top + c, 1, middleHeight), *outline);
}

}  // namespace

void paintOutlinedRoundedBox(QPainter& painter, const QRect& box, int radius, const QColor& fill, const QColor& outline) {
    paintRoundedBoxByCorners(painter, box, radius, fill, outline);
}

void paintFilledRoundedBox(QPainter& painter, const QRect& box, int radius, const QColor& fill) {
    paintRoundedBoxByCorners(painter, box, radius, fill, std::nullopt);
}

bool fitsPictureCache(const QPainter& painter, const QSizeF& size) { return fitsPictureCache(pixelRatioOf(painter), size); }

bool fitsPictureCache(qreal ratio, const QSizeF& size) {
    const qint64 bytes = qint64(size.width() * ratio) * qint64(size.height() * ratio) * 4;
    return bytes <= qint64(QPixmapCache::cacheLimit()) * 1024 / 4;
}

bool paintsOnWholePixels(const QPainter& painter) {
    const QTransform& device = painter.deviceTransform();
    return device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx()) &&
           device.dy() == std::floor(device.dy());
}

QString pictureColorKey(const QColor& color) { return QString::number(quint64(color.rgba64()), 16); }

}  // namespace sk
