#pragma once

#include "state/account/account_user_id_setup_controller.h"
#include "ui/root/pass_through_host.h"

#include <memory>

namespace sk {

// The innermost host of the root chain: it shows its child unchanged and keeps the controller
// that claims a public user id for a signed-in account without one, for the gate's life. Its
// warning's fallback is "Unable to finish account setup right now.".
class AccountUserIdSetupGate final : public PassThroughHost {
    Q_OBJECT
public:
    explicit AccountUserIdSetupGate(QWidget* parent = nullptr);
    ~AccountUserIdSetupGate() override;

    void watch(std::unique_ptr<AccountUserIdSetupController> controller);
    AccountUserIdSetupController* controller() const { return controller_.get(); }

    // The warning's text for a claim that failed with `failureText`.
    static QString claimFailureMessage(const QString& failureText);

private:
    std::unique_ptr<AccountUserIdSetupController> controller_;
};

}  // namespace sk
