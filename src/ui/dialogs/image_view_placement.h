#pragma once

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace sk {

// How the image viewer shows its picture: the scale (1 is the whole picture fitted into the box)
// and the shift of the picture's centre from the box's centre, as shares of the fitted picture's
// width and height, so that it means the same in a box of another size.
struct ImageViewPlacement {
    double scale = 1;
    QPointF shift;

    bool operator==(const ImageViewPlacement&) const = default;
};

struct ImageViewScaleRange {
    double min;
    double max;
};
// While a pinch or a wheel step runs the scale stays within 0.8..5; at rest within 0.9..4.
inline constexpr ImageViewScaleRange kImageViewGestureScales{0.8, 5.0};
inline constexpr ImageViewScaleRange kImageViewRestingScales{0.9, 4.0};

// The zoom factor of a mouse wheel step: 1 minus the scroll distance over 1000, the distance
// being the larger of the two (pixels, positive when scrolling down or right), so scrolling up
// zooms in.
double imageViewWheelZoomFactor(QPointF scrollPixels);

// The viewer's rules for a picture in a box: where it is drawn, and how zooming and panning move
// it. A picture smaller than the box along an axis is centred on that axis; a larger one is
// kept from showing anything beyond its edges. Points are in the box's coordinates.
class ImageViewGeometry {
public:
    ImageViewGeometry(QSizeF box, QSizeF picture);

    QSizeF fitted() const { return fitted_; }
    QRectF pictureRect(const ImageViewPlacement& placement) const;

    // The placement within bounds (the scale is left as it is).
    ImageViewPlacement bounded(const ImageViewPlacement& placement) const;
    // Scaled by `factor` within `range`, keeping the point of the picture under `point` there
    // (as far as the bounds let it).
    ImageViewPlacement zoomedAbout(const ImageViewPlacement& placement, double factor, QPointF point,
                                   ImageViewScaleRange range) const;
    // Moved by `delta` pixels, within bounds.
    ImageViewPlacement pannedBy(const ImageViewPlacement& placement, QPointF delta) const;
    // Where a gesture that ended comes to rest: the scale brought into 0.9..4 about `point`.
    ImageViewPlacement settled(const ImageViewPlacement& placement, QPointF point) const;

private:
    QPointF shiftInPixels(const ImageViewPlacement& placement) const;
    ImageViewPlacement withShiftInPixels(double scale, QPointF pixels) const;

    QSizeF box_;
    QSizeF fitted_;
};

// The placement part way from `from` to `to`, `t` in 0..1.
ImageViewPlacement interpolatedPlacement(const ImageViewPlacement& from, const ImageViewPlacement& to,
                                         double t);

// Where each picture was left, for as long as the program runs, by image source: "sha256:" and the
// SHA-256 of the bytes, or "file:" and the canonical path of the file.
class ImageViewMemory {
public:
    // The memory the viewers of this run share.
    static ImageViewMemory& ofRun();

    static QString keyOfBytes(const QByteArray& bytes);
    // Empty when the file does not exist.
    static QString keyOfFile(const QString& path);

    std::optional<ImageViewPlacement> recall(const QString& key) const;
    void remember(const QString& key, const ImageViewPlacement& placement);

private:
    QHash<QString, ImageViewPlacement> placements_;
};

}  // namespace sk
