#pragma once

#include "domain/common/json.h"

#include <QString>

#include <map>
#include <optional>

namespace sk {

// Where the outbox takes the payload of an upsert that was queued without one
// (OnlineSyncOutboxService::enqueueUpsertOfStored): the entity's payload as it is stored at the
// moment the queue is read. Main thread only.
class SyncPayloadSource {
public:
    virtual ~SyncPayloadSource() = default;
    // The payload of the entity as it is stored now; none when it is not stored or cannot be read
    // (never a payload made up for something that could not be read, which the other side would
    // take for the entity).
    virtual std::optional<Json> storedPayload(const QString& entityKind, const QString& entityId) const = 0;
};

// The sources of several entity kinds, each asked only for its own kind. The sources must outlive
// this.
class SyncPayloadSources final : public SyncPayloadSource {
public:
    void add(const QString& entityKind, const SyncPayloadSource& source) { sources_.insert_or_assign(entityKind, &source); }

    std::optional<Json> storedPayload(const QString& entityKind, const QString& entityId) const override {
        const auto found = sources_.find(entityKind);
        if (found == sources_.end()) return std::nullopt;
        return found->second->storedPayload(entityKind, entityId);
    }

private:
    std::map<QString, const SyncPayloadSource*> sources_;
};

}  // namespace sk
