/*
 * Walks the local repositories and queues an upsert for each entity not marked deleted, together
 * with the blobs it refers to. enqueueAll runs one step per kind; a step reads its list, queues as
 * it goes and answers its count or the first failure, which its caller adds up or passes on.
 * Students are handled inside the class step and attachments inside the record step, so their
 * counts rise through two levels. The steps share queuedBlobs_, which keeps a blob used by several
 * entities from being queued twice in a run.
 */
#include "application/sync/existing_data_upload.h"

#include "application/classes/class_sync_payloads.h"
#include "application/groups/group_sync_payload.h"
#include "application/records/saved_record_sync_payload.h"
#include "application/templates/form_template_sync_payload.h"
#include "core/logging/log.h"

namespace sk {
namespace {

const QString kUploadLog = QStringLiteral("LoginDataCollisionDialog");

void logUpload(const QString& message, LogLevel level = LogLevel::info, const QString& error = {}) {
    log(QStringLiteral("_bulkEnqueueAllExistingData: ") + message, kUploadLog, level, error);
}

// A failed read of a kind, logged.
Failure<RepositoryError> unreadable(const QString& what, const RepositoryError& error) {
    // Passes the error on unchanged, so the caller can return this call directly. Only failed
    // reads come here; a failed outbox write is logged by this class just through the "stopped
    // after" warning.
    logUpload(QStringLiteral("failed to read ") + what, LogLevel::warning, toText(error));
    return Failure{error};
}

// Whether the entity has been deleted, for entities held by value or shared.
template <class Entity>
bool isDeleted(const Entity& item) {
    // Chosen at compile time: a shared record offers item->deletedAt, while an entity held by
    // value has no such expression and takes the other branch.
    if constexpr (requires { item->deletedAt; }) {
        return item->deletedAt.has_value();
    } else {
        return item.deletedAt.has_value();
    }
}

// Feeds the log lines only; the queueing loops test deletedAt themselves.
template <class List>
int countLive(const List& items) {
    int live = 0;
    for (const auto& item : items) live += isDeleted(item) ? 0 : 1;
    return live;
}

// Adds a step's count to `total`; false when the step failed.
template <class Step>
bool addQueuedCount(int& total, const Step& step) {
    // A failed step leaves the total untouched, and its error stays in `step` for the caller to
    // return.
    if (step.isFailure()) return false;
    total += step.value();
    return true;
}

// Queues an upsert of each live item with the payload its writing service sends.
template <class Entity, class Payload>
Result<int, RepositoryError> enqueueLiveUpserts(OnlineSyncOutboxService& outbox, const std::vector<Entity>& items,
                                                const QString& kind, Payload payloadOf) {
    int queued = 0;
    for (const Entity& item : items) {
        if (item.deletedAt) continue;
        const auto stored = outbox.enqueueUpsert(item.id, kind, payloadOf(item));
        // The first failed write ends the loop. The upserts made before it remain in the outbox,
        // but their count is lost with the failure.
        if (stored.isFailure()) return Failure{stored.error()};
        ++queued;
    }
    return Success{queued};
}

}  // namespace

Result<int, RepositoryError> ExistingDataUpload::enqueueAll() {
    // Without this, a second run on the same object would skip the blobs of the first.
    queuedBlobs_.clear();
    int total = 0;
    using Kind = Result<int, RepositoryError> (ExistingDataUpload::*)();
    // The loop stops at the first failing step, so when the templates cannot be read, neither
    // records nor transit tables are tried.
    for (const Kind kind : {&ExistingDataUpload::enqueueClassesWithStudents, &ExistingDataUpload::enqueueGroups,
                            &ExistingDataUpload::enqueueTemplates, &ExistingDataUpload::enqueueRecordsWithAttachments,
                            &ExistingDataUpload::enqueueTransitTables}) {
        const Result<int, RepositoryError> queued = (this->*kind)();
        if (!addQueuedCount(total, queued)) {
            // The total covers finished steps only: with 12 from classes, 3 from groups and a
            // template step that fails after queueing 2, this logs 15 although 17 upserts were
            // queued.
            logUpload(QStringLiteral("stopped after enqueued=") + QString::number(total), LogLevel::warning);
            return Failure{queued.error()};
        }
    }
    logUpload(QStringLiteral("total enqueued=") + QString::number(total));
    return Success{total};
}

Result<int, RepositoryError> ExistingDataUpload::enqueueClassesWithStudents() {
    const auto classes = parts_.classes.getAllIncludingDeleted();
    if (classes.isFailure()) return unreadable(QStringLiteral("class groups"), classes.error());
    logUpload(QStringLiteral("found %1 class groups (%2 active)").arg(classes.value().size()).arg(countLive(classes.value())));
    int queued = 0;
    for (const ClassGroup& group : classes.value()) {
        // Skipping a deleted class skips its students too, even those not marked deleted
        // themselves, because they are reached only through their class here.
        if (group.deletedAt) continue;
        const auto stored = parts_.outbox.enqueueUpsert(group.id, kClassGroupEntityKind, classGroupSyncPayload(group));
        if (stored.isFailure()) return Failure{stored.error()};
        ++queued;
        const Result<int, RepositoryError> students = enqueueStudentsOf(group.id);
        // The class counts as 1 and its students' count is added to it: two live students, one
        // with an avatar not yet queued, make 1 + 3 = 4.
        if (!addQueuedCount(queued, students)) return students;
    }
    return Success{queued};
}

Result<int, RepositoryError> ExistingDataUpload::enqueueStudentsOf(const QString& classId) {
    const auto students = parts_.students.getByClassGroupIncludingDeleted(classId);
    if (students.isFailure()) return unreadable(QStringLiteral("students of a class"), students.error());
    int queued = 0;
    for (const Student& student : students.value()) {
        if (student.deletedAt) continue;
        // The avatar goes first, so a student is never queued by this loop after its blob has
        // failed; the failure returns before the student's upsert.
        if (student.avatarImageSha256) {
            const Result<int, RepositoryError> avatar = enqueueBlobOnce(*student.avatarImageSha256);
            if (!addQueuedCount(queued, avatar)) return avatar;
        }
        const auto stored = parts_.outbox.enqueueUpsert(student.id, kStudentEntityKind, studentSyncPayload(student));
        if (stored.isFailure()) return Failure{stored.error()};
        ++queued;
    }
    return Success{queued};
}

Result<int, RepositoryError> ExistingDataUpload::enqueueGroups() {
    const auto groups = parts_.groups.getAllIncludingDeleted();
    if (groups.isFailure()) return unreadable(QStringLiteral("groups"), groups.error());
    logUpload(QStringLiteral("found %1 groups (%2 active)").arg(groups.value().size()).arg(countLive(groups.value())));
    // Groups have nothing nested, so the shared helper does the whole loop; it makes each payload
    // with the builder passed in.
    return enqueueLiveUpserts(parts_.outbox, groups.value(), kGroupEntityKind, groupSyncPayload);
}

Result<int, RepositoryError> ExistingDataUpload::enqueueTemplates() {
    const auto templates = parts_.templates.getAllIncludingDeleted();
    if (templates.isFailure()) return unreadable(QStringLiteral("form templates"), templates.error());
    logUpload(QStringLiteral("found %1 form templates (%2 active)")
                  .arg(templates.value().size())
                  .arg(countLive(templates.value())));
    return enqueueLiveUpserts(parts_.outbox, templates.value(), kFormTemplateEntityKind, formTemplateSyncPayload);
}

Result<int, RepositoryError> ExistingDataUpload::enqueueRecordsWithAttachments() {
    const auto records = parts_.records.getAllIncludingDeleted();
    if (records.isFailure()) return unreadable(QStringLiteral("saved records"), records.error());
    logUpload(QStringLiteral("found %1 saved records (%2 active)").arg(records.value().size()).arg(countLive(records.value())));
    int queued = 0;
    for (const auto& shared : records.value()) {
        // The reference borrows from the list in `records`, which outlives the loop.
        const SavedRecord& record = *shared;
        if (record.deletedAt) continue;
        // As the saved-record service queues it: the payload is the record as stored when the
        // queue is read, so a large record costs the same here as anywhere.
        const auto stored = parts_.outbox.enqueueUpsertOfStored(record.id, kSavedRecordEntityKind);
        if (stored.isFailure()) return Failure{stored.error()};
        ++queued;
        // Runs after the record's own upsert, so a failure among the attachments leaves the record
        // queued without some of its links.
        const Result<int, RepositoryError> attachments = enqueueAttachmentsOf(record.id);
        if (!addQueuedCount(queued, attachments)) return attachments;
    }
    return Success{queued};
}

Result<int, RepositoryError> ExistingDataUpload::enqueueAttachmentsOf(const QString& recordId) {
    // A record whose id is turned down here adds 0 and is no failure; the caller has already
    // queued the record itself.
    if (!AttachmentSyncQueue::syncsRecordEntry(recordId)) return Success{0};
    const auto links = parts_.attachmentLinks.getByRecordEntry(recordId);
    if (links.isFailure()) return unreadable(QStringLiteral("attachments of a saved record"), links.error());
    int queued = 0;
    for (const AttachmentLink& link : links.value()) {
        // Each blob is queued before the link that names it by hash. Two links to the same new
        // blob count 1 + 1 for the first and 0 + 1 for the second, 3 in all.
        const Result<int, RepositoryError> blob = enqueueBlobOnce(link.sha256);
        if (!addQueuedCount(queued, blob)) return blob;
        const auto stored =
            parts_.outbox.enqueueUpsert(link.id, AttachmentSyncQueue::kLinkKind, attachmentLinkSyncPayload(link));
        if (stored.isFailure()) return Failure{stored.error()};
        ++queued;
    }
    return Success{queued};
}

Result<int, RepositoryError> ExistingDataUpload::enqueueTransitTables() {
    const auto tables = parts_.transitTables.getAll();
    if (tables.isFailure()) return unreadable(QStringLiteral("transit tables"), tables.error());
    logUpload(QStringLiteral("found %1 transit tables").arg(tables.value().size()));
    int queued = 0;
    for (const TransitTable& table : tables.value()) {
        const auto stored = parts_.outbox.enqueueUpsert(table.id, kTransitTableEntityKind, tablePayloads_.payloadOf(table));
        if (stored.isFailure()) return Failure{stored.error()};
        ++queued;
        const auto sheet = parts_.transitSheets.hasSheet(table.id);
        // Having no sheet is normal and moves on to the next table, whereas a failed check ends
        // the step with the table itself already queued.
        if (sheet.isFailure()) return unreadable(QStringLiteral("a transit sheet"), sheet.error());
        if (!sheet.value()) continue;
        // Under the table id, as the table service queues it; the payload is the stored sheet.
        const auto sheetStored = parts_.outbox.enqueueUpsertOfStored(table.id, kTransitSheetEntityKind);
        if (sheetStored.isFailure()) return Failure{sheetStored.error()};
        ++queued;
    }
    return Success{queued};
}

Result<int, RepositoryError> ExistingDataUpload::enqueueBlobOnce(const QString& sha256) {
    // Answers 0 rather than a failure, so callers can add the result without knowing whether the
    // blob was new.
    if (queuedBlobs_.contains(sha256)) return Success{0};
    const auto stored = parts_.attachments.queueStoredBlob(sha256);
    if (stored.isFailure()) return Failure{stored.error()};
    // Noted only once queueing has succeeded, so a blob that failed is not taken for a queued one.
    queuedBlobs_.insert(sha256);
    return Success{1};
}

}  // namespace sk
