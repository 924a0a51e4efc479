#pragma once

#include "application/sync/automatic_online_sync_coordinator.h"
#include "application/sync/delta_sync_applier.h"
#include "application/sync/online_sync_service.h"
#include "application/sync/online_sync_status.h"
#include "application/sync/online_sync_worker_client.h"
#include "application/connections/http_client.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/provider.h"


#include <optional>

namespace sk {

// Online sync's services, each made once for the container and never rebuilt at a sign-in: they
// look the user up at each call. None of them logs its creation.

// The HTTP client of the worker requests and of the sync functions; no other service shares it.
// Opened at its first request; closed with the container.
extern const Provider<HttpClient> onlineSyncHttpClientProvider;
// The worker client over the hosted backend client, the account service's device headers, the
// HTTP client above, and the worker address of the runtime configuration.
extern const Provider<OnlineSyncWorkerClient> onlineSyncWorkerClientProvider;
// Push, pull, status and telemetry over the worker client, the settings box and the shared outbox.
extern const Provider<OnlineSyncService> onlineSyncServiceProvider;
// What sync cycles hand pulled pages to. Until pulled changes can be applied here, it refuses
// every page (and reads no revision), so a cycle pushes but never moves past a page unapplied.
extern const Provider<DeltaSyncApplier> deltaSyncApplyServiceProvider;
// Automatic sync's cycle and stored state, over the settings box, the service and the applier.
extern const Provider<AutomaticOnlineSyncCoordinator> automaticOnlineSyncCoordinatorProvider;

// The server's status of the signed-in account for the sync settings: none while signed out
// (nothing is asked), the live status, else the cached one; the error only when neither is there.
// Runs again at every new value of the account.
extern const FutureProvider<std::optional<OnlineSyncStatus>> onlineSyncStatusProvider;

}  // namespace sk
