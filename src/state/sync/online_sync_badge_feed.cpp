/*
 * Gathers the sign-in, the sync controller's state and the server status into one set of badge
 * inputs. A change in any of the three providers rebuilds the whole set from their current values;
 * only the server status can carry over from the set before.
 */
#include "state/sync/online_sync_badge_feed.h"

#include "state/providers/account_providers.h"
#include "state/providers/automatic_sync_providers.h"
#include "state/providers/online_sync_providers.h"
#include "state/shell/online_sync_badge.h"

namespace sk {

OnlineSyncBadgeFeed::OnlineSyncBadgeFeed(ProviderContainer& container, QObject* parent)
    : QObject(parent), container_(container) {
    account_ = container_.listen(authAccountProvider, [this] { publish(); });
    controller_ = container_.listen(automaticOnlineSyncControllerProvider, [this] { publish(); });
    status_ = container_.listen(onlineSyncStatusProvider, [this] { publish(); });
    // Fills the inputs once at construction, without waiting for a first change.
    publish();
}

void OnlineSyncBadgeFeed::publish() {
    const AsyncValue<AuthAccount>& account = container_.read(authAccountProvider).value();
    const AutomaticOnlineSyncController& controller = container_.read(automaticOnlineSyncControllerProvider);
    const AsyncValue<std::optional<OnlineSyncStatus>>& status = container_.read(onlineSyncStatusProvider).value();
    const AutomaticOnlineSyncState& sync = controller.state();
    OnlineSyncBadgeInputs inputs;
    inputs.accountLoading = account.isLoading();
    // Without account data, as after a failed load, userId keeps its default.
    if (account.hasData()) inputs.userId = account.data().userId;
    inputs.phase = sync.phase;
    inputs.pendingLocalChanges = sync.pendingLocalChanges;
    inputs.lastSuccessfulSyncAt = sync.lastSuccessfulSyncAt;
    inputs.lastErrorMessage = sync.lastErrorMessage;
    inputs.cycleRunning = controller.syncInProgress();
    inputs.bootstrapPending = !controller.firstCycleFinished();
    inputs.serverStatusLoading = status.isLoading();
    // The last status stays while a new one is asked for.
    if (status.isLoading()) inputs.serverStatus = container_.read(onlineSyncBadgeInputsProvider).state().serverStatus;
    // Data at hand replaces the carried-over figures. A check that ended in an error or without a
    // status leaves serverStatus at its default, so old storage figures outlast only a running
    // check.
    if (status.hasData() && status.data())
        inputs.serverStatus = OnlineSyncStorageStatus{status.data()->storageUsedBytes, status.data()->storageBudgetBytes};
    container_.read(onlineSyncBadgeInputsProvider).set(std::move(inputs));
}

}  // namespace sk
