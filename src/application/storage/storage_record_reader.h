#pragma once

#include "domain/common/repository_error.h"
#include "domain/common/result.h"

#include <QString>

#include <optional>

namespace sk {

// The two images of the account profile photo record.
struct ProfilePhotoSha256s {
    std::optional<QString> customImageSha256;
    std::optional<QString> selectedImageSha256;
    bool operator==(const ProfilePhotoSha256s&) const = default;
};

// The few stored records the storage overview reads to tell the profile's attachment files from
// the records' ones; an implementation reads them through the repositories of those boxes.
//
// Every call reads the store, so it belongs on the main thread like the store itself. A record
// that is not there reads as absent values; a Failure means the store could not be read (a box
// that cannot be opened or is closed).
class StorageRecordReader {
public:
    virtual ~StorageRecordReader() = default;

    // The "singleton" record of the box "account_profile_photo".
    virtual Result<ProfilePhotoSha256s, RepositoryError> profilePhotoSha256s() const = 0;

    // `imageSha256` of the "singleton" record of the box "school_logo".
    virtual Result<std::optional<QString>, RepositoryError> schoolLogoSha256() const = 0;

    // `thumbnailSha256` of the blob record stored under `sha256` in the box "attachmentBlobs".
    virtual Result<std::optional<QString>, RepositoryError> blobThumbnailSha256(
        const QString& sha256) const = 0;
};

}  // namespace sk
