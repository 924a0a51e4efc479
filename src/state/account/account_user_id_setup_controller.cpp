/*
 * Starts a background claim when a value of the signed-in account shows that it still needs a
 * public user id. handleAccountValue filters the values, scheduleAutomaticClaim records the user
 * id and defers the work, and claimHiddenUserId awaits the claim, then asks for the account to be
 * read again or passes on the failure text.
 */
#include "state/account/account_user_id_setup_controller.h"

#include "core/logging/log.h"
#include "data/common/repository_guard.h"

#include <QPointer>
#include <QTimer>

namespace sk {

AccountUserIdSetupController::AccountUserIdSetupController(AccountUserIdSetupParts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {}

void AccountUserIdSetupController::handleAccountValue(const AsyncValue<AuthAccount>& value) {
    if (value.hasData() && value.data().requiresPublicUserId()) scheduleAutomaticClaim(value.data());
}

void AccountUserIdSetupController::scheduleAutomaticClaim(const AuthAccount& account) {
    // A value turned away because a claim is running is not recorded, so a later value can still
    // schedule that user id.
    if (!account.userId || account.userId->isEmpty() || claimInProgress_ || account.userId == lastScheduledUserId_) return;
    lastScheduledUserId_ = account.userId;
    QTimer::singleShot(0, this, [this] { claimHiddenUserId(); });
}

QCoro::Task<void> AccountUserIdSetupController::claimHiddenUserId() {
    if (claimInProgress_) co_return;
    QPointer<AccountUserIdSetupController> self(this);
    setClaimInProgress(true);
    try {
        co_await parts_.claimAutomaticPublicUserId();
        // The controller may be gone after the wait, so parts_ is touched only while self is set.
        if (self && parts_.refreshAccount) parts_.refreshAccount();
    } catch (...) {
        const QString failure = currentExceptionText();
        log(QStringLiteral("Automatic public user id claim failed."), QStringLiteral("AccountUserIdSetupGate"),
            LogLevel::warning, failure);
        if (self && parts_.claimFailed) parts_.claimFailed(failure);
    }
    if (self) setClaimInProgress(false);
}

void AccountUserIdSetupController::setClaimInProgress(bool inProgress) {
    if (inProgress == claimInProgress_) return;
    claimInProgress_ = inProgress;
    Q_EMIT changed();
}

}  // namespace sk
