#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QString>

namespace sk {

// One local change waiting in the sync outbox: an upsert carrying the entity's sync payload, or a
// delete. The server acknowledges it by its client mutation id.
struct DeltaSyncQueuedMutation {
    static inline const QString kUpsert = QStringLiteral("upsert");
    static inline const QString kDelete = QStringLiteral("delete");

    QString clientMutationId;  // UUID v4 made when the change was queued
    QString entityKind;        // "form_template", "activity_log", ...
    QString entityId;          // the entity's id, a blob's SHA-256, or "singleton"
    QString mutationKind = kUpsert;
    Json payload = Json::object();  // the sync payload of an upsert; empty for a delete
    Timestamp clientUpdatedAt;      // when it was queued, UTC
    // Queued without its payload, which is the entity as stored when the queue is read (a payload
    // that is large or grows with every change: the activity log).
    bool payloadIsStored = false;

    bool isUpsert() const { return mutationKind == kUpsert; }
    // Both concern the same entity: equal kinds and equal ids, compared exactly.
    bool concernsSameEntityAs(const DeltaSyncQueuedMutation& other) const {
        return entityKind == other.entityKind && entityId == other.entityId;
    }

    bool operator==(const DeltaSyncQueuedMutation&) const = default;
};

// {"clientMutationId", "entityKind", "entityId", "mutationKind", "payload", "clientUpdatedAt"} in
// this order, then "payloadIsStored": true for an upsert queued without its payload; the time as
// UTC ISO-8601 text.
Json deltaSyncQueuedMutationToJson(const DeltaSyncQueuedMutation& mutation);

// Reads a stored entry leniently and never fails: each of the four texts is the text form of
// whatever is stored (a number becomes its decimal text), "" when missing or null, except a
// missing mutation kind, which reads as "upsert"; a payload that is no object reads as an empty
// one; a time that is missing or does not parse reads as 1970-01-01T00:00:00Z; "payloadIsStored"
// counts only when it is true.
DeltaSyncQueuedMutation deltaSyncQueuedMutationFromJson(const Json& json);

}  // namespace sk
