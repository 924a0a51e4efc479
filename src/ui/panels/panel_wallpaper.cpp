/*
 * Draws the picture behind a panel, either a catalog picture from the resources or an image
 * decoded from bytes. Setting a backdrop replaces the source and drops the cached layer. Painting
 * then composes a transparent layer of picture, dark veil and fade, and keeps the latest one for
 * repaints with the same size, colour, mode and pixel ratio.
 */
#include "ui/panels/panel_wallpaper.h"

#include "application/images/picture_reader.h"
#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "core/logging/log.h"
#include "ui/theme/color_blend.h"

#include <QSet>

#include <QLinearGradient>
#include <QPainter>

namespace sk {
namespace {

// A catalog wallpaper from the program's resources. A stored or received path outside the catalog
// draws nothing and is logged once, as a missing picture is.
ProgramPicture builtInWallpaper(const QString& assetPath) {
    if (const std::optional<QString> resource = secondaryPanelWallpaperResource(assetPath))
        return ProgramPicture::load(*resource);
    // Shared by all wallpapers for the whole run, so repeated calls with the same path log it
    // once.
    static QSet<QString> reported;
    if (!reported.contains(assetPath)) {
        reported.insert(assetPath);
        log(QStringLiteral("picture missing path=") + assetPath, QStringLiteral("Icons"), LogLevel::warning);
    }
    return {};
}

}  // namespace

QRectF wallpaperCoverRect(const QSizeF& picture, const QSizeF& box) {
    // Avoids dividing by zero below.
    if (picture.isEmpty()) return QRectF(QPointF(0, 0), box);
    // The larger scale covers the box. A 200x400 picture in a 300x300 box scales by 1.5 to 300x600
    // and starts at y = -300, so the overflow is cut at the top and the bottom edge stays visible.
    const qreal scale = qMax(box.width() / picture.width(), box.height() / picture.height());
    const QSizeF shown = picture * scale;
    return QRectF(QPointF((box.width() - shown.width()) / 2, box.height() - shown.height()), shown);
}

void PanelWallpaper::set(const WallpaperBackdrop& backdrop) {
    picture_ = {};
    bytes_ = {};
    // The key does not name the picture, so without this the old picture's layer would still be
    // drawn.
    layerKey_.clear();
    if (const auto* asset = std::get_if<WallpaperBackdropAsset>(&backdrop)) {
        picture_ = builtInWallpaper(asset->assetPath);
    } else if (const auto* custom = std::get_if<WallpaperBackdropBytes>(&backdrop)) {
        bytes_ = readPicture(custom->bytes);
    }
}

void PanelWallpaper::setPicture(QImage picture) {
    picture_ = {};
    bytes_ = std::move(picture);
    layerKey_.clear();
}

QRect PanelWallpaper::boxIn(const QRect& panel) {
    const int height = qRound(panel.height() * kHeightShare);
    // `QRect::bottom()` is top + height - 1, hence the + 1: a panel at 0 of height 800 with a box
    // of 400 starts it at 400.
    return QRect(panel.left(), panel.bottom() + 1 - height, panel.width(), height);
}

void PanelWallpaper::paint(QPainter& painter, const QRect& panel, const QColor& surface, bool dark,
                           qreal devicePixelRatio) const {
    painter.save();
    // Multiplied, so an opacity the caller has already set still counts.
    painter.setOpacity(painter.opacity() * kOpacity);
    paintCovering(painter, boxIn(panel), surface, dark, devicePixelRatio);
    painter.restore();
}

void PanelWallpaper::paintCovering(QPainter& painter, const QRect& box, const QColor& surface, bool dark,
                                   qreal devicePixelRatio) const {
    if (!isShown() || box.isEmpty()) return;
    painter.drawImage(box.topLeft(), layerFor(box.size(), surface, dark, devicePixelRatio));
}

QImage PanelWallpaper::layerFor(const QSize& box, const QColor& surface, bool dark, qreal devicePixelRatio) const {
    const QString key = QStringLiteral("%1x%2@%3|%4|%5")
                            .arg(box.width())
                            .arg(box.height())
                            .arg(devicePixelRatio)
                            .arg(surface.name(QColor::HexArgb))
                            .arg(dark);
    if (key == layerKey_) return layer_;
    // Allocated in device pixels; the ratio set next lets the drawing below use logical
    // coordinates.
    QImage layer(box * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(devicePixelRatio);
    layer.fill(Qt::transparent);
    QPainter fill(&layer);
    fill.setRenderHint(QPainter::Antialiasing);
    fill.setRenderHint(QPainter::SmoothPixmapTransform);
    fill.setClipRect(QRect(QPoint(0, 0), box));
    if (!picture_.isNull()) {
        picture_.paint(fill, wallpaperCoverRect(picture_.size(), box));
    } else {
        fill.drawImage(wallpaperCoverRect(bytes_.size(), box), bytes_);
    }
    // Drawn before the fade, so the veil fades out together with the picture.
    if (dark) fill.fillRect(QRect(QPoint(0, 0), box), withOpacity(surface, kDarkVeil));
    QLinearGradient fade(0, 0, 0, box.height());
    fade.setColorAt(0, Qt::transparent);
    fade.setColorAt(kFadeShare, Qt::black);
    fade.setColorAt(1, Qt::black);
    // Keeps what is drawn in proportion to the gradient's alpha; its black never shows.
    fill.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    fill.fillRect(QRect(QPoint(0, 0), box), fade);
    // Painting must end before the image is shared with the cache.
    fill.end();
    layer_ = layer;
    layerKey_ = key;
    return layer_;
}

}  // namespace sk
