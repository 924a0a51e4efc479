/*
 * Loads pictures by asset path, keeps them for the run and draws them as vectors or rasters. A
 * read sets at most one of svg_ and raster_, and the other methods branch on which is there.
 * render() and the icons of pictureIcon() both draw through paint(), which stretches, so
 * pictureIcon() fits the rectangle first.
 */
#include "ui/widgets/icons/program_picture.h"

#include "core/logging/log.h"
#include "ui/widgets/assets/asset_locator.h"
#include "ui/widgets/icons/painted_icon.h"

#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace sk {
namespace {

constexpr qreal kDisabledPictureOpacity = 0.5;

void readProgramPicture(const QString& assetPath, std::shared_ptr<QSvgRenderer>& svg, QImage& raster) {
    const QString file = locateAsset(assetPath);
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        auto renderer = std::make_shared<QSvgRenderer>(file);
        if (renderer->isValid()) svg = std::move(renderer);
    } else if (!file.isEmpty()) {
        raster = QImageReader(file).read();
    }
}

// The largest size of the same proportions that fits, centred: a 200 by 100 picture in a 50 by 50
// box becomes 50 by 25, starting 12.5 below the top. An empty size has no proportions to keep, so
// it takes the whole box.
QRectF fittedInside(const QSizeF& picture, const QRectF& box) {
    if (picture.isEmpty()) return box;
    const QSizeF shown = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
}

}  // namespace

ProgramPicture ProgramPicture::load(const QString& assetPath) {
    static QHash<QString, ProgramPicture> kept;
    if (const auto found = kept.constFind(assetPath); found != kept.constEnd()) return *found;
    ProgramPicture picture;
    readProgramPicture(assetPath, picture.svg_, picture.raster_);
    if (picture.isNull())
        log(QStringLiteral("picture missing path=") + assetPath, QStringLiteral("Icons"), LogLevel::warning);
    // A null picture is kept too, so a missing file is looked up and logged only once; copies
    // share one SVG renderer.
    kept.insert(assetPath, picture);
    return picture;
}

QSizeF ProgramPicture::size() const {
    if (svg_) return svg_->viewBoxF().size();
    return QSizeF(raster_.size());
}

void ProgramPicture::paint(QPainter& painter, const QRectF& target) const {
    painter.save();
    // What an SVG draws beyond its view box stays unseen, as in a browser.
    painter.setClipRect(target, Qt::IntersectClip);
    if (svg_) {
        svg_->render(&painter, target);
    } else if (!raster_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, raster_);
    }
    painter.restore();
}

QImage ProgramPicture::render(const QSize& pixels) const {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

QIcon pictureIcon(const QString& assetPath) {
    const ProgramPicture picture = ProgramPicture::load(assetPath);
    if (picture.isNull()) return {};
    return paintedIcon(QStringLiteral("picture:") + assetPath,
                       [picture](QPainter& painter, const QRectF& rect, QIcon::Mode mode) {
                           // Multiplied, so an opacity already set on the painter still counts:
                           // 0.8 becomes 0.4. The icon engine's restore() undoes it afterwards.
                           if (mode == QIcon::Disabled) painter.setOpacity(painter.opacity() * kDisabledPictureOpacity);
                           picture.paint(painter, fittedInside(picture.size(), rect));
                       });
}

}  // namespace sk
