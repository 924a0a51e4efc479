#pragma once

#include "application/records/saved_record_composition.h"
#include "application/records/saved_record_service_error.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/sync/sync_payload_source.h"
#include "application/usage/usage_stats_service.h"
#include "data/common/watch_stream.h"
#include "data/repositories/saved_record_repository.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record_list.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

namespace sk {

// The kept results of filling forms: composing a record from a fill (see SavedRecordComposer),
// edited copies, records from packages, in-place edits, archive, restore and delete, the package
// size, and the reads and streams of the records screens. Times are stored in UTC; `savedAt` of
// a new or edited record is the moment the clock gives while composing.
//
// After every write the store took, in this order: the record is queued in the outbox (kind
// "saved_record"; a delete queues a delete) without its payload, which the outbox takes from here
// when the queue is read (storedPayload: savedRecordSyncPayload of the record as stored then, so a
// save costs the same whatever the record holds), then the usage
// statistics count the action when the operation says so (without a usage service that is
// skipped). The write decides the answer: once the store has the change the call succeeds, and an
// outbox that refuses the entry only leaves a warning in the log. A failed write queues and counts
// nothing.
//
// A new record is stored without its package size, which is measured when it is first asked for
// (refreshVasoRecFileSize, which the fill session calls once the record's attachments are linked
// to it, and which the size provider calls for a record without one): measuring builds the whole
// package, and a save costs the same small step over the store's write whatever the record holds.
// An edit in place is measured again at once. A package size that cannot be measured never costs
// the record: it is stored without a size, with a warning logged.
//
// Main thread only; a call is finished when it returns. The references must outlive the service.
class SavedRecordService final : public SyncPayloadSource {
public:
    SavedRecordService(SavedRecordRepository& records, const SavedRecordComposer& composer,
                       OnlineSyncOutboxService& outbox, const Clock& clock, UsageStatsService* usage = nullptr);

    // Composes the record (without its package size) and stores it; counts "records_saved".
    // `studentsRequired` when it would hold nothing; `alreadyExists` and the store's errors as
    // they come.
    Result<SavedRecord, SavedRecordError> createSavedRecord(const SavedRecordFill& fill,
                                                            const std::optional<QString>& sourceReference = std::nullopt);
    // The record createSavedRecord would store, for previews and spreadsheet exports; stores,
    // queues and counts nothing.
    Result<SavedRecord, SavedRecordError> composeSavedRecord(const SavedRecordFill& fill,
                                                             const SavedRecordComposeOptions& options = {}) const;
    // createSavedRecord for a record edited from another: a new record (new id, saved now,
    // complete, manual) that names its source by id and save time and has no source reference.
    // The source record is neither read nor changed.
    Result<SavedRecord, SavedRecordError> createEditedSavedRecord(const SavedRecordFill& fill,
                                                                  const QString& editedFromRecordId,
                                                                  const Timestamp& editedFromSavedAt);
    // A record read from a file: stored with a new id, no deletion time and no package size, and
    // everything else as given (times in UTC); counts "records_saved". `studentsRequired` when it
    // holds no students, no per-student and no common values.
    Result<SavedRecord, SavedRecordError> createSavedRecordFromSnapshots(const SavedRecord& content);
    // A record from a file that keeps its own id: replaces the live record of that id, revives a
    // soft-deleted one, or stores a new one (only that counts "records_saved"). Stored as given
    // (times in UTC), without measuring its size. A read that fails otherwise than `notFound`
    // answers its error and stores nothing.
    Result<SavedRecord, SavedRecordError> upsertSavedRecord(const SavedRecord& record);

