/*
 * Adapts the single-record box helper to the repository interface: reads, updates, clearing and
 * watching all forward to one SingletonBox, so results and errors pass through just as the helper
 * answers them. An object can only be made through open, which has the box ready before any call.
 */
#pragma once

#include "borvstore/borv.h"
#include "data/common/singleton_box.h"
#include "data/models/account_profile_photo_model.h"
#include "data/repositories/account_profile_photo_repository.h"

#include <memory>

namespace sk {

// The choice in the box "account_profile_photo" under "singleton". Logs nothing.
class BorvAccountProfilePhotoRepository final : public AccountProfilePhotoRepository {
public:
    // Names the box in the store: under another name, a choice already stored would not be found.
    static constexpr const char* kBoxName = "account_profile_photo";

    // Throws StoreFailure when the box cannot open.
    static std::unique_ptr<BorvAccountProfilePhotoRepository> open(borv::BorvImpl& store);

    Result<std::optional<AccountProfilePhoto>, RepositoryError> get() override { return photo_.get(); }
    Result<AccountProfilePhoto, RepositoryError> update(const AccountProfilePhoto& photo) override {
        return photo_.update(photo);
    }
    Result<Unit, RepositoryError> clear() override { return photo_.clear(); }
    WatchStream<std::optional<AccountProfilePhoto>> watch() override { return photo_.watch(); }

private:
    explicit BorvAccountProfilePhotoRepository(std::shared_ptr<borv::Box<AccountProfilePhotoModel>> box);

    SingletonBox<AccountProfilePhotoModel, AccountProfilePhoto> photo_;
};

}  // namespace sk
