#pragma once

#include "borvstore/borv.h"
#include "data/models/attachment_blob_model.h"
#include "data/repositories/attachment_blob_repository.h"

#include <memory>

namespace sk {

// Blobs in the box "attachmentBlobs", keyed by their hash. Writes no log lines: caught errors are
// answered with `storageError` only.
class BorvAttachmentBlobRepository final : public AttachmentBlobRepository {
public:
    static constexpr const char* kBoxName = "attachmentBlobs";

    // Opens the box; throws StoreFailure when it cannot.
    static std::unique_ptr<BorvAttachmentBlobRepository> open(borv::BorvImpl& store);

    Result<AttachmentBlob, RepositoryError> create(const AttachmentBlob& blob) override;
    Result<AttachmentBlob, RepositoryError> getBySha256(const QString& sha256) override;
    bool exists(const QString& sha256) override;
    Result<Unit, RepositoryError> deleteBySha256(const QString& sha256) override;
    Result<Unit, RepositoryError> deleteAllBySha256(const QStringList& sha256s) override;
    Result<std::map<QString, std::int64_t>, RepositoryError> countByThumbnailSha256s() override;
    WatchStream<std::vector<AttachmentBlob>> watchAll() override;

private:
    explicit BorvAttachmentBlobRepository(std::shared_ptr<borv::Box<AttachmentBlobModel>> box);

    std::shared_ptr<borv::Box<AttachmentBlobModel>> box_;
};

}  // namespace sk
