/*
 * Opens the typed box and hands it to the shared single-record helper, together with the two
 * mapper functions that translate between model and entity.
 */
#include "data/repositories/borv_account_profile_photo_repository.h"

#include "data/mappers/account_profile_photo_mapper.h"

namespace sk {

std::unique_ptr<BorvAccountProfilePhotoRepository> BorvAccountProfilePhotoRepository::open(
    borv::BorvImpl& store) {
    // Plain new, because the constructor is private and std::make_unique cannot reach it.
    return std::unique_ptr<BorvAccountProfilePhotoRepository>(
        new BorvAccountProfilePhotoRepository(requireOk(store.openBox<AccountProfilePhotoModel>(kBoxName))));
}

BorvAccountProfilePhotoRepository::BorvAccountProfilePhotoRepository(
    std::shared_ptr<borv::Box<AccountProfilePhotoModel>> box)
    : photo_(std::move(box), QStringLiteral("BorvAccountProfilePhotoRepository"),
             AccountProfilePhotoEntityMapper::toModel, AccountProfilePhotoModelMapper::toEntity) {}

}  // namespace sk
