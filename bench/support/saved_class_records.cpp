/*
 * Saves the same fill repeatedly through the container's record service, while an outbox service
 * built over the same container's settings, session, ids and clock clears the queue at intervals.
 */
#include "support/saved_class_records.h"

#include "application/records/saved_record_service.h"
#include "application/sync/online_sync_outbox_service.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/settings_providers.h"
#include "support/class_fill.h"
#include "support/outbox_delivery.h"

namespace sk::bench {
namespace {

constexpr int kSavesPerSyncCycle = 10;

}  // namespace

bool saveClassRecords(ProviderContainer& container, int count) {
    SavedRecordService& records = container.read(savedRecordServiceProvider);
    OnlineSyncOutboxService outbox(container.read(appSettingsBoxProvider), container.read(accountSessionProvider),
                                   container.read(uuidSourceProvider), container.read(clockProvider));
    const SavedRecordFill fill = classFill();
    for (int index = 0; index < count; ++index) {
        if (records.createSavedRecord(fill).isFailure()) return false;
        // Counts from one: with 25 saves the outbox is emptied after the 10th and the 20th, and
        // the last 5 entries are left to the return statement, which marks onboarding only if that
        // succeeds.
        if ((index + 1) % kSavesPerSyncCycle == 0 && !acknowledgeEverything(outbox)) return false;
    }
    return acknowledgeEverything(outbox) && container.read(onboardingStateProvider).setCompleted().isSuccess();
}

}  // namespace sk::bench
