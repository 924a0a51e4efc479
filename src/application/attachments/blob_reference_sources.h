#pragma once

#include "application/attachments/blob_reference_check.h"
#include "data/repositories/account_profile_photo_repository.h"
#include "data/repositories/school_logo_repository.h"
#include "data/repositories/settings_document_repository.h"
#include "data/repositories/student_repository.h"

namespace sk {

// The sources of BlobReferenceCheck that the stored data answers directly. Each repository must
// outlive the check it is added to. The custom wallpaper's source is added where its setting is
// kept.

// Live students whose avatar is the hash.
BlobReferenceCheck::Source studentAvatarReferences(StudentRepository& students);
// Images of the home dashboard (their own hash; thumbnails are files of their blob).
BlobReferenceCheck::Source homeDashboardImageReferences(HomeDashboardRepository& dashboard);
// The custom or the selected profile photo.
BlobReferenceCheck::Source accountProfilePhotoReferences(AccountProfilePhotoRepository& photo);
BlobReferenceCheck::Source schoolLogoReferences(SchoolLogoRepository& logo);

// Adds the four above, named "student avatars", "home dashboard images", "profile photo" and
// "school logo".
void addStoredBlobReferences(BlobReferenceCheck& check, StudentRepository& students,
                             HomeDashboardRepository& dashboard, AccountProfilePhotoRepository& photo,
                             SchoolLogoRepository& logo);

}  // namespace sk
