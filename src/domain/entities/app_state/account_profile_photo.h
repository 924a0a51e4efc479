#pragma once

#include "core/time/timestamp.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace sk {

// Where the shown profile photo comes from. Stored by value name.
enum class AccountProfilePhotoSource { none, custom, online };

// "none", "custom" or "online".
QString accountProfilePhotoSourceStorageValue(AccountProfilePhotoSource source);
// "custom" and "online" exactly; anything else, a missing value or another letter case
// included, reads as `none`.
AccountProfilePhotoSource accountProfilePhotoSourceFromStorageValue(const std::optional<QString>& value);
// "AccountProfilePhotoSource." followed by the value name.
QString toText(AccountProfilePhotoSource source);

// The changes copyWith makes: a given hash replaces the current one, a clear flag unsets it
// and wins over a hash given with it.
struct AccountProfilePhotoChange {
    std::optional<QString> customImageSha256;
    std::optional<QString> selectedImageSha256;
    bool clearCustomImageSha256 = false;
    bool clearSelectedImageSha256 = false;
};

// The teacher's profile photo choice. The custom image (the photo added in the program) is
// kept while another source is selected; the selected image is the one shown.
struct AccountProfilePhoto {
    std::optional<QString> customImageSha256;
    std::optional<QString> selectedImageSha256;
    AccountProfilePhotoSource source = AccountProfilePhotoSource::none;
    Timestamp createdAt;
    Timestamp updatedAt;

    bool hasSelectedImage() const { return selectedImageSha256 && !selectedImageSha256->isEmpty(); }

    // The attachment hashes this record keeps alive: the custom hash when set and not empty,
    // then the selected one when shown; a hash present in both is listed once.
    QStringList referencedBlobSha256s() const;

    // The photo with the change applied. The source turns to `none` when no selected hash
    // remains and otherwise stays; the times are kept.
    AccountProfilePhoto copyWith(const AccountProfilePhotoChange& change) const;

    bool operator==(const AccountProfilePhoto&) const = default;
};

}  // namespace sk
