#pragma once

#include "application/account/account_session.h"
#include "application/sync/delta_sync_queued_mutation.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/app_settings_store.h"
#include "domain/common/json.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"

#include <QSet>
#include <QString>

#include <vector>

namespace sk {

// The per-user outbox of local changes that online sync has not delivered yet. It keeps no state
// of its own: the queue of a user is one JSON text, the array of its entries oldest first, under
// "delta_sync.queue." + the user id in the settings store ("anonymous" while nobody is signed
// in), so every outbox object over the same store sees the same queues. At most one upsert per
// entity waits: a newer upsert replaces it, a delete replaces everything queued for the entity.
//
// Each call resolves the signed-in user once and uses that user's key for all it reads and
// writes, so a sign-in or sign-out never moves entries from one user's queue to another's. Each
// call reads, changes and stores the queue before it returns (the store is synchronous and
// change events arrive later through the event loop), so the calls of several outbox objects
// never interleave and none loses another's entry. Main thread only.
class OnlineSyncOutboxService {
public:
    static inline const QString kQueueKeyPrefix = QStringLiteral("delta_sync.queue.");
    static inline const QString kSignedOutUserId = QStringLiteral("anonymous");
    // Set after every enqueue; automatic sync watches it to plan a cycle.
    static inline const QString kDirtyFlagKey = QStringLiteral("online_sync.auto.dirty");

    OnlineSyncOutboxService(AppSettingsStore& settings, const AccountSession& session, UuidSource& ids,
                            const Clock& clock);

    // The signed-in user's entries, oldest first. Never fails: nothing stored, a blank or
    // unreadable text, or a store that cannot be read gives an empty list (the stored text is
    // left as it is).
    std::vector<DeltaSyncQueuedMutation> loadPending() const;

    // Queues an upsert with a new client mutation id, stamped now, in place of any upsert of the
    // same kind and id (a queued delete of it stays ahead of it), then sets the dirty flag. The
    // payload is stored as given. A failure of the store is returned; the dirty flag is written
    // only once the queue is stored.
    Result<Unit, RepositoryError> enqueueUpsert(const QString& entityId, const QString& entityKind, Json payload);
    // Queues a delete (empty payload) in place of everything queued for that kind and id, then
    // sets the dirty flag; failures as for enqueueUpsert.
    Result<Unit, RepositoryError> enqueueDelete(const QString& entityId, const QString& entityKind);

    // Drops the entries with those client mutation ids and stores the rest in their order (also
    // when none matched); an empty set writes nothing. The dirty flag is left alone.
    Result<Unit, RepositoryError> removeAcknowledged(const QSet<QString>& clientMutationIds);

private:
    QString activeUserId() const;
    Result<std::vector<DeltaSyncQueuedMutation>, RepositoryError> load(const QString& userId) const;
    Result<Unit, RepositoryError> enqueue(const DeltaSyncQueuedMutation& mutation);
    Result<Unit, RepositoryError> save(const QString& userId, const std::vector<DeltaSyncQueuedMutation>& entries);

    AppSettingsStore& settings_;
    const AccountSession& session_;
    UuidSource& ids_;
    const Clock& clock_;
};

}  // namespace sk
