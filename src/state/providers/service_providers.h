#pragma once

#include "application/activity/activity_log_service.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/usage/usage_stats_service.h"
#include "state/providers/kit/provider.h"

namespace sk {

// The application services, each built once from the providers below it and handed to every
// reader. Each logs "<name> created" under "DataProviders" before it builds, except the shared
// outbox. A service that writes synchronised data holds an outbox of its own (private_outbox.h).

// The shared outbox that online sync pushes from.
extern const Provider<OnlineSyncOutboxService> deltaSyncMutationQueueServiceProvider;

extern const Provider<UsageStatsService> usageStatsServiceProvider;
extern const Provider<ActivityLogService> activityLogServiceProvider;

}  // namespace sk
