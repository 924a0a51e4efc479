/*
 * Reads picture bytes from the attachment store through three functions that build on each other.
 * The avatar read looks up the blob's record for a thumbnail hash, the thumbnail read tries that
 * hash, and the plain read fetches the full blob when no thumbnail serves. Each failure along the
 * way moves on to the next source, and only a failed blob read ends in none.
 */
#include "state/providers/picture_bytes.h"

namespace sk {

std::optional<QByteArray> storedPictureBytes(const AttachmentService& attachments, const QString& sha256) {
    if (sha256.isEmpty()) return std::nullopt;
    auto bytes = attachments.readBlobBytes(sha256);
    if (bytes.isFailure()) return std::nullopt;
    // A blob that reads successfully but has no bytes comes back as an empty array, not as none.
    return std::move(bytes.value());
}

std::optional<QByteArray> thumbnailFirstPictureBytes(const AttachmentService& attachments, const QString& sha256,
                                                     const std::optional<QString>& thumbnailSha256) {
    if (sha256.isEmpty()) return std::nullopt;
    if (thumbnailSha256 && !thumbnailSha256->isEmpty()) {
        auto thumbnail = attachments.readThumbnailBytes(*thumbnailSha256);
        // A thumbnail that reads as empty is passed over like one that fails, so the full picture
        // is tried instead.
        if (thumbnail.isSuccess() && !thumbnail.value().isEmpty()) return std::move(thumbnail.value());
    }
    return storedPictureBytes(attachments, sha256);
}

std::optional<QByteArray> avatarPictureBytes(const AttachmentService& attachments, AttachmentBlobRepository& blobs,
                                             const QString& sha256) {
    if (sha256.isEmpty()) return std::nullopt;
    const auto blob = blobs.getBySha256(sha256);
    // A failed record lookup only costs the thumbnail: the blob itself is still read by its hash.
    return thumbnailFirstPictureBytes(attachments, sha256,
                                      blob.isSuccess() ? blob.value().thumbnailSha256 : std::nullopt);
}

}  // namespace sk
