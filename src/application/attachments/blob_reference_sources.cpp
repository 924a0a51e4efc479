/*
 * Builds the callbacks that tell whether a student, a home image, the profile photo or the school
 * logo names a hash. Each one keeps a reference to its repository and reads it again on every
 * call, so a change is seen by the next check. A repository failure passes through map unchanged,
 * and findReference then counts it as a reference.
 */
#include "application/attachments/blob_reference_sources.h"

#include <algorithm>

namespace sk {

BlobReferenceCheck::Source studentAvatarReferences(StudentRepository& students) {
    return [&students](const QString& sha256) {
        return students.countByAvatarImageSha256(sha256).map([](std::int64_t count) { return count > 0; });
    };
}

BlobReferenceCheck::Source homeDashboardImageReferences(HomeDashboardRepository& dashboard) {
    return [&dashboard](const QString& sha256) {
        return dashboard.get().map([&sha256](const HomeDashboardState& state) {
            // An empty image list gives false, so a dashboard without images keeps no blob.
            return std::any_of(state.images.begin(), state.images.end(),
                               [&sha256](const HomeDashboardImage& image) { return image.sha256 == sha256; });
        });
    };
}

BlobReferenceCheck::Source accountProfilePhotoReferences(AccountProfilePhotoRepository& photo) {
    return [&photo](const QString& sha256) {
        return photo.get().map([&sha256](const std::optional<AccountProfilePhoto>& stored) {
            // With no photo stored, the left side is false and the pointer is never followed.
            return stored && stored->referencedBlobSha256s().contains(sha256);
        });
    };
}

BlobReferenceCheck::Source schoolLogoReferences(SchoolLogoRepository& logo) {
    return [&logo](const QString& sha256) {
        return logo.get().map([&sha256](const std::optional<SchoolLogo>& stored) {
            return stored && stored->referencedBlobSha256s().contains(sha256);
        });
    };
}

void addStoredBlobReferences(BlobReferenceCheck& check, StudentRepository& students,
                             HomeDashboardRepository& dashboard, AccountProfilePhotoRepository& photo,
                             SchoolLogoRepository& logo) {
    // The order decides which name is reported: a hash used by both an avatar and the logo answers
    // "student avatars".
    check.addSource(QStringLiteral("student avatars"), studentAvatarReferences(students));
    check.addSource(QStringLiteral("home dashboard images"), homeDashboardImageReferences(dashboard));
    check.addSource(QStringLiteral("profile photo"), accountProfilePhotoReferences(photo));
    check.addSource(QStringLiteral("school logo"), schoolLogoReferences(logo));
}

}  // namespace sk
