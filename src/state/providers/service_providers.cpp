#include "state/providers/service_providers.h"

#include "state/providers/infrastructure_providers.h"
#include "state/providers/private_outbox.h"

namespace sk {

const Provider<OnlineSyncOutboxService> deltaSyncMutationQueueServiceProvider(
    "deltaSyncMutationQueueServiceProvider", [](Ref& ref) {
        return std::make_shared<OnlineSyncOutboxService>(ref.watch(appSettingsBoxProvider),
                                                         ref.watch(accountSessionProvider),
                                                         ref.watch(uuidSourceProvider), ref.watch(clockProvider));
    });

const Provider<UsageStatsService> usageStatsServiceProvider(
    "usageStatsServiceProvider",
    [](Ref& ref) {
        return std::make_shared<UsageStatsService>(ref.watch(usageStatsRepositoryProvider),
                                                   ref.watch(uuidSourceProvider), ref.watch(clockProvider));
    },
    {.creationLog = kDataProvidersLog});

const Provider<ActivityLogService> activityLogServiceProvider(
    "activityLogServiceProvider",
    [](Ref& ref) {
        return withPrivateOutbox<ActivityLogService>(ref, [&](OnlineSyncOutboxService& outbox) {
            return ActivityLogService(ref.watch(activityLogRepositoryProvider), outbox, ref.watch(uuidSourceProvider),
                                      ref.watch(clockProvider));
        });
    },
    {.creationLog = kDataProvidersLog});

}  // namespace sk
