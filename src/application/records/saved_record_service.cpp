/*
 * Runs the operations on saved records: each successful write to the repository is followed by a
 * queue entry for sync, and creating, archiving, unarchiving and deleting may also report a usage
 * event. New records end in storeNew, while edits and size refreshes update the stored row
 * directly. A queued upsert names only the record; its payload is read from the store later by
 * storedPayload. A failed queue entry is logged and leaves the answer unchanged, because the local
 * write already stands. Size refreshes have two halves, and what the first returns must be passed
 * to the second.
 */
#include "application/records/saved_record_service.h"

#include "application/errors/repository_error_mapping.h"
#include "application/records/saved_record_sync_payload.h"
#include "core/logging/log.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

const QString kSavedRecordServiceLog = QStringLiteral("SavedRecordService");

// Every time of a record as the same instant in UTC.
SavedRecord inUtc(SavedRecord record) {
    record.savedAt = record.savedAt.toUtc();
    if (record.editedFromSavedAt) record.editedFromSavedAt = record.editedFromSavedAt->toUtc();
    if (record.deletedAt) record.deletedAt = record.deletedAt->toUtc();
    if (record.templateSnapshot.createdAt) record.templateSnapshot.createdAt = record.templateSnapshot.createdAt->toUtc();
    return record;
}

// Called once the store has already changed, so the failure is logged and not returned; returning
// it would make a completed write look undone.
void warnUnqueued(const char* operation, const QString& recordId, const RepositoryError& error) {
    log(QString::fromLatin1(operation) + QStringLiteral(" outbox failed recordId=") + recordId, kSavedRecordServiceLog,
        LogLevel::warning, toText(error));
}

}  // namespace

// A title of " Trip " with class "5A" gives "Trip - 5A"; with no class, or a class name of spaces
// alone, it gives "Trip".
QString savedRecordUsageLabel(const SavedRecord& record) {
    const QString title = trimUnicode(record.templateSnapshot.title);
    const QString className = record.classSnapshot ? trimUnicode(record.classSnapshot->name) : QString();
    return className.isEmpty() ? title : title + QStringLiteral(" - ") + className;
}

// The usage service may be null, and each use tests it first; any new usage event needs the same
// test.
SavedRecordService::SavedRecordService(SavedRecordRepository& records, const SavedRecordComposer& composer,
                                       OnlineSyncOutboxService& outbox, const Clock& clock, UsageStatsService* usage)
    : records_(records), composer_(composer), outbox_(outbox), clock_(clock), usage_(usage) {}

Result<SavedRecord, SavedRecordError> SavedRecordService::createSavedRecord(
    const SavedRecordFill& fill, const std::optional<QString>& sourceReference) {
    SavedRecordComposeOptions options;
    options.sourceReference = sourceReference;
    return storeNew(composer_.compose(fill, options));
}

// Gives a finished record with a new id but does not store, queue or count it.
Result<SavedRecord, SavedRecordError> SavedRecordService::composeSavedRecord(
    const SavedRecordFill& fill, const SavedRecordComposeOptions& options) const {
    return composer_.compose(fill, options);
}

// The edit becomes a new record with its own id. The record it came from is not touched, only
// named in the lineage options together with its saved time.
Result<SavedRecord, SavedRecordError> SavedRecordService::createEditedSavedRecord(const SavedRecordFill& fill,
                                                                                  const QString& editedFromRecordId,
                                                                                  const Timestamp& editedFromSavedAt) {
    SavedRecordComposeOptions options;
    options.editedFromRecordId = editedFromRecordId;
    options.editedFromSavedAt = editedFromSavedAt;
    return storeNew(composer_.compose(fill, options));
}

Result<SavedRecord, SavedRecordError> SavedRecordService::createSavedRecordFromSnapshots(const SavedRecord& content) {
    // Notes and input states are passed empty because they do not count towards holding something:
    // content with notes alone is refused with studentsRequired.
    const SavedRecordValues values{content.valuesByStudentId, content.commonValues, {}, {}};
    if (savedRecordHoldsNothing(content.students, values)) return Failure{SavedRecordError::studentsRequired};
    SavedRecord record = inUtc(content);
    // The content arrives with another record's identity, so the id is replaced, the deletion mark
    // cleared and the size dropped. The size is not measured here and stays empty until a refresh;
    // other members, such as the saved time and lineage, are kept.
    record.id = composer_.newRecordId();
    record.deletedAt.reset();
    record.vasoRecFileSizeBytes.reset();
    return storeNew(Success{std::move(record)});
}

// Keeps the incoming id and takes one of three paths: an unknown id goes through storeNew, which
// also reports a usage event; a live record is updated; a deleted one goes through create. The
// last two only queue the record for sync.
Result<SavedRecord, SavedRecordError> SavedRecordService::upsertSavedRecord(const SavedRecord& record) {
    const SavedRecord incoming = inUtc(record);
    const auto existing = records_.getByIdIncludingDeleted(incoming.id);
    // Only notFound means the id is free. Another failure stops here, before any write, because it
    // does not tell whether the record exists.
    if (existing.isFailure() && existing.error() != RepositoryError::notFound)
        return Failure{serviceErrorOf<SavedRecordError>(existing.error())};
    if (existing.isFailure()) return storeNew(Success{incoming});
    const bool live = !existing.value().deletedAt;
    const auto stored = live ? records_.update(incoming) : records_.create(incoming);
    if (stored.isSuccess()) enqueueUpsert(stored.value());
    return withServiceError<SavedRecordError>(stored);
}

