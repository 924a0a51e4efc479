#pragma once

#include "application/account/auth_account.h"
#include "state/providers/kit/async_value.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace sk {

// What the user-id gate works with, all outliving it.
struct AccountUserIdSetupParts {
    // AccountService::claimAutomaticPublicUserId.
    std::function<QCoro::Task<QString>()> claimAutomaticPublicUserId;
    // Reads the account again, now with its public user id.
    std::function<void()> refreshAccount;
    // A warning for the teacher: the claim's failure as the account service told it, made
    // user-facing, or the fallback sentence when it has no usable text.
    std::function<void(const QString& failureText)> claimFailed;
};

// Claims an automatic public user id, in the background and once per user id while it lives, for
// a signed-in account that has none. A claim starts after the current turn of the event loop
// (never while a screen is being built), at most one at a time; a user id that was scheduled is
// never scheduled again, whether its claim succeeded or failed, also after a sign-out and back.
// Only another user id that needs one gets a new claim. Main thread only.
class AccountUserIdSetupController final : public QObject {
    Q_OBJECT
public:
    explicit AccountUserIdSetupController(AccountUserIdSetupParts parts, QObject* parent = nullptr);

    // Each value of the signed-in account (also the current one when the gate is made).
    void handleAccountValue(const AsyncValue<AuthAccount>& value);

    bool claimInProgress() const { return claimInProgress_; }
    std::optional<QString> lastScheduledUserId() const { return lastScheduledUserId_; }

signals:
    void changed();

private:
    void scheduleAutomaticClaim(const AuthAccount& account);
    QCoro::Task<void> claimHiddenUserId();
    void setClaimInProgress(bool inProgress);

    AccountUserIdSetupParts parts_;
    bool claimInProgress_ = false;
    std::optional<QString> lastScheduledUserId_;
};

}  // namespace sk
