#pragma once

#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/app_state/account_profile_photo.h"

#include <optional>

namespace sk {

// The one profile photo choice of this device. Errors answer `unknown`.
class AccountProfilePhotoRepository {
public:
    virtual ~AccountProfilePhotoRepository() = default;

    // None when no choice is stored.
    virtual Result<std::optional<AccountProfilePhoto>, RepositoryError> get() = 0;
    // Replaces any choice; stamps nothing and does not check the hashes against the source.
    virtual Result<AccountProfilePhoto, RepositoryError> update(const AccountProfilePhoto& photo) = 0;
    virtual Result<Unit, RepositoryError> clear() = 0;
    virtual WatchStream<std::optional<AccountProfilePhoto>> watch() = 0;
};

}  // namespace sk
