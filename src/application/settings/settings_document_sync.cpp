/*
 * Wraps a settings document in a payload stamped with its update time and hands it to the sync
 * outbox. Both entry points end in the stamped one; the other only supplies the clock's present
 * time.
 */
#include "application/settings/settings_document_sync.h"

#include "core/logging/log.h"

namespace sk {

void enqueueSettingsDocument(OnlineSyncOutboxService& outbox, const Clock& clock, const QString& entityId,
                             const QString& kind, const Json& body, const QString& component) {
    enqueueSettingsDocumentStamped(outbox, clock.now(), entityId, kind, body, component);
}

void enqueueSettingsDocumentStamped(OnlineSyncOutboxService& outbox, Timestamp updatedAt, const QString& entityId,
                                    const QString& kind, const Json& body, const QString& component) {
    Json payload = Json::object();
    payload["updatedAt"] = toJson(updatedAt.toUtc().toIso8601());
    // Copied after the stamp, so a member of `body` named "updatedAt" would replace it.
    for (const auto& [name, value] : body.items()) payload[name] = value;
    const auto queued = outbox.enqueueUpsert(entityId, kind, std::move(payload));
    if (queued.isFailure())
        log("Failed to queue " + kind + " for sync: " + toText(queued.error()), component, LogLevel::severe);
}

}  // namespace sk
