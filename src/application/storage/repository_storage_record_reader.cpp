/*
 * Narrows whole repository records to the hashes the storage overview needs. The photo and logo
 * lookups map a stored optional, so a failure passes through their map unchanged.
 */
#include "application/storage/repository_storage_record_reader.h"

namespace sk {

Result<ProfilePhotoSha256s, RepositoryError> RepositoryStorageRecordReader::profilePhotoSha256s() const {
    return photo_.get().map([](const std::optional<AccountProfilePhoto>& stored) {
        if (!stored) return ProfilePhotoSha256s{};
        return ProfilePhotoSha256s{stored->customImageSha256, stored->selectedImageSha256};
    });
}

Result<std::optional<QString>, RepositoryError> RepositoryStorageRecordReader::schoolLogoSha256() const {
    return logo_.get().map([](const std::optional<SchoolLogo>& stored) {
        return stored ? stored->imageSha256 : std::optional<QString>();
    });
}

Result<std::optional<QString>, RepositoryError> RepositoryStorageRecordReader::blobThumbnailSha256(
    const QString& sha256) const {
    const auto blob = blobs_.getBySha256(sha256);
    if (blob.isFailure()) {
        // Here a missing record arrives as an error, not as an empty optional. Passed on as a
        // failure, one hash without a blob record would make expandWithThumbnailSha256s drop every
        // thumbnail.
        if (blob.error() == RepositoryError::notFound) return Success(std::optional<QString>());
        return Failure(blob.error());
    }
    return Success(blob.value().thumbnailSha256);
}

}  // namespace sk
