#pragma once

#include "application/sync/delta_sync_pull_result.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/sync/online_sync_status.h"
#include "application/sync/online_sync_worker_client.h"
#include "data/repositories/app_settings_store.h"
#include "domain/common/json.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace sk {

// The device descriptor every sync request carries (AccountService's values).
struct OnlineSyncDevice {
    QString deviceId;
    QString deviceLabel;
    QString appVersion;
    QString platform;

    bool operator==(const OnlineSyncDevice&) const = default;
};

// One sync cycle's record for the server, built by the cycle.
struct OnlineSyncCycleTelemetry {
    OnlineSyncDevice device;
    QString outcome;  // "success" or "failure"
    std::int64_t pushBatchSize = 0;
    std::int64_t pullBatchSize = 0;
    std::optional<std::int64_t> latestPulledRevision;
    std::optional<QString> bootstrapSource;
    std::optional<QString> repairReason;
    std::optional<QString> failureCategory;
    std::int64_t pullDurationMs = 0;
    std::int64_t applyDurationMs = 0;
    Json metadata = Json::object();

    bool operator==(const OnlineSyncCycleTelemetry&) const = default;

    // "deviceId", "deviceLabel", "appVersion", "platform", "outcome", "pushBatchSize",
    // "pullBatchSize", then "latestPulledRevision" when known, "bootstrapSource", "repairReason"
    // and "failureCategory" when not blank, "pullDurationMs", "applyDurationMs", and "metadata"
    // when it has a key.
    Json toJson() const;
};

// The online sync protocol over the worker client: pushes the outbox in batches, pulls one page of
// other devices' changes, reads the account's status (keeping the last one under
// OnlineSyncStatus::kCacheKey) and sends a cycle's telemetry. Requests fail with the worker client's
// errors, unchanged. Decides nothing about when to sync or how to apply. Logs under
// "OnlineSyncService". Borrows what it is given; without an outbox nothing is pushed and nothing is
// pending. Main thread only.
class OnlineSyncService {
public:
    static constexpr int kPushBatchSize = 200;
    static constexpr int kPullPageSize = 250;

    OnlineSyncService(OnlineSyncWorkerClient& client, AppSettingsStore& settings,
                      OnlineSyncOutboxService* outbox);

    // The signed-in user and token for a cycle to hold on to; none when signed out.
    std::optional<OnlineSyncAccess> currentAccess() const { return client_.currentAccess(); }

    // Pushes the queue of `access`'s user, up to 200 entries a request, and removes what the server
    // acknowledged by "clientMutationId". The queue is read again once every entry read was sent
    // (so entries queued meanwhile go too) and after a batch not wholly acknowledged (whose
    // unacknowledged entries then lead the next batch). Ends when the queue is empty, or when an
    // answer has no "accepted" list, acknowledges no id, or removes none of the batch: the rest
    // waits, in order. Gives how
    // many entries were acknowledged and removed. A failing request throws; batches acknowledged
    // before it stay removed. Throws StateError when the acknowledged entries cannot be removed.
    QCoro::Task<std::int64_t> pushPendingMutations(OnlineSyncDevice device, OnlineSyncAccess access);
    // One page of at most 250 mutations after `sinceRevision`.
    QCoro::Task<DeltaSyncPullResult> pullChanges(OnlineSyncDevice device, std::int64_t sinceRevision,
                                                 OnlineSyncAccess access);
    // The server's status ("status" when it is an object, else the whole answer), then kept as
    // the cache; throws what the client throws.
    QCoro::Task<OnlineSyncStatus> loadStatus();
    // The cached status; none when it is missing, blank or not a JSON object. Never throws.
    std::optional<OnlineSyncStatus> loadCachedStatus() const;
    // loadStatus, else the cached status; with neither, the server call's error.
    QCoro::Task<OnlineSyncStatus> loadStatusWithFallback();
    // Completes when the server took the record; the answer is ignored.
    QCoro::Task<void> recordSyncCycleTelemetry(OnlineSyncCycleTelemetry telemetry, OnlineSyncAccess access);
    // The entries waiting in the signed-in user's queue, or in the named user's.
    std::int64_t loadPendingMutationCount() const;
    std::int64_t loadPendingMutationCountOf(const QString& userId) const;

private:
    OnlineSyncWorkerClient& client_;
    AppSettingsStore& settings_;
    OnlineSyncOutboxService* outbox_;
};

}  // namespace sk
