#include "ui/widgets/painting/cached_picture.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace sk {

void paintCachedPicture(QPainter& painter, const QPointF& topLeft, const QSizeF& size, const QString& key,
                        const std::function<void(QPainter&, const QRectF&)>& draw) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(qMax(1, qRound(size.width() * ratio)), qMax(1, qRound(size.height() * ratio)));
    const QString kept = QStringLiteral("%1@%2x%3").arg(key).arg(pixels.width()).arg(pixels.height());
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
    painter.drawPixmap(topLeft, picture);
}

bool fitsPictureCache(const QPainter& painter, const QSizeF& size) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const qint64 bytes = qint64(size.width() * ratio) * qint64(size.height() * ratio) * 4;
    return bytes <= qint64(QPixmapCache::cacheLimit()) * 1024 / 4;
}

QString pictureColorKey(const QColor& color) { return QString::number(quint64(color.rgba64()), 16); }

}  // namespace sk
