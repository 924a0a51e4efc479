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

HomeImagePicture::HomeImagePicture(HomeImageBytes bytes, int maxDecodedEdge, QObject* parent)
    : QObject(parent), source_(std::move(bytes)), maxEdge_(maxDecodedEdge), decode_(new PictureDecode(this)) {
    connect(decode_, &PictureDecode::finished, this, [this] {
        picture_ = decode_->picture();
        setStatus(picture_.isNull() ? Status::broken : Status::ready);
    });
}

void HomeImagePicture::load(const HomeDashboardImage& image, bool preview) {
    const bool same = preview_ == preview && image.sha256 == image_.sha256 &&
                      image.thumbnailSha256 == image_.thumbnailSha256;
    image_ = image;
    if (same && status_ != Status::loading) return;
    if (same && decode_->isRunning()) return;
    preview_ = preview;
    if (!source_.preview || !source_.full) {
        setStatus(Status::broken);
        return;
    }
    const AsyncValue<std::optional<QByteArray>> read = preview ? source_.preview(image) : source_.full(image.sha256);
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
    status_ = Status::loading;
    decode_->startBytes(bytes_, maxEdge_);
}

std::optional<QByteArray> HomeImagePicture::fullBytes() const {
    if (!source_.full) return std::nullopt;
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
    const ColorScheme scheme = installedColorScheme();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.setClipPath(shape);
    const QImage& image = picture.picture();
    if (picture.status() == HomeImagePicture::Status::ready && !image.isNull()) {
        const QSizeF own = QSizeF(image.size()) / image.devicePixelRatio();
        QSizeF size = own.scaled(box.size(), fit == HomeImageFit::cover ? Qt::KeepAspectRatioByExpanding
                                                                        : Qt::KeepAspectRatio);
        if (fit == HomeImageFit::shrinkToFit && size.width() > own.width()) size = own;
        QRectF target(QPointF(), size);
        target.moveCenter(box.center());
        painter.drawImage(target, image);
    } else {
        painter.fillPath(shape, colorOr(scheme.surfaceContainerHighest, scheme.surface));
        const qreal side = std::clamp(qreal(std::min(box.width(), box.height())) / 3, 16.0, 40.0);
        QRectF icon(0, 0, side, side);
        icon.moveCenter(box.center());
        paintMaterialIcon(painter,
                          picture.status() == HomeImagePicture::Status::loading ? u"image_search" : u"broken_image", icon,
                          scheme.onSurfaceVariant);
    }
    painter.restore();
}

// What the picture looks like in a box of its size: the decoded picture (named by its cache key)
// with its fit, or the placeholder of its status in the theme's colours; with the corners.
QString homeImageKey(const HomeImagePicture& picture, HomeImageFit fit, int radius) {
    QString key = QStringLiteral("sk-home-image:%1:%2:").arg(radius).arg(int(fit));
    if (picture.status() == HomeImagePicture::Status::ready && !picture.picture().isNull())
        return key + QString::number(picture.picture().cacheKey());
    const ColorScheme scheme = installedColorScheme();
    return key + QString::number(int(picture.status())) + QLatin1Char(':') +
           pictureColorKey(colorOr(scheme.surfaceContainerHighest, scheme.surface)) + QLatin1Char(':') +
           pictureColorKey(scheme.onSurfaceVariant);
}

}  // namespace

void paintHomeImage(QPainter& painter, const QRect& box, const HomeImagePicture& picture, HomeImageFit fit, int radius) {
    if (box.isEmpty() || !fitsPictureCache(painter, box.size())) return paintHomeImageDirectly(painter, box, picture, fit, radius);
    // Drawn once as a rounded picture: a list repaints its rows' pictures far more often than
    // they change, and an antialiased clip costs more than the copy.
    paintCachedPicture(painter, box.topLeft(), box.size(), homeImageKey(picture, fit, radius),
                       [&](QPainter& onPicture, const QRectF& area) {
                           paintHomeImageDirectly(onPicture, area, picture, fit, radius);
                       });
}

}  // namespace sk
