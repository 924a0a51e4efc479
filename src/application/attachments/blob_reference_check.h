#pragma once

#include "data/repositories/attachment_link_repository.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/app_state/image_reference_checker.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace sk {

// Whether anything stored still names a blob of the attachment store. Blobs are shared by hash,
// so a blob may go only when no kind of data names it any more: live attachment links, student
// avatars, home dashboard images, the profile photo, the school logo, the custom wallpaper. Each
// kind is a source; the live links are always one, and the services that own the other kinds
// add theirs when the program starts (see blob_reference_sources.h for those the data layer can
// answer). Every place that deletes a blob asks this one check first: AttachmentService does so
// in deleteStoredBlob, which every blob deletion goes through. Main thread only.
class BlobReferenceCheck final : public ImageReferenceChecker {
public:
    // Whether one kind of data names the hash; a failure when it cannot tell.
    using Source = std::function<Result<bool, RepositoryError>(const QString& sha256)>;

    // The repository must outlive the check.
    explicit BlobReferenceCheck(AttachmentLinkRepository& links);

    // Adds a kind of data that names blobs; `name` ("student avatars") is what the log says
    // keeps a blob. Sources are asked in the order they were added.
    void addSource(QString name, Source namesBlob);

    // The name of the first source that names the hash or cannot tell (the blob is then kept, to
    // be safe); none when nothing names it.
    std::optional<QString> findReference(const QString& sha256) const;

    bool isImageReferenced(const QString& sha256) const override { return findReference(sha256).has_value(); }

private:
    struct NamedSource {
        QString name;
        Source namesBlob;
    };
    std::vector<NamedSource> sources_;
};

}  // namespace sk
