/*
 * Decodes pictures from bytes or files under limits on pixels and memory. Each path asks the
 * reader for the declared size first and gives up before decoding when that is empty or over the
 * limits. readPicture and readPictureFile share readWithinLimits, while the upright-size query
 * does its own smaller trial decode and the MIME query goes through readPicture.
 */
#include "application/images/picture_reader.h"

#include "application/images/image_codec.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeDatabase>

#include <algorithm>

namespace sk {
namespace {

QImage readWithinLimits(QImageReader& reader, int maxEdge, const PictureSourceLimits& limits) {
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // Qt's own guard, for what a reader allocates beyond the picture itself.
    reader.setAllocationLimit(int(kPictureAllocationLimitBytes / (1024 * 1024)));
    const QSize declared = reader.size();
    if (declared.isEmpty() || !limits.admits(declared)) return {};
    QSize decoded = declared;
    // The declared size is the one before the orientation is applied. Both sides are held to the
    // same edge, so a later quarter turn cannot break the fit.
    if (maxEdge > 0 && (declared.width() > maxEdge || declared.height() > maxEdge)) {
        const ImagePixelSize fitted = fitIntoEdge({declared.width(), declared.height()}, maxEdge);
        decoded = QSize(fitted.width, fitted.height);
        reader.setScaledSize(decoded);
    }
    // 128 MiB at 4 bytes a pixel allows 33,554,432 pixels. A picture of 8000 x 6000 needs
    // 192,000,000 bytes and is refused at full size, but can pass when fitted to a small edge.
    if (qint64(decoded.width()) * decoded.height() * 4 > kPictureAllocationLimitBytes) return {};
    return reader.read();
}

}  // namespace

bool PictureSourceLimits::admits(const QSize& declared) const {
    // Multiplied in 64 bits, since 65,536 x 65,536 does not fit an int. Through the minimum, a
    // caller can tighten the general pixel limit but not raise it.
    if (qint64(declared.width()) * declared.height() > std::min(maxPixels, kPictureSourcePixelLimit)) return false;
    return maxSide <= 0 || (declared.width() <= maxSide && declared.height() <= maxSide);
}

QImage readPicture(const QByteArray& bytes, int maxEdge) {
    if (bytes.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    return readWithinLimits(reader, maxEdge, {});
}

std::optional<QSize> readPictureUprightSize(const QByteArray& bytes) {
    if (bytes.isEmpty()) return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(int(kPictureAllocationLimitBytes / (1024 * 1024)));
    const QSize declared = reader.size();
    if (declared.isEmpty() || !PictureSourceLimits{}.admits(declared)) return std::nullopt;
    // The flag is part of every quarter-turn transformation, including 270 degrees and the
    // mirrored ones, so a declared 4000 x 3000 comes back as 3000 x 4000 for all of them.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    // The trial decode only proves readability; its size is not returned. A side under 8 would
    // divide to 0, hence the minimum of 1. Formats that cannot scale while reading are decoded
    // whole and so must fit the allocation limit.
    if (reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(QSize(std::max(1, declared.width() / 8), std::max(1, declared.height() / 8)));
    else if (qint64(declared.width()) * declared.height() * 4 > kPictureAllocationLimitBytes)
        return std::nullopt;
    if (reader.read().isNull()) return std::nullopt;
    return turned ? declared.transposed() : declared;
}

QImage readPictureFile(const QString& path, int maxEdge, PictureSourceLimits limits) {
    QImageReader reader(path);
    return readWithinLimits(reader, maxEdge, limits);
}

std::optional<QString> readPictureMimeType(const QByteArray& bytes) {
    // Read this small to prove that the bytes decode; JPEG and PNG decode small directly.
    constexpr int kCheckEdge = 64;
    if (readPicture(bytes, kCheckEdge).isNull()) return std::nullopt;
    const QString type = QMimeDatabase().mimeTypeForData(bytes).name();
    if (!type.startsWith(QLatin1String("image/"))) return std::nullopt;
    return type;
}

}  // namespace sk