Result<SavedRecord, SavedRecordError> SavedRecordService::updateValues(const QString& recordId,
                                                                       const SavedRecordValues& values) {
    const auto current = records_.getById(recordId);
    // Any failure to read the record is answered as notFound, whatever its cause.
    if (current.isFailure()) return Failure{SavedRecordError::notFound};
    if (current.value().deletedAt) return Failure{SavedRecordError::cannotEditDeleted};
    SavedRecord edited = current.value();
    edited.savedAt = clock_.now().toUtc();
    // Replaces the old content outright, without merging, so a value missing from the input is
    // gone afterwards. Anything but an object becomes an empty object, which keeps both members
    // walkable by key.
    edited.valuesByStudentId = values.valuesByStudentId.is_object() ? values.valuesByStudentId : Json::object();
    edited.commonValues = values.commonValues.is_object() ? values.commonValues : Json::object();
    edited.notesByStudentId = values.notesByStudentId;
    edited.inputStatesByStudentId = values.inputStatesByStudentId;
    // Measured after the new content is in place, so the size is that of the edited record. When
    // it cannot be measured the size is empty and the update still goes ahead.
    edited.vasoRecFileSizeBytes = composer_.measurePackageSize(edited);
    const auto stored = records_.update(edited);
    if (stored.isSuccess()) enqueueUpsert(stored.value());
    return withServiceError<SavedRecordError>(stored);
}

Result<SavedRecord, SavedRecordError> SavedRecordService::archiveSavedRecord(const QString& recordId) {
    const auto archived = records_.archive(recordId);
    if (archived.isSuccess()) {
        enqueueUpsert(archived.value());
        // The flag gives the direction: true here, false in unarchiveSavedRecord. The label comes
        // from the record as the repository returned it.
        if (usage_) usage_->recordSavedRecordArchived(true, recordId, savedRecordUsageLabel(archived.value()));
    }
    return withServiceError<SavedRecordError>(archived);
}

Result<SavedRecord, SavedRecordError> SavedRecordService::unarchiveSavedRecord(const QString& recordId) {
    const auto restored = records_.unarchive(recordId);
    if (restored.isSuccess()) {
        enqueueUpsert(restored.value());
        if (usage_) usage_->recordSavedRecordArchived(false, recordId, savedRecordUsageLabel(restored.value()));
    }
    return withServiceError<SavedRecordError>(restored);
}

Result<Unit, SavedRecordError> SavedRecordService::deleteSavedRecord(const QString& recordId) {
    const auto live = records_.getById(recordId);  // only to label the usage event
    const auto deleted = records_.deleteById(recordId);
    // The label had to be read before the deletion. If that read failed, the deletion is still
    // carried out and queued, and only the usage event is skipped.
    if (deleted.isSuccess()) {
        const auto queued = outbox_.enqueueDelete(recordId, kSavedRecordEntityKind);
        if (queued.isFailure()) warnUnqueued("deleteSavedRecord", recordId, queued.error());
        if (usage_ && live.isSuccess()) usage_->recordSavedRecordDeleted(recordId, savedRecordUsageLabel(live.value()));
    }
    return withServiceError<SavedRecordError>(deleted);
}

Result<SavedRecord, SavedRecordError> SavedRecordService::refreshVasoRecFileSize(const QString& recordId) {
    // Taking the front is valid because the refresh gives one answer per id passed, found or not,
    // so one id gives one answer.
    return std::move(refreshVasoRecFileSizes({recordId}).front());
}

std::vector<Result<SavedRecord, SavedRecordError>> SavedRecordService::refreshVasoRecFileSizes(
    const QStringList& recordIds) {
    // Runs both halves back to back, so the caller waits until the sizes are ready.
    return finishRefreshingVasoRecFileSizes(startRefreshingVasoRecFileSizes(recordIds));
}

// Reads the records and starts the measurement without waiting for it. The result carries three
// matched lists besides the sizes: an answer for each id asked for, the ids that were found, and
// the position of each found id among the answers.
SavedRecordService::PendingSizeRefresh SavedRecordService::startRefreshingVasoRecFileSizes(const QStringList& recordIds) {
    PendingSizeRefresh pending;
    pending.answers.reserve(std::size_t(recordIds.size()));
    QList<SavedRecord> measured;
    for (const QString& recordId : recordIds) {
        auto current = records_.getById(recordId);
        if (current.isSuccess()) {
            measured.append(std::move(current.value()));
            pending.measuredIds << recordId;
            // Must come before the answer is appended, as the current length is the position that
            // answer will take. For ids a, b, c with b missing, the answers hold three entries,
            // measuredIds is a, c and measuredAnswers is 0, 2.
            pending.measuredAnswers.push_back(pending.answers.size());
        }
        // Each answer starts as notFound, and finishing overwrites those of the records that can
        // still be read.
        pending.answers.emplace_back(Failure{SavedRecordError::notFound});
    }
    pending.sizes = composer_.startMeasuringPackageSizes(measured);
    return pending;
}

