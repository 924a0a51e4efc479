#pragma once

#include "application/storage/storage_record_reader.h"
#include "data/repositories/account_profile_photo_repository.h"
#include "data/repositories/attachment_blob_repository.h"
#include "data/repositories/school_logo_repository.h"

namespace sk {

// The records the storage overview reads, through the repositories of their boxes. A profile
// photo, school logo or blob record that is not stored reads as absent values; a repository that
// fails is the failure. Main thread only; the repositories must outlive the reader.
class RepositoryStorageRecordReader final : public StorageRecordReader {
public:
    RepositoryStorageRecordReader(AccountProfilePhotoRepository& photo, SchoolLogoRepository& logo,
                                  AttachmentBlobRepository& blobs)
        : photo_(photo), logo_(logo), blobs_(blobs) {}

    Result<ProfilePhotoSha256s, RepositoryError> profilePhotoSha256s() const override;
    Result<std::optional<QString>, RepositoryError> schoolLogoSha256() const override;
    Result<std::optional<QString>, RepositoryError> blobThumbnailSha256(const QString& sha256) const override;

private:
    AccountProfilePhotoRepository& photo_;
    SchoolLogoRepository& logo_;
    AttachmentBlobRepository& blobs_;
};

}  // namespace sk
