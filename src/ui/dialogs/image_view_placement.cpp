/*
 * Does the arithmetic for showing a picture in a box and remembers where pictures were left. A
 * placement stores its shift as shares of the fitted picture; the geometry methods convert it to
 * pixels, work there and convert back. Zooming, panning and settling pass their result through
 * bounded(), so the shift they return keeps to the edge rule. The memory is a plain hash from key
 * to placement that lasts as long as its object.
 */
#include "ui/dialogs/image_view_placement.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

// The bound of the shift along one axis, in pixels: none for a picture that fits (it is centred),
// otherwise half of what sticks out of the box.
double boundedShift(double shift, double shown, double box) {
    if (shown <= box) return 0;
    // A picture shown 1000 wide in a box of 600 has 200 of room to either side, so a shift of 250
    // becomes 200.
    const double room = (shown - box) / 2;
    return std::clamp(shift, -room, room);
}

}  // namespace

double imageViewWheelZoomFactor(QPointF scrollPixels) {
    // The vertical distance wins a tie. A distance of -100 gives the factor 1.1 and one of 100
    // gives 0.9. From 1000 on the factor is zero or negative, which the clamp in zoomedAbout()
    // turns into the lowest scale of the range.
    const double distance =
        std::abs(scrollPixels.y()) >= std::abs(scrollPixels.x()) ? scrollPixels.y() : scrollPixels.x();
    return 1 - distance / 1000;
}

ImageViewGeometry::ImageViewGeometry(QSizeF box, QSizeF picture)
    : box_(box), fitted_(picture.isEmpty() ? QSizeF() : picture.scaled(box, Qt::KeepAspectRatio)) {}

QRectF ImageViewGeometry::pictureRect(const ImageViewPlacement& placement) const {
    QRectF rect(QPointF(), fitted_ * placement.scale);
    rect.moveCenter(QPointF(box_.width() / 2, box_.height() / 2) + shiftInPixels(placement));
    return rect;
}

ImageViewPlacement ImageViewGeometry::bounded(const ImageViewPlacement& placement) const {
    const QSizeF shown = fitted_ * placement.scale;
    const QPointF pixels = shiftInPixels(placement);
    return withShiftInPixels(placement.scale, {boundedShift(pixels.x(), shown.width(), box_.width()),
                                               boundedShift(pixels.y(), shown.height(), box_.height())});
}

// The line from the picture's centre to the point grows with the scale, and the centre moves to
// make up for it. With the point 100 right of the box's centre, no shift, and the scale going from
// 1 to 2, the new shift is 100 - 100 * 2 = -100. The ratio uses the clamped scale, so a zoom
// already stopped at the end of the range adds no shift. The placement's scale must not be zero,
// as it is divided by.
ImageViewPlacement ImageViewGeometry::zoomedAbout(const ImageViewPlacement& placement, double factor,
                                                  QPointF point, ImageViewScaleRange range) const {
    const double scale = std::clamp(placement.scale * factor, range.min, range.max);
    const QPointF fromCentre = point - QPointF(box_.width() / 2, box_.height() / 2);
    const QPointF pixels = fromCentre - (fromCentre - shiftInPixels(placement)) * (scale / placement.scale);
    return bounded(withShiftInPixels(scale, pixels));
}

ImageViewPlacement ImageViewGeometry::pannedBy(const ImageViewPlacement& placement, QPointF delta) const {
    return bounded(withShiftInPixels(placement.scale, shiftInPixels(placement) + delta));
}

// Turns the wanted scale into a factor for zoomedAbout(): a scale of 5 gives 4 / 5 = 0.8 and lands
// on 4. A scale already in range gives 1, so only the bounds are applied.
ImageViewPlacement ImageViewGeometry::settled(const ImageViewPlacement& placement, QPointF point) const {
    const double scale =
        std::clamp(placement.scale, kImageViewRestingScales.min, kImageViewRestingScales.max);
    return zoomedAbout(placement, scale / placement.scale, point, kImageViewRestingScales);
}

QPointF ImageViewGeometry::shiftInPixels(const ImageViewPlacement& placement) const {
    return {placement.shift.x() * fitted_.width(), placement.shift.y() * fitted_.height()};
}

ImageViewPlacement ImageViewGeometry::withShiftInPixels(double scale, QPointF pixels) const {
    // An empty picture has no usable fitted size to divide by, so its shift is zero.
    if (fitted_.isEmpty()) return {scale, {}};
    return {scale, {pixels.x() / fitted_.width(), pixels.y() / fitted_.height()}};
}

ImageViewPlacement interpolatedPlacement(const ImageViewPlacement& from, const ImageViewPlacement& to,
                                         double t) {
    // Returns the target itself at the end, so rounding cannot leave the last step slightly off
    // it.
    if (t >= 1) return to;
    return {from.scale + (to.scale - from.scale) * t, from.shift + (to.shift - from.shift) * t};
}

ImageViewMemory& ImageViewMemory::ofRun() {
    static ImageViewMemory memory;
    return memory;
}

QString ImageViewMemory::keyOfBytes(const QByteArray& bytes) {
    // The prefixes keep hashes and file paths apart in the one table.
    return QStringLiteral("sha256:") +
           QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString ImageViewMemory::keyOfFile(const QString& path) {
    // Resolves symbolic links and relative parts, so different paths to one file share a key.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QString() : QStringLiteral("file:") + canonical;
}

std::optional<ImageViewPlacement> ImageViewMemory::recall(const QString& key) const {
    const auto found = placements_.constFind(key);
    if (found == placements_.constEnd()) return std::nullopt;
    return *found;
}

void ImageViewMemory::remember(const QString& key, const ImageViewPlacement& placement) {
    // An empty key is what keyOfFile() gives for a missing file; storing it would make all such
    // files share one placement. A known key has its placement replaced.
    if (!key.isEmpty()) placements_.insert(key, placement);
}

}  // namespace sk
