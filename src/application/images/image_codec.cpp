/*
 * Decodes a picture, scales it down to a maximum edge and writes it as a JPEG. encodeFittedJpeg
 * runs the whole chain: decode, compute the target size, draw onto a white canvas, encode; a step
 * that fails ends it without a result. The functions share no state and work on what they are
 * passed.
 */
#include "application/images/image_codec.h"

#include "application/images/picture_reader.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

std::optional<QImage> decodeUpright(const QByteArray& bytes) {
    QImage image = readPicture(bytes);
    if (image.isNull()) return std::nullopt;
    return image;
}

std::optional<QByteArray> encodeOnWhite(const QImage& image, ImagePixelSize target, int quality) {
    QImage canvas(target.width, target.height, QImage::Format_RGB32);
    if (canvas.isNull()) return std::nullopt;
    // RGB32 has no alpha channel and a new QImage is uninitialised, so the fill must come before
    // the drawing for transparent pixels to blend into white.
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the writer reads the canvas.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (image.width() == target.width && image.height() == target.height) {
            painter.drawImage(0, 0, image);
        } else {
            painter.drawImage(
                0, 0,
                image.scaled(target.width, target.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(std::clamp(quality, 30, 95));
    if (!writer.write(canvas)) return std::nullopt;
    return encoded;
}

}  // namespace

ImagePixelSize fitIntoEdge(ImagePixelSize size, int maxEdge) {
    const int w = size.width;
    const int h = size.height;
    // `maxEdge` must be at least 1, as std::clamp needs a lower bound not above the upper one. A 0
    // x 50 size into 20 gives 1 x 20.
    if (w < 1 || h < 1) return {std::clamp(w, 1, maxEdge), std::clamp(h, 1, maxEdge)};
    if (w <= maxEdge && h <= maxEdge) return size;
    const auto scaledShorter = [maxEdge](int shorter, int longer) {
        // Multiplying as double keeps large sides from overflowing int. For 3000 x 2000 into 1600
        // the shorter side is 2000 * 1600 / 3000 = 1066.67, rounded to 1067.
        return static_cast<int>(std::lround(static_cast<double>(shorter) * maxEdge / longer));
    };
    if (w >= h) return {maxEdge, scaledShorter(h, w)};
    return {scaledShorter(w, h), maxEdge};
}

std::optional<ImagePixelSize> decodeUprightSize(const QByteArray& bytes) {
    const auto image = decodeUpright(bytes);
    if (!image) return std::nullopt;
    return ImagePixelSize{image->width(), image->height()};
}

std::optional<EncodedJpeg> encodeFittedJpeg(const QByteArray& bytes, int maxEdge, int quality) {
    const auto image = decodeUpright(bytes);
    if (!image) return std::nullopt;
    const ImagePixelSize target = fitIntoEdge({image->width(), image->height()}, maxEdge);
    auto encoded = encodeOnWhite(*image, target, quality);
    if (!encoded) return std::nullopt;
    return EncodedJpeg{std::move(*encoded), target};
}

}  // namespace sk
