/*
 * Runs the sync exchanges through the worker client and keeps two local stores in step with them:
 * a push takes entries out of the outbox once the server has acknowledged them, and a status load
 * writes the settings cache that the fallback reads later. Push and pull work under the access
 * passed in, so a long cycle stays tied to one user. A pull hands its page back and stores
 * nothing. Failures of a request travel to the caller as exceptions, while a failed cache write is
 * only logged.
 */
#include "application/sync/online_sync_service.h"

#include "core/logging/log.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"

#include <QSet>

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>

namespace sk {
namespace {

const QString kOnlineSyncServiceLog = QStringLiteral("OnlineSyncService");

void logSyncService(const QString& message, LogLevel level = LogLevel::info) {
    log(message, kOnlineSyncServiceLog, level);
}

// Writes a missing text as "null", so that the log tells it apart from an empty one.
QString pulledTextOrNull(const std::optional<QString>& text) { return text.value_or(QStringLiteral("null")); }

}  // namespace

// The free function needs its `sk::` prefix here, because inside this method a plain `toJson`
// finds the member itself.
Json OnlineSyncCycleTelemetry::toJson() const {
    Json body = {{"deviceId", sk::toJson(device.deviceId)},
                 {"deviceLabel", sk::toJson(device.deviceLabel)},
                 {"appVersion", sk::toJson(device.appVersion)},
                 {"platform", sk::toJson(device.platform)},
                 {"outcome", sk::toJson(outcome)},
                 {"pushBatchSize", pushBatchSize},
                 {"pullBatchSize", pullBatchSize}};
    // A missing revision leaves the key out instead of sending null, so the server can tell
    // "unknown" from a number such as 0.
    if (latestPulledRevision) body["latestPulledRevision"] = *latestPulledRevision;
    const auto addText = [&body](const char* key, const std::optional<QString>& text) {
        // Only the test for blankness trims; the text itself is sent with its outer spaces.
        if (text && !text->trimmed().isEmpty()) body[key] = sk::toJson(*text);
    };
    addText("bootstrapSource", bootstrapSource);
    addText("repairReason", repairReason);
    addText("failureCategory", failureCategory);
    body["pullDurationMs"] = pullDurationMs;
    body["applyDurationMs"] = applyDurationMs;
    if (metadata.is_object() && !metadata.empty()) body["metadata"] = metadata;
    return body;
}

OnlineSyncService::OnlineSyncService(OnlineSyncWorkerClient& client, AppSettingsStore& settings,
                                     OnlineSyncOutboxService* outbox)
    : client_(client), settings_(settings), outbox_(outbox) {}

// Device and access are taken by value because the coroutine uses them again after each
// suspension, when the caller's own objects may be gone. The loop ends only by a return or a
// throw, and each round either removes at least one entry or leaves.
QCoro::Task<std::int64_t> OnlineSyncService::pushPendingMutations(OnlineSyncDevice device,
                                                                  OnlineSyncAccess access) {
    if (!outbox_) co_return 0;
    int batch = 0;
    std::int64_t total = 0;
    // The queue as last read, and where the next batch starts in it. It is read again when every
    // entry read was sent (so entries queued during the push go too), and after a batch that was
    // not wholly acknowledged, so that unacknowledged entries lead the next batch in their order.
    std::vector<DeltaSyncQueuedMutation> pending;
    std::size_t next = 0;
    for (;;) {
        // Both start at zero, so the first round loads the queue. With 450 entries, wholly
        // acknowledged, the batches are 200, 200 and 50; `next` is then 450 and the queue is read
        // again to pick up later entries.
        if (next >= pending.size()) {
            pending = outbox_->loadPendingOf(access.userId);
            next = 0;
        }
        // `pending` can be empty only straight after a read, so this is the normal end: nothing is
        // left for this user.
        if (pending.empty()) {
            logSyncService(
                QStringLiteral("pushPendingMutations: queue is empty after %1 batches, totalPushed=%2")
                    .arg(batch)
                    .arg(total));
            co_return total;
        }
        const std::size_t size = std::min<std::size_t>(kPushBatchSize, pending.size() - next);
        ++batch;
        logSyncService(
            QStringLiteral(
                "pushPendingMutations: batch=%1, batchSize=%2, remainingInQueue=%3, totalPushedSoFar=%4")
                .arg(batch)
                .arg(size)
                .arg(pending.size() - next)
                .arg(total));
        // The batch is kept apart so that the answer can be matched against exactly what was sent;
        // `next` already points past it.
        const std::vector<DeltaSyncQueuedMutation> sent(pending.begin() + std::ptrdiff_t(next),
                                                        pending.begin() + std::ptrdiff_t(next + size));
        next += size;
        Json mutations = Json::array();
        for (const DeltaSyncQueuedMutation& entry : sent)
            mutations.push_back(deltaSyncQueuedMutationToJson(entry));
        Json body = {{"deviceId", sk::toJson(device.deviceId)},
                     {"deviceLabel", sk::toJson(device.deviceLabel)},
                     {"appVersion", sk::toJson(device.appVersion)},
                     {"platform", sk::toJson(device.platform)},
                     {"mutations", std::move(mutations)}};
        // `access` is copied, not moved, since later batches and the removal below still need it.
        QCoro::Task<Json> request =
            client_.postJson(QStringLiteral("/v1/sync/push"), std::move(body), access);
        const Json response = co_await std::move(request);
        const Json& accepted = jsonMember(response, "accepted");
        if (!accepted.is_array()) {
            logSyncService(QStringLiteral("pushPendingMutations: no accepted list in response, breaking"));
            co_return total;
        }
        // A set counts an id that the server repeats once. It may also hold ids that are not in
        // this batch, so its size serves for the log and not for the total.
        QSet<QString> acknowledged;
        for (const Json& item : accepted) {
            if (!item.is_object()) continue;
            const Json& id = jsonMember(item, "clientMutationId");
            // The id is compared in its text form, so an id sent back as a number can still match.
            // Entries without an id are skipped.
            const QString text = id.is_null() ? QString() : textForm(id);
            if (!text.isEmpty()) acknowledged.insert(text);
        }
        if (acknowledged.isEmpty()) {
            logSyncService(QStringLiteral("pushPendingMutations: accepted list is empty, breaking"));
            co_return total;
        }
        logSyncService(QStringLiteral("pushPendingMutations: accepted %1/%2 mutations in batch %3")
                           .arg(acknowledged.size())
                           .arg(size)
                           .arg(batch));
        std::vector<DeltaSyncQueuedMutation> delivered;
        // Going through `sent` keeps the queue's order and drops acknowledged ids that do not
        // belong to this batch.
        for (const DeltaSyncQueuedMutation& entry : sent)
            if (acknowledged.contains(entry.clientMutationId)) delivered.push_back(entry);
        // Removal names the user of `access`, the same one the entries were loaded for, not
        // whoever is signed in by now.
        const auto removed = outbox_->removeDeliveredOf(access.userId, delivered);
        // Going on would read the same entries again and send them again. The count from earlier
        // batches is lost to the caller, though their entries stay removed.
        if (removed.isFailure())
            throw StateError(
                QStringLiteral("The acknowledged changes could not be removed from the sync queue: ") +
                toText(removed.error()));
        // A batch that removes nothing would be sent again for ever.
        if (removed.value() == 0) {
            logSyncService(
                QStringLiteral("pushPendingMutations: no acknowledged id matches the batch, breaking"),
                LogLevel::warning);
            co_return total;
        }
        // Counts what the outbox really removed, not what the server listed.
        total += std::int64_t(removed.value());
        // Moving `next` to the end forces a fresh read. If 150 of 200 were removed, the total
        // grows by 150 and the 50 left come first in the next batch.
        if (removed.value() < size) next = pending.size();
    }
}

// Fetches a single page and does not loop: a caller that wants the rest looks at `hasMore` and
// asks again with a higher `sinceRevision`.
QCoro::Task<DeltaSyncPullResult> OnlineSyncService::pullChanges(OnlineSyncDevice device,
                                                                std::int64_t sinceRevision,
                                                                OnlineSyncAccess access) {
    Json body = {{"sinceRevision", sinceRevision},
                 {"deviceId", sk::toJson(device.deviceId)},
                 {"deviceLabel", sk::toJson(device.deviceLabel)},
                 {"appVersion", sk::toJson(device.appVersion)},
                 {"platform", sk::toJson(device.platform)},
                 {"limit", kPullPageSize}};
    // Filled by the reader through a reference, so it must outlive the request; awaiting the
    // request in this same coroutine ensures that.
    DeltaSyncPullResult page;
    // A page of thousands of changes is read from its text as it goes; any other answer as its map.
    QCoro::Task<void> request = client_.post(
        QStringLiteral("/v1/sync/pull"), std::move(body), std::move(access),
        [&page](const OnlineSyncAnswer& answer) {
            const std::string_view text(answer.text.constData(), std::size_t(answer.text.size()));
            std::optional<DeltaSyncPullResult> read = DeltaSyncPullResult::fromJsonText(text);
            // `object()` is built only when the direct read gives nothing. For a Worker answer it
            // also throws when the body is not JSON or carries an "error" text.
            page = read ? std::move(*read) : DeltaSyncPullResult::fromJson(answer.object());
        });
    co_await std::move(request);
    logSyncService(
        QStringLiteral("pullChanges: sinceRevision=%1, latestRevision=%2, hasMore=%3, mutations=%4, "
                       "bootstrapSource=%5, repairReason=%6")
            .arg(sinceRevision)
            .arg(page.latestRevision)
            .arg(page.hasMore ? QStringLiteral("true") : QStringLiteral("false"))
            .arg(page.mutations.size())
            .arg(pulledTextOrNull(page.bootstrapSource), pulledTextOrNull(page.repairReason)));
    co_return page;
}

QCoro::Task<OnlineSyncStatus> OnlineSyncService::loadStatus() {
    logSyncService(QStringLiteral("Loading Online Sync status."));
    QCoro::Task<Json> request = client_.getJson(QStringLiteral("/v1/status"));
    const Json response = co_await std::move(request);
    const Json& nested = jsonMember(response, "status");
    const OnlineSyncStatus status = OnlineSyncStatus::fromJson(nested.is_object() ? nested : response);
    // The cache holds the camel-case form from `toJson`, which `fromJson` reads back. A failed
    // write costs only the later fallback; the live status is still returned.
    if (settings_.write(OnlineSyncStatus::kCacheKey, SettingValue::ofText(dumpJson(status.toJson())))
            .isFailure())
        logSyncService(QStringLiteral("loadStatus: the status could not be cached."), LogLevel::warning);
    logSyncService(
        QStringLiteral("Loaded Online Sync status with latest revision=%1.").arg(status.latestRevision));
    co_return status;
}

// A failed settings read and a setting that holds no text also end as none, so a caller cannot
// tell these from an empty cache.
std::optional<OnlineSyncStatus> OnlineSyncService::loadCachedStatus() const {
    const auto stored = settings_.read(OnlineSyncStatus::kCacheKey);
    if (stored.isFailure()) return std::nullopt;
    const std::optional<QString> text = stored.value().text();
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    const std::optional<Json> json = parseJson(*text);
    if (!json || !json->is_object()) return std::nullopt;
    return OnlineSyncStatus::fromJson(*json);
}

QCoro::Task<OnlineSyncStatus> OnlineSyncService::loadStatusWithFallback() {
    // Held beyond the handler so that the first error can be rethrown unchanged if the cache has
    // nothing to offer.
    std::exception_ptr failure;
    try {
        QCoro::Task<OnlineSyncStatus> live = loadStatus();
        OnlineSyncStatus status = co_await std::move(live);
        co_return status;
    } catch (...) {
        failure = std::current_exception();
    }
    // Any failure of the live call leads here, a missing sign-in or Worker address included, and
    // the caller gets no sign that the status is an old one.
    if (std::optional<OnlineSyncStatus> cached = loadCachedStatus()) co_return std::move(*cached);
    std::rethrow_exception(failure);
}

QCoro::Task<void> OnlineSyncService::recordSyncCycleTelemetry(OnlineSyncCycleTelemetry telemetry,
                                                              OnlineSyncAccess access) {
    QCoro::Task<Json> request =
        client_.postJson(QStringLiteral("/v1/sync/telemetry"), telemetry.toJson(), std::move(access));
    // Awaited although the answer is dropped, because a failed request reaches the caller only
    // this way.
    co_await std::move(request);
}

// Loads the entries just to count them, so the cost grows with the queue.
std::int64_t OnlineSyncService::loadPendingMutationCount() const {
    return outbox_ ? std::int64_t(outbox_->loadPending().size()) : 0;
}

std::int64_t OnlineSyncService::loadPendingMutationCountOf(const QString& userId) const {
    return outbox_ ? std::int64_t(outbox_->loadPendingOf(userId).size()) : 0;
}

}  // namespace sk