    // The live record with new values, saved now and re-measured; snapshots, references, status,
    // source and lineage stay. `notFound` for a missing or deleted record and for any failed read.
    Result<SavedRecord, SavedRecordError> updateValues(const QString& recordId, const SavedRecordValues& values);
    // Status archived (counts "records_archived"), or complete again (counts nothing, also for a
    // record that was a draft). `notFound` for a missing or deleted record.
    Result<SavedRecord, SavedRecordError> archiveSavedRecord(const QString& recordId);
    Result<SavedRecord, SavedRecordError> unarchiveSavedRecord(const QString& recordId);
    // Soft: the record stays in the store with a deletion time, its attachments stay. Deleting a
    // deleted record succeeds and queues the delete again, counting nothing; the first delete
    // counts "records_deleted". `notFound` only when no record has the id.
    Result<Unit, SavedRecordError> deleteSavedRecord(const QString& recordId);
    // Measures the live record's package again (after its attachments moved to it) and stores the
    // size, none when it cannot be measured. `notFound` for a missing, deleted or unreadable record.
    Result<SavedRecord, SavedRecordError> refreshVasoRecFileSize(const QString& recordId);
    // The same for each record, answered in their order: the packages are measured side by side
    // first, then each size is stored and queued in the records' order.
    std::vector<Result<SavedRecord, SavedRecordError>> refreshVasoRecFileSizes(const QStringList& recordIds);
    // The same in two steps, so that the packages are measured while the caller goes on: the
    // records and their attachments are read at the start, the sizes stored (each record read
    // again, only its size changed) and queued at the finish, which waits for them.
    struct PendingSizeRefresh {
        QStringList measuredIds;
        std::vector<std::size_t> measuredAnswers;  // where each measured record's answer goes
        std::vector<Result<SavedRecord, SavedRecordError>> answers;
        SavedRecordComposer::PendingSizes sizes;
    };
    PendingSizeRefresh startRefreshingVasoRecFileSizes(const QStringList& recordIds);
    std::vector<Result<SavedRecord, SavedRecordError>> finishRefreshingVasoRecFileSizes(PendingSizeRefresh pending);

    // The live record; `notFound` for a missing or deleted one.
    Result<SavedRecord, SavedRecordError> getSavedRecord(const QString& recordId);
    // Not deleted and not archived, newest first.
    Result<SavedRecordList, SavedRecordError> getAllSavedRecords();
    // Every stored record, deleted and archived ones included, newest first.
    Result<SavedRecordList, SavedRecordError> getAllSavedRecordsIncludingDeleted();

    // Newest first, again after every change of the store: the records that are not deleted and
    // not archived (with the archived ones when asked), narrowed to a source, class or template.
    // The records are the store's own shared values, as the lists above hand them out.
    WatchStream<SavedRecordList> watchAllSavedRecords(bool includeArchived = false);
    WatchStream<SavedRecordList> watchSavedRecordsBySource(RecordSource source, bool includeArchived = false);
    // The archived records that are not deleted, newest first.
    WatchStream<SavedRecordList> watchArchivedSavedRecords();
    WatchStream<SavedRecordList> watchSavedRecordsByClass(const QString& classId);
    WatchStream<SavedRecordList> watchSavedRecordsByTemplate(const QString& templateId);
    // The record, or none while it is missing or deleted.
    WatchStream<std::optional<SavedRecord>> watchSavedRecord(const QString& recordId);

    // The sync payload of the stored record (deleted ones included); none for another kind and
    // for a record that is missing or cannot be read.
    std::optional<Json> storedPayload(const QString& entityKind, const QString& entityId) const override;

private:
    Result<SavedRecord, SavedRecordError> storeNew(Result<SavedRecord, SavedRecordError> composed);
    void enqueueUpsert(const SavedRecord& record);

    SavedRecordRepository& records_;
    const SavedRecordComposer& composer_;
    OnlineSyncOutboxService& outbox_;
    const Clock& clock_;
    UsageStatsService* usage_;
};

// The label of the record in the usage statistics: its template's trimmed title, and " - " and
// the trimmed class name when it has a class with a name.
QString savedRecordUsageLabel(const SavedRecord& record);

}  // namespace sk
