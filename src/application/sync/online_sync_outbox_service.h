#pragma once

#include "application/account/account_session.h"
#include "application/sync/delta_sync_queued_mutation.h"
#include "application/sync/sync_payload_source.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/app_settings_store.h"
#include "domain/common/json.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <vector>

namespace sk {

// The per-user outbox of local changes that online sync has not delivered yet. It keeps no state
// of its own: a user's queue lives in the settings store under keys that begin
// "delta_sync.queue." + the user id ("anonymous" while nobody is signed in), so every outbox
// object over the same store sees the same queues. At most one upsert per entity waits: a newer
// upsert replaces it, a delete replaces everything queued for the entity.
//
// Storage: each entry has a key of its own, "delta_sync.queue.<user>/" followed by its mutation
// kind and its entity, holding {"position": n, "mutation": the entry's JSON}; the position, counted
// up under "delta_sync.queue.<user>#position", gives the queue's order, and
// "delta_sync.queue.<user>#count" the number of entries for the log lines (recounted by every
// removal). So an enqueue reads and writes a few keys, whatever the queue holds. The queue of earlier versions, one JSON text of every entry
// under "delta_sync.queue.<user>" itself, is still read, ahead of the keyed entries; the first
// change of that user's queue moves it into keyed entries and removes the text.
//
// Each call resolves the signed-in user once and uses that user's keys for all it reads and
// writes, so a sign-in or sign-out never moves entries from one user's queue to another's. Each
// call finishes its writes before it returns (the store is synchronous and change events arrive
// later through the event loop), so the calls of several outbox objects never interleave and
// none loses another's entry. Main thread only.
class OnlineSyncOutboxService {
public:
    static inline const QString kQueueKeyPrefix = QStringLiteral("delta_sync.queue.");
    static inline const QString kSignedOutUserId = QStringLiteral("anonymous");
    // Set after every enqueue; automatic sync watches it to plan a cycle.
    static inline const QString kDirtyFlagKey = QStringLiteral("online_sync.auto.dirty");

    // `storedPayloads` gives the payloads of the upserts queued without one (enqueueUpsertOfStored)
    // when the queue is read; an outbox that only queues needs none, and the one that online sync
    // pushes from needs the sources of every kind queued so: the activity log service
    // ("activity_log"), the saved-record service ("saved_record") and the others that queue so (the
    // home dashboard's "home_dashboard" among them). It must outlive the outbox.
    OnlineSyncOutboxService(AppSettingsStore& settings, const AccountSession& session, UuidSource& ids,
                            const Clock& clock, const SyncPayloadSource* storedPayloads = nullptr);

    // The signed-in user's entries, oldest first. Never fails: nothing stored, a blank or
    // unreadable text, or a store that cannot be read gives an empty list (what is stored is
    // left as it is); an unreadable entry is left out. An upsert queued without its payload gets
    // the entity's payload as stored now; when there is no source, or it has none, the entry
    // keeps an empty payload and its `payloadIsStored` mark.
    std::vector<DeltaSyncQueuedMutation> loadPending() const;
    // The same for the named user's queue, whoever is signed in now: online sync reads and
    // acknowledges the queue of the user whose token it sends, captured when its cycle began.
    std::vector<DeltaSyncQueuedMutation> loadPendingOf(const QString& userId) const;

    // Queues an upsert with a new client mutation id, stamped now, at the end of the queue in place
    // of any upsert of the same kind and id (a queued delete of it stays ahead of it), then sets
    // the dirty flag. The payload is stored as given. A failure of the store is returned; the
    // dirty flag is written only once the entry is stored.
    Result<Unit, RepositoryError> enqueueUpsert(const QString& entityId, const QString& entityKind, Json payload);
    // The same without a payload: the entry marks that its payload is the entity as it is stored
    // when the queue is read (loadPending). For entities whose payload is large or grows with every
    // change, so that queuing one costs the same whatever it holds.
    Result<Unit, RepositoryError> enqueueUpsertOfStored(const QString& entityId, const QString& entityKind);
    // Queues a delete (empty payload) at the end of the queue in place of everything queued for
    // that kind and id, then sets the dirty flag; failures as for enqueueUpsert. The delete is
    // stored before the upsert it replaces is removed, so a failure between the two leaves both,
    // in their order, and the entity still ends deleted.
    Result<Unit, RepositoryError> enqueueDelete(const QString& entityId, const QString& entityKind);

    // Drops the entries with those client mutation ids; the rest keep their order. An empty set
    // writes nothing. The dirty flag is left alone.
    Result<Unit, RepositoryError> removeAcknowledged(const QSet<QString>& clientMutationIds);
    // Drops these entries of the named user's queue, as loaded, each found by its own key, so the
    // cost follows the entries given, not the queue's size. An entry replaced since it was loaded
    // (another client mutation id under its key) stays. Answers how many were dropped.
    Result<std::size_t, RepositoryError> removeDeliveredOf(const QString& userId,
                                                           const std::vector<DeltaSyncQueuedMutation>& delivered);

private:
    struct KeyedEntry {
        QString key;
        std::int64_t position = 0;
        DeltaSyncQueuedMutation mutation;
    };

    QString activeUserId() const;
    // A new entry of that kind with a new client mutation id, stamped now.
    DeltaSyncQueuedMutation newMutation(const QString& entityId, const QString& entityKind, const QString& mutationKind);
    // The text queue of earlier versions; empty when there is none or it cannot be read.
    Result<std::vector<DeltaSyncQueuedMutation>, RepositoryError> loadQueueText(const QString& userId) const;
    // The keyed entries in queue order.
    Result<std::vector<KeyedEntry>, RepositoryError> loadKeyed(const QString& userId) const;
    Result<std::vector<DeltaSyncQueuedMutation>, RepositoryError> load(const QString& userId) const;
    // Moves a text queue of earlier versions into keyed entries, in its order, and removes it.
    Result<Unit, RepositoryError> moveQueueText(const QString& userId);
    Result<Unit, RepositoryError> enqueue(const DeltaSyncQueuedMutation& mutation);
    // Where a new entry goes: its position, the queue's size before it, and how many queued
    // entries it takes the place of.
    struct Placement {
        std::int64_t position = 0;
        std::size_t queueSizeBefore = 0;
        std::size_t superseded = 0;
    };
    Result<Placement, RepositoryError> planPlacement(const QString& userId, const DeltaSyncQueuedMutation& mutation) const;
    // Stores the entry at the end of the queue in place of the entries it supersedes, with the
    // dirty flag set in the same write when asked.
    Result<Unit, RepositoryError> place(const QString& userId, const DeltaSyncQueuedMutation& mutation,
                                        const Placement& placement, bool markDirty = false);

    AppSettingsStore& settings_;
    const AccountSession& session_;
    UuidSource& ids_;
    const Clock& clock_;
    const SyncPayloadSource* storedPayloads_;
};

}  // namespace sk
