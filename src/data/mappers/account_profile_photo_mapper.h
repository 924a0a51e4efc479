#pragma once

#include "data/models/account_profile_photo_model.h"
#include "domain/entities/app_state/account_profile_photo.h"

#include <memory>

namespace sk {

struct AccountProfilePhotoEntityMapper {
    static std::shared_ptr<AccountProfilePhotoModel> toModel(const AccountProfilePhoto& photo);
};

struct AccountProfilePhotoModelMapper {
    // A source other than exactly "custom" or "online" reads as none.
    static AccountProfilePhoto toEntity(const AccountProfilePhotoModel& model);
};

}  // namespace sk
