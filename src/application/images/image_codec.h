#pragma once

#include <QByteArray>

#include <optional>

namespace sk {

// Width and height in pixels.
struct ImagePixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImagePixelSize&) const = default;
};

// The size that fits into `maxEdge` on its longer side: a side below 1 is clamped into
// 1..maxEdge; a size that already fits stays (images are never enlarged); otherwise the longer
// side becomes maxEdge and the shorter one keeps the proportion, halves rounded away from zero.
// 4000 x 3000 into 1920 gives 1920 x 1440; 1000 x 3001 into 384 gives 128 x 384.
ImagePixelSize fitIntoEdge(ImagePixelSize size, int maxEdge);

// A JPEG made from an image.
struct EncodedJpeg {
    QByteArray bytes;
    ImagePixelSize size;
};

// The pixel work on images, as plain functions of copied bytes, so that they may run in any
// worker thread at the same time. Images are decoded by readPicture (Qt's own formats and the
// image formats plugins, WebP included), under its size limits, first frame only, turned upright
// by the orientation stored in the image.

// The upright size of the first frame; none when the bytes are no readable image.
std::optional<ImagePixelSize> decodeUprightSize(const QByteArray& bytes);

// The image, upright, fitted into `maxEdge`, flattened onto white (transparent parts become
// white) and encoded as JPEG at `quality` clamped into 30..95. None when the bytes are no
// readable image or encoding fails.
std::optional<EncodedJpeg> encodeFittedJpeg(const QByteArray& bytes, int maxEdge, int quality);

}  // namespace sk
