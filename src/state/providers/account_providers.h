#pragma once

#include "application/account/auth_account.h"
#include "state/providers/kit/stream_provider.h"

namespace sk {

// The signed-in account as every signed-in feature watches it: the current account first, then
// one value per change of the backend's sign-in state (AccountService::watchAccount).
extern const StreamProvider<AuthAccount> authAccountProvider;

}  // namespace sk
