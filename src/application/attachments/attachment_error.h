#pragma once

#include "domain/common/result.h"

#include <QString>

namespace sk {

// Why an operation of the attachment store failed.
enum class AttachmentError {
    notFound,         // no such link, blob record or file
    blobNotFound,     // a link was asked for a hash that has no blob record
    storageError,     // anything else: the store, a file, the outbox, a malformed hash
    stillReferenced,  // the blob was not deleted: something still names it
};

// "AttachmentError." followed by the value's name.
QString toText(AttachmentError error);

// `storageError`, after the warning "<operation> failed" with the detail under "AttachmentService".
Failure<AttachmentError> attachmentStorageError(const QString& operation, const QString& detail);
template <HasTextForm E>
Failure<AttachmentError> attachmentStorageError(const QString& operation, const E& cause) {
    return attachmentStorageError(operation, toText(cause));
}

}  // namespace sk
