#pragma once

#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/attachment.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

namespace sk {

// The metadata of stored contents, keyed by their SHA-256. A hash is taken only as 64 lower-case
// hex digits; any other text names no blob. Blobs never change once stored and are deleted for
// good.
class AttachmentBlobRepository {
public:
    virtual ~AttachmentBlobRepository() = default;

    // `alreadyExists` when a blob of that hash is stored (the first one stays as it was);
    // `validationError` when the blob's hash is not of the accepted form.
    virtual Result<AttachmentBlob, RepositoryError> create(const AttachmentBlob& blob) = 0;
    virtual Result<AttachmentBlob, RepositoryError> getBySha256(const QString& sha256) = 0;
    // Not guarded: a closed box throws the store's error.
    virtual bool exists(const QString& sha256) = 0;
    // `notFound` when no blob of that hash is stored.
    virtual Result<Unit, RepositoryError> deleteBySha256(const QString& sha256) = 0;
    // Deletes the blobs of those hashes that are stored, in one write; the others are skipped.
    virtual Result<Unit, RepositoryError> deleteAllBySha256(const QStringList& sha256s) = 0;
    // How many stored blobs name each thumbnail that one names: blobs whose thumbnails are equal
    // bytes share one thumbnail file. Reads every blob.
    virtual Result<std::map<QString, std::int64_t>, RepositoryError> countByThumbnailSha256s() = 0;
    // Every blob, newest `createdAt` first; equal times in no set order.
    virtual WatchStream<std::vector<AttachmentBlob>> watchAll() = 0;
};

}  // namespace sk