std::vector<Result<SavedRecord, SavedRecordError>> SavedRecordService::finishRefreshingVasoRecFileSizes(
    PendingSizeRefresh pending) {
    // Waits for the measurement. Sizes come in the order of the found records, so one index serves
    // sizes, measuredIds and measuredAnswers alike.
    const std::vector<std::optional<std::int64_t>> sizes = pending.sizes();
    for (qsizetype at = 0; at < pending.measuredIds.size(); ++at) {
        // Read again: the record may have been written since it was measured; only its size changes.
        auto current = records_.getById(pending.measuredIds[at]);
        // A record that can no longer be read keeps the notFound it was given at the start, and
        // its size is discarded.
        if (current.isFailure()) continue;
        SavedRecord& record = current.value();
        record.vasoRecFileSizeBytes = sizes[std::size_t(at)];
        const auto stored = records_.update(record);
        if (stored.isSuccess()) enqueueUpsert(stored.value());
        // Goes back to the position of the original request: with a, b, c and b missing, the
        // second size belongs to c and its outcome lands in answer 2.
        pending.answers[pending.measuredAnswers[std::size_t(at)]] = withServiceError<SavedRecordError>(stored);
    }
    // The move is needed because a member of a parameter is not moved implicitly on return;
    // without it the whole list would be copied.
    return std::move(pending.answers);
}

Result<SavedRecord, SavedRecordError> SavedRecordService::getSavedRecord(const QString& recordId) {
    return withServiceError<SavedRecordError>(records_.getById(recordId));
}

Result<SavedRecordList, SavedRecordError> SavedRecordService::getAllSavedRecords() {
    return withServiceError<SavedRecordError>(records_.getAll());
}

Result<SavedRecordList, SavedRecordError> SavedRecordService::getAllSavedRecordsIncludingDeleted() {
    return withServiceError<SavedRecordError>(records_.getAllIncludingDeleted());
}

// The watches hand on the repository's streams as they are; unlike the one-off reads above, they
// translate no error to SavedRecordError.
WatchStream<SavedRecordList> SavedRecordService::watchAllSavedRecords(bool includeArchived) {
    return includeArchived ? records_.watchAllIncludingArchived() : records_.watchAll();
}

WatchStream<SavedRecordList> SavedRecordService::watchSavedRecordsBySource(RecordSource source,
                                                                           bool includeArchived) {
    return includeArchived ? records_.watchBySourceIncludingArchived(source) : records_.watchBySource(source);
}

WatchStream<SavedRecordList> SavedRecordService::watchArchivedSavedRecords() { return records_.watchArchived(); }

WatchStream<SavedRecordList> SavedRecordService::watchSavedRecordsByClass(const QString& classId) {
    return records_.watchByClassRef(classId);
}

WatchStream<SavedRecordList> SavedRecordService::watchSavedRecordsByTemplate(const QString& templateId) {
    return records_.watchByTemplateRef(templateId);
}

WatchStream<std::optional<SavedRecord>> SavedRecordService::watchSavedRecord(const QString& recordId) {
    return records_.watchById(recordId);
}

// The common end of every path that adds a record under an unused id. A failed composition passes
// straight through, so callers need not check it and nothing is stored, queued or counted.
Result<SavedRecord, SavedRecordError> SavedRecordService::storeNew(
    Result<SavedRecord, SavedRecordError> composed) {
    if (composed.isFailure()) return composed;
    auto stored = records_.create(composed.value());
    if (stored.isSuccess()) {
        // Queueing and the usage event use the record the repository returned, not the one handed
        // in, so they describe what was stored.
        enqueueUpsert(stored.value());
        if (usage_) usage_->recordSavedRecordCreated(stored.value().id, savedRecordUsageLabel(stored.value()));
    }
    return withServiceError<SavedRecordError>(std::move(stored));
}

void SavedRecordService::enqueueUpsert(const SavedRecord& record) {
    // The payload, as large as the record, is taken when the outbox is read (storedPayload).
    const auto queued = outbox_.enqueueUpsertOfStored(record.id, kSavedRecordEntityKind);
    if (queued.isFailure()) warnUnqueued("enqueueUpsert", record.id, queued.error());
}

// Builds the payload from the row as it stands when asked, so several edits queued before one read
// all yield the latest content. Deleted rows are included in the lookup; another entity kind or a
// failed read gives none.
std::optional<Json> SavedRecordService::storedPayload(const QString& entityKind, const QString& entityId) const {
    if (entityKind != kSavedRecordEntityKind) return std::nullopt;
    const auto stored = records_.getByIdIncludingDeleted(entityId);
    if (stored.isFailure()) return std::nullopt;
    return savedRecordSyncPayload(stored.value());
}

}  // namespace sk
