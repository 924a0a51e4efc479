/*
 * Owns the controller handed to watch(), where a second call destroys the earlier one, and words
 * the warning for a failed claim.
 */
#include "ui/root/account_user_id_setup_gate.h"

#include "application/errors/user_facing_error.h"
#include "ui/root/account_gate_texts.h"

namespace sk {

AccountUserIdSetupGate::AccountUserIdSetupGate(QWidget* parent)
    : PassThroughHost(QStringLiteral("AccountUserIdSetupGate"), parent) {}

AccountUserIdSetupGate::~AccountUserIdSetupGate() = default;

void AccountUserIdSetupGate::watch(std::unique_ptr<AccountUserIdSetupController> controller) {
    controller_ = std::move(controller);
}

// The raw failure text goes through the sanitizer, with the general setup message as its fallback.
QString AccountUserIdSetupGate::claimFailureMessage(const QString& failureText) {
    return sanitizeUserFacingErrorMessage(failureText, AccountGateTexts::accountSetupFailed());
}

}  // namespace sk
