/*
 * Draws a badge once for its glyph, shape and colours and shares the picture through Qt's pixmap
 * cache. The constructor makes the cache key and gives the label the picture drawn at twice its
 * size. Painting looks up a copy for the screen's pixel ratio under a key built on the first, or
 * scales one from the label's picture, and then lets the style fade it if the badge is disabled.
 */
#include "ui/loading/skeleton_badge.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/painting/cached_picture.h"

#include <QPainter>
#include <QPixmapCache>
#include <QStringBuilder>
#include <QStyle>
#include <QStyleOption>

namespace sk {
namespace {

constexpr int kSkeletonBadgeSide = 44;
constexpr qreal kSkeletonBadgePictureRatio = 2;

// The key must name whatever the drawing depends on. A colour or shape left out of it would let
// one badge show another's picture.
QString pictureKeyOf(LineGlyph glyph, bool circular) {
    const ColorScheme scheme = installedColorScheme();
    return QStringLiteral("sk-skeleton-badge:%1:%2:").arg(int(glyph)).arg(circular) +
           pictureColorKey(colorOr(scheme.primaryContainer, scheme.primary)) + QLatin1Char(':') +
           pictureColorKey(colorOr(scheme.onPrimaryContainer, scheme.onPrimary));
}

// A skeleton shows the same few badges many times (the home page's eight tiles have three), so
// each is drawn once for its colours and shared.
QPixmap badgePicture(const QString& key, LineGlyph glyph, bool circular) {
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    const ColorScheme scheme = installedColorScheme();
    // The pixmap is 88 pixels a side, but with its ratio set before the painter opens, the drawing
    // below is in units of 44.
    pixmap = QPixmap(QSize(kSkeletonBadgeSide, kSkeletonBadgeSide) * kSkeletonBadgePictureRatio);
    pixmap.setDevicePixelRatio(kSkeletonBadgePictureRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorOr(scheme.primaryContainer, scheme.primary));
    const QRectF box(0, 0, kSkeletonBadgeSide, kSkeletonBadgeSide);
    if (circular) painter.drawEllipse(box);
    else painter.drawRoundedRect(box, 12, 12);
    paintLineGlyph(painter, glyph, QRectF(10, 10, 24, 24), colorOr(scheme.onPrimaryContainer, scheme.onPrimary));
    // The painter has to release the pixmap before it is cached and shared.
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// The picture as a label shows it at `ratio`: scaled smoothly to that ratio's pixels when it was
// drawn for another.
QPixmap pictureAtRatio(const QString& key, const QPixmap& picture, qreal ratio) {
    if (qFuzzyCompare(picture.devicePixelRatio(), ratio)) return picture;
    // The ratio is part of the key, so windows on screens of different ratios don't take each
    // other's copies.
    const QString scaledKey = key % QLatin1Char('@') % QString::number(ratio);
    QPixmap scaled;
    if (QPixmapCache::find(scaledKey, &scaled)) return scaled;
    // At ratio 1.5 the 88 pixels become 66, which is again 44 units across.
    const QSize pixels = picture.size() * (ratio / picture.devicePixelRatio());
    scaled = QPixmap::fromImage(picture.toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    scaled.setDevicePixelRatio(ratio);
    QPixmapCache::insert(scaledKey, scaled);
    return scaled;
}

}  // namespace

SkeletonBadge::SkeletonBadge(LineGlyph glyph, bool circular, QWidget* parent)
    : QLabel(parent), pictureKey_(pictureKeyOf(glyph, circular)) {
    // The label holds the picture itself, so if the cache drops it, painting can still scale from
    // it.
    setPixmap(badgePicture(pictureKey_, glyph, circular));
    setFixedSize(kSkeletonBadgeSide, kSkeletonBadgeSide);
}

void SkeletonBadge::paintEvent(QPaintEvent*) {
    QPixmap shown = pictureAtRatio(pictureKey_, pixmap(), devicePixelRatio());
    QStyleOption option;
    option.initFrom(this);
    if (!isEnabled()) shown = style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
    QPainter painter(this);
    style()->drawItemPixmap(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), shown);
}

}  // namespace sk
