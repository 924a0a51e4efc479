/*
 * Looks each text up at the moment of the call, so a caller that keeps one on screen must ask
 * again after a language change.
 */
#include "ui/root/account_gate_texts.h"

namespace sk {

QString AccountGateTexts::restoreTitle() { return tr("Restore in progress"); }
QString AccountGateTexts::restoreExplanation() {
    return tr("You can keep using local data while we reconnect this account to the latest sync state.");
}
QString AccountGateTexts::accountActionFailed() { return tr("Unable to complete this account action right now."); }
QString AccountGateTexts::accountSetupFailed() { return tr("Unable to finish account setup right now."); }

}  // namespace sk
