#pragma once

#include "application/sync/online_sync_realtime_hint.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider.h"
#include "state/providers/kit/value_notifier.h"
#include "state/sync/automatic_online_sync_controller.h"

#include <chrono>
#include <functional>
#include <optional>

namespace sk {

// Automatic sync's providers, each made once for the container.

// The controller over the coordinator, the services, the data layer's boxes and the realtime
// hints. Kept for the container's life.
extern const NotifierProvider<AutomaticOnlineSyncController> automaticOnlineSyncControllerProvider;
// True while the account session gate checks a new session and bootstraps it; no sync cycle
// starts meanwhile. The gate sets it.
extern const NotifierProvider<ValueNotifier<bool>> accountSessionBootstrapInProgressProvider;
// The base interval of foreground polling: 8 s.
extern const Provider<const std::chrono::milliseconds> automaticOnlineSyncForegroundPollIntervalProvider;
// The hosted backend's realtime hints over the backend client.
extern const Provider<OnlineSyncRealtimeHintService> onlineSyncRealtimeHintServiceProvider;
// Whether the device has any usable connection, asked once of the desktop's network information
// when it has a backend; none otherwise.
extern const Provider<const std::function<std::optional<bool>()>> automaticOnlineSyncConnectivityProvider;
// Local network sync stays switched off: the screens that offer it read this.
extern const Provider<const bool> localSyncEnabledProvider;

}  // namespace sk
