#pragma once

#include "application/images/image_codec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace sk {

// A compressed image and, when one was asked for and could be made, its thumbnail.
struct ImageCompressionResult {
    QByteArray bytes;
    std::optional<QByteArray> thumbnailBytes;
};

struct ThumbnailOptions {
    bool generate = true;
    int maxEdge = 256;
    int quality = 70;
};

// The pixel work on the pictures the teacher brings in: decode, turn upright, fit into a maximum
// edge, flatten onto white, encode as JPEG, make thumbnails. Decoding, resizing and encoding run
// in short-lived background workers (QtConcurrent::run, awaited), each given a copy of its
// input, so they never hold up the screens; the calls themselves run on the caller's thread and
// several may run at once. No state; failures give none and print one debug line.
class ImageCompressionService {
public:
    // The image fitted into `maxEdge` at `quality` (clamped into 30..95) as JPEG, with a
    // thumbnail made from the compressed image (never from the full-size input). None when the
    // bytes are no readable image or compressing fails; a thumbnail that fails is left out.
    QCoro::Task<std::optional<ImageCompressionResult>> compressImage(QByteArray bytes, int maxEdge,
                                                                     int quality,
                                                                     ThumbnailOptions thumbnail = {}) const;
    // A JPEG of at most 384 px on its longer edge at quality 72; none for unreadable bytes.
    QCoro::Task<std::optional<QByteArray>> generateThumbnail(QByteArray bytes) const;

    // The width and height of the first frame as the image reader sees it (upright); none for
    // unreadable bytes. On the calling thread.
    static std::optional<ImagePixelSize> getImageDimensions(const QByteArray& bytes);
    // "image/jpeg", "image/png", "image/gif", "image/webp" or "image/bmp" by the first bytes
    // (at least 4 are needed; WebP needs 12); none otherwise.
    static std::optional<QString> getMimeTypeFromBytes(QByteArrayView bytes);
    // Present and beginning with "image/".
    static bool isImageMimeType(const std::optional<QString>& mimeType);
};

}  // namespace sk
