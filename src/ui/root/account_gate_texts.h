#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the account gates of the root chain, in the current language.
class AccountGateTexts {
    Q_DECLARE_TR_FUNCTIONS(AccountGateTexts)
public:
    static QString restoreTitle();
    static QString restoreExplanation();
    // The sign-out after the pending-deletion question failed.
    static QString accountActionFailed();
    // The fallback of a failed automatic user id claim.
    static QString accountSetupFailed();
};

}  // namespace sk
