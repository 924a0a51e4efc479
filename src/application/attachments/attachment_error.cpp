/*
 * Gives each attachment error its text form and builds the storage failure, logging the cause
 * first because the returned value carries no detail of its own.
 */
#include "application/attachments/attachment_error.h"

#include "core/logging/log.h"

namespace sk {

QString toText(AttachmentError error) {
    switch (error) {
        case AttachmentError::notFound:
            return QStringLiteral("AttachmentError.notFound");
        case AttachmentError::blobNotFound:
            return QStringLiteral("AttachmentError.blobNotFound");
        case AttachmentError::storageError:
            return QStringLiteral("AttachmentError.storageError");
        case AttachmentError::stillReferenced:
            return QStringLiteral("AttachmentError.stillReferenced");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer, which
    // then reads as a storage error.
    return QStringLiteral("AttachmentError.storageError");
}

Failure<AttachmentError> attachmentStorageError(const QString& operation, const QString& detail) {
    log(operation + " failed", QStringLiteral("AttachmentService"), LogLevel::warning, detail);
    return Failure(AttachmentError::storageError);
}

}  // namespace sk
