/*
 * Reduces a snapshot of account and sync state to at most one badge by testing conditions in order
 * of precedence and returning at the first match. The account checks come first, then the sync
 * phase, then the server status, which is reached only when the phase settles nothing.
 */
#include "state/shell/online_sync_badge.h"

namespace sk {

std::optional<OnlineSyncBadge> resolveOnlineSyncBadge(const OnlineSyncBadgeInputs& inputs) {
    using Kind = OnlineSyncBadgeKind;
    if (inputs.accountLoading) return std::nullopt;
    if (!inputs.userId || inputs.userId->isEmpty()) return std::nullopt;
    switch (inputs.phase) {
        case AutomaticOnlineSyncPhase::offline: return OnlineSyncBadge{Kind::offline, {}, {}};
        case AutomaticOnlineSyncPhase::paused: return OnlineSyncBadge{Kind::paused, {}, {}};
        // Only a running cycle of the first sync shows here. Later cycles fall through to the
        // server rules, so queued changes with a known status still give `waiting` while the phase
        // is syncing.
        case AutomaticOnlineSyncPhase::syncing:
            if (inputs.cycleRunning && inputs.bootstrapPending) {
                return OnlineSyncBadge{inputs.lastSuccessfulSyncAt ? Kind::syncing : Kind::restoring, {}, {}};
            }
            break;
        case AutomaticOnlineSyncPhase::error:
            if (inputs.lastErrorMessage) return OnlineSyncBadge{Kind::failed, *inputs.lastErrorMessage, {}};
            break;
        case AutomaticOnlineSyncPhase::checkingAccess:
        case AutomaticOnlineSyncPhase::disabled:
        case AutomaticOnlineSyncPhase::signedOut:
        case AutomaticOnlineSyncPhase::idle: break;
    }
    // A refresh that still holds an earlier value skips this rule, so the badge doesn't flicker to
    // `loading`.
    if (inputs.serverStatusLoading && !inputs.serverStatus) return OnlineSyncBadge{Kind::loading, {}, {}};
    if (inputs.serverStatus && inputs.pendingLocalChanges) {
        return OnlineSyncBadge{Kind::waiting, {}, inputs.serverStatus};
    }
    return std::nullopt;
}

const NotifierProvider<ValueNotifier<OnlineSyncBadgeInputs>> onlineSyncBadgeInputsProvider(
    "onlineSyncBadgeInputsProvider", [](Ref&) { return std::make_unique<ValueNotifier<OnlineSyncBadgeInputs>>(); });

}  // namespace sk
