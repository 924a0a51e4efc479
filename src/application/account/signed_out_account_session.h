#pragma once

#include "application/account/account_session.h"

namespace sk {

// The session while the program has no hosted account service: nobody is signed in, so what is
// keyed by user goes under the signed-out key.
class SignedOutAccountSession final : public AccountSession {
public:
    std::optional<QString> currentUserId() const override { return std::nullopt; }
};

}  // namespace sk
