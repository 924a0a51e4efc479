#pragma once

#include "application/account/auth_account.h"
#include "state/providers/kit/async_value.h"

#include <QString>

#include <optional>

namespace sk {

// What one value of the signed-in account says of its user: a loading or failed value says
// nothing (it is no sign-out: a token refresh that fails once must not look like one); a loaded
// account says who is signed in, none for the signed-out account.
struct AccountValueUser {
    bool settled = false;
    std::optional<QString> userId;  // trimmed and not empty; only when settled

    static AccountValueUser of(const AsyncValue<AuthAccount>& value);
    bool operator==(const AccountValueUser&) const = default;
};

// What the session gate does with one change of the signed-in account.
enum class AccountChangeAction {
    ignore,          // a loading or failed value: nothing changes
    signedOut,       // nobody is signed in: the last bootstrapped id is forgotten
    sameUser,        // the user already handled arrives again
    explicitSignIn,  // someone signed in on this device: the whole sign-in flow
    backfill,        // a saved session at start, or another user: the profile photo only
};
QString accountChangeActionName(AccountChangeAction action);

// The decision of one change. `previousUserId` is the user of the last settled value (none for
// the signed-out account or before any); `firstCall` is true for the first settled value the gate
// hears of; `lastBootstrappedUserId` is the user the gate last started work for. Pure.
AccountChangeAction decideAccountChange(const std::optional<QString>& previousUserId, const AccountValueUser& next,
                                        bool firstCall, const std::optional<QString>& lastBootstrappedUserId);

}  // namespace sk
