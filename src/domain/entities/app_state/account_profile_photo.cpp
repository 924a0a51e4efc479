/*
 * Converts the photo source to and from its stored name, lists the image hashes a photo record
 * refers to, and applies changes to a copy of the record. The stored names are the contract
 * between the two conversions: a name written by one must be recognised by the other, or the
 * source reads back as none.
 */
#include "domain/entities/app_state/account_profile_photo.h"

namespace sk {
namespace {

// Three outcomes for one field: the clear flag is tested first and so beats a given hash, and with
// neither the current hash stays.
std::optional<QString> changed(const std::optional<QString>& current, const std::optional<QString>& given,
                               bool clear) {
    if (clear) return std::nullopt;
    return given ? given : current;
}

}  // namespace

QString accountProfilePhotoSourceStorageValue(AccountProfilePhotoSource source) {
    switch (source) {
        case AccountProfilePhotoSource::none:
            return QStringLiteral("none");
        case AccountProfilePhotoSource::custom:
            return QStringLiteral("custom");
        case AccountProfilePhotoSource::online:
            return QStringLiteral("online");
    }
    // Reached only by a value outside the enumeration, for instance one made by a cast.
    return QStringLiteral("none");
}

AccountProfilePhotoSource accountProfilePhotoSourceFromStorageValue(const std::optional<QString>& value) {
    // A missing value compares unequal to both names and falls through to none.
    if (value == QStringLiteral("custom")) return AccountProfilePhotoSource::custom;
    if (value == QStringLiteral("online")) return AccountProfilePhotoSource::online;
    return AccountProfilePhotoSource::none;
}

QString toText(AccountProfilePhotoSource source) {
    return QStringLiteral("AccountProfilePhotoSource.") + accountProfilePhotoSourceStorageValue(source);
}

QStringList AccountProfilePhoto::referencedBlobSha256s() const {
    QStringList hashes;
    if (customImageSha256 && !customImageSha256->isEmpty()) hashes.push_back(*customImageSha256);
    if (hasSelectedImage() && !hashes.contains(*selectedImageSha256)) hashes.push_back(*selectedImageSha256);
    return hashes;
}

AccountProfilePhoto AccountProfilePhoto::copyWith(const AccountProfilePhotoChange& change) const {
    AccountProfilePhoto next = *this;
    next.selectedImageSha256 =
        changed(selectedImageSha256, change.selectedImageSha256, change.clearSelectedImageSha256);
    next.customImageSha256 =
        changed(customImageSha256, change.customImageSha256, change.clearCustomImageSha256);
    // Tests the hash after the change, so clearing the selected image also resets the source,
    // while clearing only the custom image leaves it alone.
    if (!next.selectedImageSha256) next.source = AccountProfilePhotoSource::none;
    return next;
}

}  // namespace sk
