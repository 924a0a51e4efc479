/*
 * Turns raw picture bytes into a stored blob and gives up blobs that a student has stopped using.
 * Storing awaits the preparation of the picture and then writes it with its thumbnail, and the
 * hash of that blob is all the caller gets back. The same hash is later handed in to release the
 * blob.
 */
#include "application/classes/student_avatars.h"

namespace sk {

QCoro::Task<Result<QString, StudentAvatarError>> StudentAvatars::store(QByteArray bytes,
                                                                       AttachmentImageProfile profile) const {
    if (!attachments_ || !processing_) co_return Failure(StudentAvatarError::storageError);
    const auto prepared = co_await processing_->prepareImage(std::move(bytes), profile);
    if (prepared.isFailure()) {
        const AttachmentProcessingError error = prepared.error();
        const bool tooLarge =
            error == AttachmentProcessingError::imageTooLarge || error == AttachmentProcessingError::pdfTooLarge;
        co_return Failure(tooLarge ? StudentAvatarError::tooLarge : StudentAvatarError::invalidImage);
    }
    const PreparedAttachment& picture = prepared.value();
    const auto stored = attachments_->storeBlob(picture.bytes, picture.mimeType, picture.thumbnailBytes);
    if (stored.isFailure()) co_return Failure(StudentAvatarError::storageError);
    co_return Success(stored.value().sha256);
}

void StudentAvatars::releaseIfUnreferenced(const std::optional<QString>& sha256) const {
    if (!attachments_ || !sha256 || sha256->isEmpty()) return;
    // stillReferenced and failures leave the blob where it is, as they should.
    (void)attachments_->deleteStoredBlob(*sha256);
}

void StudentAvatars::releaseReplaced(const std::optional<QString>& newSha256,
                                     const std::optional<QString>& oldSha256) const {
    // The optionals are compared as a whole: from "a" to absent releases "a", from "a" to "b"
    // releases "a", and from "a" to "a" keeps the blob.
    if (oldSha256 != newSha256) releaseIfUnreferenced(oldSha256);
}

}  // namespace sk
