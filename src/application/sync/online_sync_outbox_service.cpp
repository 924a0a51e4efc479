#include "application/sync/online_sync_outbox_service.h"

#include "core/logging/log.h"
#include "domain/common/unicode_text.h"

#include <algorithm>
#include <exception>

namespace sk {
namespace {

const QString kOnlineSyncOutboxServiceLog = QStringLiteral("DeltaSyncMutationQueueService");

void logOutboxLine(const QString& message, LogLevel level = LogLevel::info) { log(message, kOnlineSyncOutboxServiceLog, level); }

QString queueKey(const QString& userId) { return OnlineSyncOutboxService::kQueueKeyPrefix + userId; }

}  // namespace

OnlineSyncOutboxService::OnlineSyncOutboxService(AppSettingsStore& settings, const AccountSession& session,
                                                 UuidSource& ids, const Clock& clock)
    : settings_(settings), session_(session), ids_(ids), clock_(clock) {}

QString OnlineSyncOutboxService::activeUserId() const {
    const auto userId = session_.currentUserId();
    return userId && !userId->isEmpty() ? *userId : kSignedOutUserId;
}

std::vector<DeltaSyncQueuedMutation> OnlineSyncOutboxService::loadPending() const {
    auto entries = load(activeUserId());
    return entries.isSuccess() ? std::move(entries.value()) : std::vector<DeltaSyncQueuedMutation>{};
}

Result<std::vector<DeltaSyncQueuedMutation>, RepositoryError> OnlineSyncOutboxService::load(
    const QString& userId) const {
    const auto stored = settings_.read(queueKey(userId));
    if (stored.isFailure()) return Failure(stored.error());
    std::vector<DeltaSyncQueuedMutation> entries;
    const auto text = stored.value().text();
    if (!text || isBlank(*text)) return Success(std::move(entries));

    Json decoded;
    try {
        decoded = Json::parse(text->toStdString());
    } catch (const std::exception& error) {
        logOutboxLine("loadPending: failed to parse queue for userId=" + userId + ": " + QString::fromUtf8(error.what()),
                LogLevel::warning);
        return Success(std::move(entries));
    }
    if (!decoded.is_array()) return Success(std::move(entries));
    entries.reserve(decoded.size());
    for (const Json& item : decoded) {
        if (item.is_object()) entries.push_back(deltaSyncQueuedMutationFromJson(item));
    }
    logOutboxLine("loadPending: userId=" + userId + ", count=" + QString::number(entries.size()));
    return Success(std::move(entries));
}

Result<Unit, RepositoryError> OnlineSyncOutboxService::enqueueUpsert(const QString& entityId,
                                                                     const QString& entityKind, Json payload) {
    logOutboxLine("enqueueUpsert: entityKind=" + entityKind + ", entityId=" + entityId +
            ", payloadSize=" + QString::number(payload.is_object() ? payload.size() : 0));
    DeltaSyncQueuedMutation mutation;
    mutation.clientMutationId = ids_.next();
    mutation.entityKind = entityKind;
    mutation.entityId = entityId;
    mutation.mutationKind = DeltaSyncQueuedMutation::kUpsert;
    mutation.payload = std::move(payload);
    mutation.clientUpdatedAt = clock_.now().toUtc();
    return enqueue(mutation);
}

Result<Unit, RepositoryError> OnlineSyncOutboxService::enqueueDelete(const QString& entityId,
                                                                     const QString& entityKind) {
    logOutboxLine("enqueueDelete: entityKind=" + entityKind + ", entityId=" + entityId);
    DeltaSyncQueuedMutation mutation;
    mutation.clientMutationId = ids_.next();
    mutation.entityKind = entityKind;
    mutation.entityId = entityId;
    mutation.mutationKind = DeltaSyncQueuedMutation::kDelete;
    mutation.clientUpdatedAt = clock_.now().toUtc();
    return enqueue(mutation);
}

Result<Unit, RepositoryError> OnlineSyncOutboxService::enqueue(const DeltaSyncQueuedMutation& mutation) {
    const QString userId = activeUserId();
    auto loaded = load(userId);
    if (loaded.isFailure()) return Failure(loaded.error());
    std::vector<DeltaSyncQueuedMutation> entries = std::move(loaded.value());

    const std::size_t before = entries.size();
    // An upsert supersedes only the upserts of its entity; a delete supersedes everything of it.
    const auto superseded = [&](const DeltaSyncQueuedMutation& queued) {
        return queued.concernsSameEntityAs(mutation) && (!mutation.isUpsert() || queued.isUpsert());
    };
    const std::size_t removed = std::erase_if(entries, superseded);
    entries.push_back(mutation);

    logOutboxLine("_enqueue: mutationKind=" + mutation.mutationKind + ", entityKind=" + mutation.entityKind +
            ", entityId=" + mutation.entityId + ", queueSizeBefore=" + QString::number(before) +
            ", queueSizeAfter=" + QString::number(entries.size()) + ", " +
            (mutation.isUpsert() ? "replaced=" : "removedUpserts=") + QString::number(removed));

    const auto saved = save(userId, entries);
    if (saved.isFailure()) return saved;
    return settings_.write(kDirtyFlagKey, SettingValue::ofFlag(true));
}

Result<Unit, RepositoryError> OnlineSyncOutboxService::removeAcknowledged(const QSet<QString>& clientMutationIds) {
    if (clientMutationIds.isEmpty()) return Success(Unit{});
    const QString userId = activeUserId();
    logOutboxLine("removeAcknowledged: userId=" + userId + ", count=" + QString::number(clientMutationIds.size()));

    auto loaded = load(userId);
    if (loaded.isFailure()) return Failure(loaded.error());
    std::vector<DeltaSyncQueuedMutation> entries = std::move(loaded.value());
    const std::size_t removed = std::erase_if(entries, [&](const DeltaSyncQueuedMutation& queued) {
        return clientMutationIds.contains(queued.clientMutationId);
    });
    logOutboxLine("removeAcknowledged: retained=" + QString::number(entries.size()) +
            ", removed=" + QString::number(removed));
    return save(userId, entries);
}

Result<Unit, RepositoryError> OnlineSyncOutboxService::save(const QString& userId,
                                                            const std::vector<DeltaSyncQueuedMutation>& entries) {
    Json list = Json::array();
    for (const DeltaSyncQueuedMutation& entry : entries) list.push_back(deltaSyncQueuedMutationToJson(entry));
    const QString text = dumpJson(list);
    logOutboxLine("_save: userId=" + userId + ", mutationCount=" + QString::number(entries.size()) +
            ", encodedLength=" + QString::number(text.size()));
    return settings_.write(queueKey(userId), SettingValue::ofText(text));
}

}  // namespace sk
