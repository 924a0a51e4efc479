/*
 * Turns picture bytes into smaller JPEGs on background workers, and answers quick questions about
 * picture bytes on the caller's thread. compressImage runs one worker for the picture and, if
 * asked, a second that shrinks the first one's output, while generateThumbnail runs a single
 * worker straight on its input. Both suspend until the worker ends and give nothing when it yields
 * nothing. The MIME checks look only at leading bytes or at the type's text, so a match does not
 * prove that the picture decodes.
 */
#include "application/images/image_compression_service.h"

#include "application/images/background_work.h"

namespace sk {

QCoro::Task<std::optional<ImageCompressionResult>> ImageCompressionService::compressImage(
    QByteArray bytes, int maxEdge, int quality, ThumbnailOptions thumbnail) const {
    // Each worker's task is made before it is awaited: lambdas inside a co_await expression are
    // mishandled by some compilers.
    auto compressing = runInBackground<EncodedJpeg>("Image compression failed", [bytes, maxEdge, quality] {
        return encodeFittedJpeg(bytes, maxEdge, quality);
    });
    const std::optional<EncodedJpeg> compressed = co_await compressing;
    if (!compressed) co_return std::nullopt;
    ImageCompressionResult result{compressed->bytes, std::nullopt};
    if (thumbnail.generate) {
        // Has to start after the first worker has finished, because its input is that worker's
        // JPEG.
        auto shrinking =
            runInBackground<EncodedJpeg>("Image compression failed", [jpeg = compressed->bytes, thumbnail] {
                return encodeFittedJpeg(jpeg, thumbnail.maxEdge, thumbnail.quality);
            });
        const std::optional<EncodedJpeg> small = co_await shrinking;
        // A missing thumbnail does not fail the call: the compressed picture is still returned.
        if (small) result.thumbnailBytes = small->bytes;
    }
    co_return result;
}

QCoro::Task<std::optional<QByteArray>> ImageCompressionService::generateThumbnail(QByteArray bytes) const {
    auto shrinking = runInBackground<EncodedJpeg>("Thumbnail generation failed",
                                                  [bytes] { return encodeFittedJpeg(bytes, 384, 72); });
    const std::optional<EncodedJpeg> small = co_await shrinking;
    if (!small) co_return std::nullopt;
    co_return small->bytes;
}

std::optional<ImagePixelSize> ImageCompressionService::getImageDimensions(const QByteArray& bytes) {
    return decodeUprightSize(bytes);
}

std::optional<QString> ImageCompressionService::getMimeTypeFromBytes(QByteArrayView bytes) {
    if (bytes.size() < 4) return std::nullopt;
    // Checks the length before slicing, so a 10-byte text starting with "RIFF" fails the test at 8
    // (8 + 4 > 10) instead of being read past its end.
    const auto startsWith = [&bytes](qsizetype at, QByteArrayView prefix) {
        return bytes.size() >= at + prefix.size() && bytes.sliced(at, prefix.size()) == prefix;
    };
    if (startsWith(0, "\xFF\xD8\xFF")) return QStringLiteral("image/jpeg");
    if (startsWith(0, "\x89PNG")) return QStringLiteral("image/png");
    if (startsWith(0, "GIF")) return QStringLiteral("image/gif");
    if (startsWith(0, "RIFF") && startsWith(8, "WEBP")) return QStringLiteral("image/webp");
    if (startsWith(0, "BM")) return QStringLiteral("image/bmp");
    return std::nullopt;
}

bool ImageCompressionService::isImageMimeType(const std::optional<QString>& mimeType) {
    return mimeType && mimeType->startsWith(QStringLiteral("image/"));
}

}  // namespace sk
