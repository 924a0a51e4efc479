/*
 * Copies a profile photo field by field between its entity and its stored model; only the source
 * changes form, being kept in the model as its storage value.
 */
#include "data/mappers/account_profile_photo_mapper.h"

namespace sk {

std::shared_ptr<AccountProfilePhotoModel> AccountProfilePhotoEntityMapper::toModel(
    const AccountProfilePhoto& photo) {
    auto model = std::make_shared<AccountProfilePhotoModel>();
    model->customImageSha256 = photo.customImageSha256;
    model->selectedImageSha256 = photo.selectedImageSha256;
    model->source = accountProfilePhotoSourceStorageValue(photo.source);
    model->createdAt = photo.createdAt;
    model->updatedAt = photo.updatedAt;
    return model;
}

AccountProfilePhoto AccountProfilePhotoModelMapper::toEntity(const AccountProfilePhotoModel& model) {
    AccountProfilePhoto photo;
    photo.customImageSha256 = model.customImageSha256;
    photo.selectedImageSha256 = model.selectedImageSha256;
    // Unrecognized text becomes none here, so mapping the entity back with toModel writes the
    // storage value of none and the old text is lost.
    photo.source = accountProfilePhotoSourceFromStorageValue(model.source);
    photo.createdAt = model.createdAt;
    photo.updatedAt = model.updatedAt;
    return photo;
}

}  // namespace sk
