/*
 * Binds the sync settings page's inputs to the provider container. Each function looks its
 * provider up when called, so the page works with the container's present values and knows nothing
 * of providers. The local sync switch is the exception: it is read once, while the inputs are
 * built.
 */
#include "state/sync/sync_settings_page_inputs.h"

#include "state/providers/account_providers.h"
#include "state/providers/automatic_sync_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/online_sync_providers.h"

#include <vector>

namespace sk {

SyncSettingsPageInputs syncSettingsPageInputs(ProviderContainer& container, std::function<bool()> malayTexts) {
    // Captures only the container's address and reads the controller at each call, so no reference
    // to a controller is stored that could go stale.
    auto controller = [&container]() -> AutomaticOnlineSyncController& {
        return container.read(automaticOnlineSyncControllerProvider);
    };
    return SyncSettingsPageInputs{
        .account = [&container] { return container.read(authAccountProvider).value(); },
        .automaticSync = [controller] { return controller().state(); },
        .status = [&container] { return container.read(onlineSyncStatusProvider).value(); },
        .invalidateStatus = [&container] { container.invalidate(onlineSyncStatusProvider); },
        .runSyncNow = [controller] { return controller().runSyncNow(); },
        .refreshState = [controller] { return controller().refreshState(); },
        .setAutomaticSyncEnabled = [controller](bool enabled) { return controller().setAutomaticSyncEnabled(enabled); },
        .clearRecentActivity = [controller] { return controller().clearRecentActivity(); },
        .follow =
            [&container](std::function<void()> onChange) -> std::shared_ptr<void> {
            // One vector owns all three subscriptions. Returned as shared_ptr<void> it still
            // destroys the vector properly, so the caller ends the following by dropping the last
            // copy.
            auto holds = std::make_shared<std::vector<ProviderSubscription>>();
            // Each listen call is given the same callback, which therefore cannot tell which
            // source changed and has to read them all.
            holds->push_back(container.listen(authAccountProvider, onChange));
            holds->push_back(container.listen(automaticOnlineSyncControllerProvider, onChange));
            holds->push_back(container.listen(onlineSyncStatusProvider, onChange));
            return holds;
        },
        .malayTexts = std::move(malayTexts),
        .localSyncEnabled = container.read(localSyncEnabledProvider),
    };
}

}  // namespace sk
