#pragma once

#include "application/attachments/attachment_service.h"
#include "application/images/attachment_processing_service.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace sk {

// Why an avatar could not be stored: the bytes are no usable picture, or too large once
// prepared, or the attachment store (or one of the two services) is missing or failed.
enum class StudentAvatarError { invalidImage, tooLarge, storageError };

// The avatar pictures of students, kept as blobs of the attachment store. A stored avatar is a
// JPEG within the given profile's budget, named by its SHA-256. A blob that an avatar no longer
// needs goes only through the attachment store's deleteStoredBlob, whose one reference check keeps
// it while anything still shows it: another student, an attachment, a home image, the profile
// photo. Main thread only. The services must outlive this object; either may be absent.
class StudentAvatars {
public:
    StudentAvatars(AttachmentService* attachments, const AttachmentProcessingService* processing)
        : attachments_(attachments), processing_(processing) {}

    // Prepares and stores the picture and answers its SHA-256. A new blob queues its own upsert.
    QCoro::Task<Result<QString, StudentAvatarError>> store(QByteArray bytes, AttachmentImageProfile profile) const;

    // Deletes the blob when nothing names it any more; failures and refusals are passed over
    // (the blob then stays). Nothing for an absent or empty hash or without an attachment store.
    void releaseIfUnreferenced(const std::optional<QString>& sha256) const;
    // releaseIfUnreferenced of the old hash when it differs from the new one.
    void releaseReplaced(const std::optional<QString>& newSha256, const std::optional<QString>& oldSha256) const;

private:
    AttachmentService* attachments_;
    const AttachmentProcessingService* processing_;
};

}  // namespace sk
