/*
 * Keeps attachment blob records in a box, one per content hash. A hash is checked for its form
 * before it becomes a box key, so create refuses a malformed one as invalid, while lookups and
 * deletes treat it as absent. The calls that answer a Result run inside guardRepository, which
 * catches what requireOk throws when the store fails; exists and watchAll run without that guard.
 * The thumbnail count and the watch both read the whole box through readAll.
 */
#include "data/repositories/borv_attachment_blob_repository.h"

#include "data/common/box_change_source.h"
#include "data/common/box_key.h"
#include "data/common/readable_records.h"
#include "data/common/repository_guard.h"
#include "data/common/store_failure.h"
#include "data/mappers/attachment_blob_mapper.h"
#include "domain/common/digest.h"

#include <algorithm>

namespace sk {

namespace {

RepositoryOperation blobOperation(const char* name) {
    return RepositoryOperation{QStringLiteral("BorvAttachmentBlobRepository"), QString::fromLatin1(name),
                               /*logsCaughtErrors=*/false};
}

// Newest first. Records under a key that is no hash are left out: such a key names no file.
std::vector<AttachmentBlob> readAll(const borv::Box<AttachmentBlobModel>& box) {
    // The check looks at the record's own sha256 field, and the operation is named "getAll"
    // whichever caller reads.
    std::vector<AttachmentBlob> blobs = readableRecords(
        box, blobOperation("getAll"), [](const AttachmentBlobModel& stored) { return isSha256Hex(stored.sha256); },
        &AttachmentBlobModelMapper::toEntity);
    // Stable, so blobs with equal times keep the order they were read in: times 5, 9, 5 become 9,
    // 5, 5.
    std::stable_sort(blobs.begin(), blobs.end(), [](const AttachmentBlob& a, const AttachmentBlob& b) {
        return a.createdAt > b.createdAt;
    });
    return blobs;
}

}  // namespace

std::unique_ptr<BorvAttachmentBlobRepository> BorvAttachmentBlobRepository::open(borv::BorvImpl& store) {
    auto box = requireOk(store.openBox<AttachmentBlobModel>(kBoxName));
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<BorvAttachmentBlobRepository>(new BorvAttachmentBlobRepository(std::move(box)));
}

BorvAttachmentBlobRepository::BorvAttachmentBlobRepository(
    std::shared_ptr<borv::Box<AttachmentBlobModel>> box)
    : box_(std::move(box)) {}

Result<AttachmentBlob, RepositoryError> BorvAttachmentBlobRepository::create(const AttachmentBlob& blob) {
    return guardRepository<AttachmentBlob>(
        blobOperation("create"), [&]() -> Result<AttachmentBlob, RepositoryError> {
            if (!isSha256Hex(blob.sha256))
                return Failure(keyedError(RepositoryError::validationError, blob.sha256, "sha256"));
            // An existing record is never overwritten; a second create with the same hash fails.
            if (box_->containsKey(boxKey(blob.sha256)))
                return Failure(keyedError(RepositoryError::alreadyExists, blob.sha256, "sha256"));
            requireOk(box_->put(boxKey(blob.sha256), AttachmentBlobEntityMapper::toModel(blob)));
            return Success(blob);
        });
}

Result<AttachmentBlob, RepositoryError> BorvAttachmentBlobRepository::getBySha256(const QString& sha256) {
    return guardRepository<AttachmentBlob>(
        blobOperation("getBySha256"), [&]() -> Result<AttachmentBlob, RepositoryError> {
            // A malformed hash skips the box and ends in the same notFound as a missing record.
            const auto stored = isSha256Hex(sha256) ? box_->read(boxKey(sha256)) : nullptr;
            if (!stored) return Failure(keyedError(RepositoryError::notFound, sha256, "sha256"));
            return Success(AttachmentBlobModelMapper::toEntity(*stored));
        });
}

bool BorvAttachmentBlobRepository::exists(const QString& sha256) {
    return isSha256Hex(sha256) && box_->containsKey(boxKey(sha256));
}

Result<Unit, RepositoryError> BorvAttachmentBlobRepository::deleteBySha256(const QString& sha256) {
    return guardRepository<Unit>(blobOperation("delete"), [&]() -> Result<Unit, RepositoryError> {
        // Checked first, so that deleting an absent blob answers notFound instead of success.
        if (!isSha256Hex(sha256) || !box_->containsKey(boxKey(sha256)))
            return Failure(keyedError(RepositoryError::notFound, sha256, "sha256"));
        requireOk(box_->deleteKey(boxKey(sha256)));
        return Success(Unit{});
    });
}

Result<Unit, RepositoryError> BorvAttachmentBlobRepository::deleteAllBySha256(const QStringList& sha256s) {
    return guardRepository<Unit>(blobOperation("deleteAll"), [&] {
        std::vector<borv::Key> keys;
        for (const QString& sha256 : sha256s) {
            // Unlike the single delete, malformed and unknown hashes are passed over without an
            // error; if none remain, nothing is written.
            if (isSha256Hex(sha256) && box_->containsKey(boxKey(sha256))) keys.push_back(boxKey(sha256));
        }
        if (!keys.empty()) requireOk(box_->deleteAll(keys));
        return Unit{};
    });
}

Result<std::map<QString, std::int64_t>, RepositoryError> BorvAttachmentBlobRepository::countByThumbnailSha256s() {
    return guardRepository<std::map<QString, std::int64_t>>(blobOperation("countByThumbnailSha256s"), [&] {
        std::map<QString, std::int64_t> namers;
        // Blobs without a thumbnail add nothing, and a hash that no blob names is missing from the
        // map, not 0: thumbnails A, A and none give {A: 2}.
        for (const AttachmentBlob& blob : readAll(*box_))
            if (blob.thumbnailSha256) ++namers[*blob.thumbnailSha256];
        return namers;
    });
}

WatchStream<std::vector<AttachmentBlob>> BorvAttachmentBlobRepository::watchAll() {
    // The reader holds the box itself and not the repository, so it can still run after the
    // repository is gone.
    return WatchStream<std::vector<AttachmentBlob>>(boxChanges(box_), [box = box_] { return readAll(*box); });
}

}  // namespace sk
