/*
 * Loads one dashboard image and paints it into rounded boxes. load() asks the byte source for the
 * preview or the full picture and hands the bytes to a PictureDecode, whose finished signal stores
 * the result and settles the status as ready or broken. paintHomeImage then picks between a plain
 * copy of a picture already drawn for its box, a cached rounded picture and direct drawing, and
 * the status decides whether the picture or a placeholder appears.
 */
#include "features/home/widgets/home_image_picture.h"

#include "ui/dialogs/picture_decode.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/painting/cached_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sk {

namespace {

// The decoded picture fitted into `box` and cut to its rounded corners. Reads only its arguments:
// safe on any thread.
void drawFittedPicture(QPainter& painter, const QRectF& box, const QImage& image, HomeImageFit fit, int radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.setClipPath(shape);
    const QSizeF own = QSizeF(image.size()) / image.devicePixelRatio();
    // Cover scales until both sides fill the box and the clip cuts the rest: 400x300 in a 100x100
    // box becomes about 133x100, losing some 17 at the left and right. The other fit scales until
    // the whole picture is inside.
    QSizeF size = own.scaled(box.size(), fit == HomeImageFit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    // The aspect ratio is kept, so comparing widths is enough to tell an enlargement: 30x20 in
    // 100x100 would grow to 100x67 and goes back to 30x20, centred.
    if (fit == HomeImageFit::shrinkToFit && size.width() > own.width()) size = own;
    QRectF target(QPointF(), size);
    target.moveCenter(box.center());
    painter.drawImage(target, image);
    painter.restore();
}

// The picture drawn into its box once, as paintHomeImage would draw it there.
QImage drawnIntoBox(const QImage& decoded, const HomeImageBox& box) {
    // A failed decode stays null, which the finished handler turns into Status::broken; a blank
    // box here would count as ready.
    if (decoded.isNull()) return decoded;
    QImage drawn(box.size * box.pixelRatio, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter works in logical units: a 48x48 box at 1.5 has 72x72 pixels
    // but is still drawn as 48x48.
    drawn.setDevicePixelRatio(box.pixelRatio);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    drawFittedPicture(painter, QRectF(QPointF(), QSizeF(box.size)), decoded, box.fit, box.radius);
    return drawn;
}

}  // namespace

HomeImagePicture::HomeImagePicture(HomeImageBytes bytes, int maxDecodedEdge, QObject* parent)
    : QObject(parent), source_(std::move(bytes)), maxEdge_(maxDecodedEdge), decode_(new PictureDecode(this)) {
    connect(decode_, &PictureDecode::finished, this, [this] {
        // The picture is stored before the status, as listeners of changed() read both at once.
        picture_ = decode_->picture();
        setStatus(picture_.isNull() ? Status::broken : Status::ready);
    });
}

HomeImagePicture::HomeImagePicture(HomeImageBytes bytes, int maxDecodedEdge, HomeImageBox box, QObject* parent)
    : HomeImagePicture(std::move(bytes), maxDecodedEdge, parent) {
    box_ = box;
}

// Fit and radius are not compared, so a picture made for a box is copied with the ones it was
// drawn with, whatever paintHomeImage is given.
bool HomeImagePicture::drawnFor(const QSize& size, qreal pixelRatio) const {
    return box_ && box_->size == size && box_->pixelRatio == pixelRatio && status_ == Status::ready && !picture_.isNull();
}

void HomeImagePicture::load(const HomeDashboardImage& image, bool preview) {
    // preview_ is empty before the first load, so that load never counts as the same, even for an
    // image with empty hashes.
    const bool same = preview_ == preview && image.sha256 == image_.sha256 &&
                      image.thumbnailSha256 == image_.thumbnailSha256;
    image_ = image;
    // Nothing here waits for a loading read to end. The owner calls load() again with the same
    // image, and that call gets past these two returns to fetch the bytes, unless they are already
    // being decoded.
    if (same && status_ != Status::loading) return;
    if (same && decode_->isRunning()) return;
    preview_ = preview;
    if (!source_.preview || !source_.full) {
        setStatus(Status::broken);
        return;
    }
    const AsyncValue<std::optional<QByteArray>> read = preview ? source_.preview(image) : source_.full(image.sha256);
    // The old picture and bytes go before the new read is judged, so they cannot be taken for the
    // new image's.
    picture_ = QImage();
    bytes_.clear();
    if (read.isLoading()) {
        setStatus(Status::loading);
        return;
    }
    if (!read.hasData() || !read.data() || read.data()->isEmpty()) {
        setStatus(Status::broken);
        return;
    }
    bytes_ = *read.data();
    // Set without changed(): the signal follows when the decode finishes, and a caller that wants
    // the placeholder meanwhile repaints by itself.
    status_ = Status::loading;
    if (box_) {
        // The box is captured by value, so the worker touches no member of this object.
        decode_->startBytes(bytes_, maxEdge_, [box = *box_](const QImage& decoded) { return drawnIntoBox(decoded, box); });
    } else {
        decode_->startBytes(bytes_, maxEdge_);
    }
}

std::optional<QByteArray> HomeImagePicture::fullBytes() const {
    if (!source_.full) return std::nullopt;
    // Asks the source again instead of using bytes_, which may hold only the preview.
    const AsyncValue<std::optional<QByteArray>> read = source_.full(image_.sha256);
    if (!read.hasData() || !read.data() || read.data()->isEmpty()) return std::nullopt;
    return *read.data();
}

void HomeImagePicture::setStatus(Status status) {
    status_ = status;
    Q_EMIT changed();
}

namespace {

void paintHomeImageDirectly(QPainter& painter, const QRectF& box, const HomeImagePicture& picture, HomeImageFit fit,
                            int radius) {
    const QImage& image = picture.picture();
    if (picture.status() == HomeImagePicture::Status::ready && !image.isNull())
        return drawFittedPicture(painter, box, image, fit, radius);
    const ColorScheme scheme = installedColorScheme();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.setClipPath(shape);
    painter.fillPath(shape, colorOr(scheme.surfaceContainerHighest, scheme.surface));
    // A third of the shorter side, kept within 16 to 40: a 60x90 box gets an icon of 20, a 30x30
    // box 16 and a 300x200 box 40.
    const qreal side = std::clamp(qreal(std::min(box.width(), box.height())) / 3, 16.0, 40.0);
    QRectF icon(0, 0, side, side);
    icon.moveCenter(box.center());
    paintMaterialIcon(painter, picture.status() == HomeImagePicture::Status::loading ? u"image_search" : u"broken_image",
                      icon, scheme.onSurfaceVariant);
    painter.restore();
}

// What the picture looks like in a box of its size: the decoded picture (named by its cache key)
// with its fit, or the placeholder of its status in the theme's colours; with the corners.
QString homeImageKey(const HomeImagePicture& picture, HomeImageFit fit, int radius) {
    QString key = QStringLiteral("sk-home-image:%1:%2:").arg(radius).arg(int(fit));
    if (picture.status() == HomeImagePicture::Status::ready && !picture.picture().isNull())
        return key + QString::number(picture.picture().cacheKey());
    const ColorScheme scheme = installedColorScheme();
    // The status and both colours are in the key, so a theme change or a step from loading to
    // broken never finds the earlier placeholder.
    return key + QString::number(int(picture.status())) + QLatin1Char(':') +
           pictureColorKey(colorOr(scheme.surfaceContainerHighest, scheme.surface)) + QLatin1Char(':') +
           pictureColorKey(scheme.onSurfaceVariant);
}

}  // namespace

void paintHomeImage(QPainter& painter, const QRect& box, const HomeImagePicture& picture, HomeImageFit fit, int radius) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (picture.drawnFor(box.size(), ratio)) return painter.drawImage(box.topLeft(), picture.picture());
    if (box.isEmpty() || !fitsPictureCache(painter, box.size())) return paintHomeImageDirectly(painter, box, picture, fit, radius);
    // Drawn once as a rounded picture: a list repaints its rows' pictures far more often than
    // they change, and an antialiased clip costs more than the copy.
    paintCachedPicture(painter, box.topLeft(), box.size(), homeImageKey(picture, fit, radius),
                       [&](QPainter& onPicture, const QRectF& area) {
                           paintHomeImageDirectly(onPicture, area, picture, fit, radius);
                       });
}

}  // namespace sk
