// The operations of AttachmentService on all links of one record entry at once.
#include "application/attachments/attachment_service.h"

namespace sk {
// Builds the copies in memory only: storing them and queueing their upserts is left to the
// callers. What is not set anew here is taken over from the source link.
std::vector<AttachmentLink> AttachmentService::copyLinks(const std::vector<AttachmentLink>& links,
                                                         const QString& targetRecordEntryId,
                                                         const FieldIdMap& fieldIds,
                                                         bool unmappedKeepFieldId) {
    // Taken once, so all copies of one call carry the same creation time.
    const Timestamp now = clock_.now().toUtc();
    std::vector<AttachmentLink> copies;
    for (const AttachmentLink& link : links) {
        const auto mapped = fieldIds.constFind(link.fieldId);
        // For links on fields A and B and a map of A to X, unmappedKeepFieldId false gives one
        // copy, on X; true gives two, on X and on B.
        if (mapped == fieldIds.constEnd() && !unmappedKeepFieldId) continue;
        AttachmentLink copy = link;
        copy.id = ids_.next();
        copy.recordEntryId = targetRecordEntryId;
        if (mapped != fieldIds.constEnd()) copy.fieldId = *mapped;
        copy.createdAt = now;
        // A copy starts out as not deleted, whatever its source link says.
        copy.deletedAt.reset();
        copies.push_back(std::move(copy));
    }
    return copies;
}

// Creates the copies before deleting the old links, so a failed createMany returns with the old
// links still in place. With no copies the old links are deleted all the same. The upserts of the
// copies are not queued here; the callers do that after success.
Result<Unit, AttachmentError> AttachmentService::storeCopiesOverTarget(
    const QString& operation, const std::vector<AttachmentLink>& copies,
    const std::vector<AttachmentLink>& oldTargetLinks) {
    if (!copies.empty()) {
        const auto created = links_.createMany(copies);
        if (created.isFailure()) return attachmentStorageError(operation, created.error());
    }
    for (const AttachmentLink& link : oldTargetLinks) {
        // Deleted by id and not by record entry, because the new copies already sit under the same
        // entry and would go too.
        const auto deleted = links_.deleteById(link.id);
        if (deleted.isFailure()) return attachmentStorageError(operation, deleted.error());
        // Queued right after its own delete, so when a later link fails, the deletes already made
        // are in the queue.
        const auto queued = queueLinkDeletes({link});
        if (queued.isFailure()) return queued;
    }
    return Success(Unit{});
}

// Adds copies beside the links the target already has and leaves the source as it is.
Result<int, AttachmentError> AttachmentService::cloneRecordAttachments(const FieldIdMap& fieldIds,
                                                                       const QString& sourceRecordEntryId,
                                                                       const QString& targetRecordEntryId) {
    // Unmapped links are dropped here, so an empty map could copy nothing and the read is spared.
    // mirrorRecordAttachments takes an empty map the other way.
    if (fieldIds.isEmpty()) return Success(0);
    const auto source = links_.getByRecordEntry(sourceRecordEntryId);
    if (source.isFailure()) return attachmentStorageError(QStringLiteral("cloneRecordAttachments"), source.error());
    const auto copies = copyLinks(source.value(), targetRecordEntryId, fieldIds, false);
    if (copies.empty()) return Success(0);
    const auto created = links_.createMany(copies);
    if (created.isFailure()) return attachmentStorageError(QStringLiteral("cloneRecordAttachments"), created.error());
    const auto queued = queueLinkUpserts(copies);
    if (queued.isFailure()) return Failure(queued.error());
    // Counts the copies made, which is less than the source's links when some fields are not
    // mapped.
    return Success(static_cast<int>(copies.size()));
}

Result<int, AttachmentError> AttachmentService::reassignRecordAttachments(
    const QString& sourceRecordEntryId, const QString& targetRecordEntryId) {
    // Read before the move, since afterwards these links are no longer found under the source
    // entry.
    const auto source = links_.getByRecordEntry(sourceRecordEntryId);
    const auto moved = links_.reassignRecordEntry(sourceRecordEntryId, targetRecordEntryId);
    if (moved.isFailure()) return attachmentStorageError(QStringLiteral("reassignRecordAttachments"), moved.error());
    if (source.isSuccess()) {
        std::vector<AttachmentLink> movedLinks = source.value();
        // A moved link keeps its id and only changes its entry, so it is queued as an upsert, with
        // no delete for the source.
        for (AttachmentLink& link : movedLinks) link.recordEntryId = targetRecordEntryId;
        const auto queued = queueLinkUpserts(movedLinks);
        if (queued.isFailure()) return Failure(queued.error());
    }
    return Success(moved.value());
}

Result<int, AttachmentError> AttachmentService::replaceRecordAttachments(const QString& sourceRecordEntryId,
                                                                         const QString& targetRecordEntryId) {
    // Without this check the delete of the source's links below would also take the copies just
    // stored under the same entry.
    if (sourceRecordEntryId == targetRecordEntryId) return Success(0);
    // Both lists are read before anything is written: the target's must not contain the new
    // copies, or they would be deleted as old links.
    const auto target = links_.getByRecordEntry(targetRecordEntryId);
    if (target.isFailure()) return attachmentStorageError(QStringLiteral("replaceRecordAttachments"), target.error());
    const auto source = links_.getByRecordEntry(sourceRecordEntryId);
    if (source.isFailure()) return attachmentStorageError(QStringLiteral("replaceRecordAttachments"), source.error());

    // With an empty map and true, every source link is copied and keeps its field id.
    const auto copies = copyLinks(source.value(), targetRecordEntryId, {}, true);
    const auto replaced =
        storeCopiesOverTarget(QStringLiteral("replaceRecordAttachments"), copies, target.value());
    if (replaced.isFailure()) return Failure(replaced.error());
    // The source's deletes are queued only once they are written.
    const auto sourceCleared = links_.deleteByRecordEntry(sourceRecordEntryId);
    if (sourceCleared.isFailure()) {
        return attachmentStorageError(QStringLiteral("replaceRecordAttachments"), sourceCleared.error());
    }
    const auto sourceQueued = queueLinkDeletes(source.value());
    if (sourceQueued.isFailure()) return Failure(sourceQueued.error());
    const auto copiesQueued = queueLinkUpserts(copies);
    if (copiesQueued.isFailure()) return Failure(copiesQueued.error());
    return Success(static_cast<int>(copies.size()));
}

// Makes the target's links copies of the source's, and unlike replaceRecordAttachments leaves the
// source's links in place.
Result<int, AttachmentError> AttachmentService::mirrorRecordAttachments(const FieldIdMap& fieldIds,
                                                                        const QString& sourceRecordEntryId,
                                                                        const QString& targetRecordEntryId) {
    const auto target = links_.getByRecordEntry(targetRecordEntryId);
    if (target.isFailure()) return attachmentStorageError(QStringLiteral("mirrorRecordAttachments"), target.error());
    const auto source = links_.getByRecordEntry(sourceRecordEntryId);
    if (source.isFailure()) return attachmentStorageError(QStringLiteral("mirrorRecordAttachments"), source.error());

    // An empty map copies every link under its own field id; a filled one drops the links whose
    // field it does not name.
    const auto copies = copyLinks(source.value(), targetRecordEntryId, fieldIds, fieldIds.isEmpty());
    const auto replaced =
        storeCopiesOverTarget(QStringLiteral("mirrorRecordAttachments"), copies, target.value());
    if (replaced.isFailure()) return Failure(replaced.error());
    const auto queued = queueLinkUpserts(copies);
    if (queued.isFailure()) return Failure(queued.error());
    return Success(static_cast<int>(copies.size()));
}

Result<int, AttachmentError> AttachmentService::deleteRecordAttachments(const QString& recordEntryId) {
    // Read first, because the delete answers only with a count and the queue needs the links
    // themselves.
    const auto links = links_.getByRecordEntry(recordEntryId);
    const auto deleted = links_.deleteByRecordEntry(recordEntryId);
    if (deleted.isFailure()) return attachmentStorageError(QStringLiteral("deleteRecordAttachments"), deleted.error());
    if (links.isSuccess()) {
        const auto queued = queueLinkDeletes(links.value());
        if (queued.isFailure()) return Failure(queued.error());
    }
    return Success(deleted.value());
}

}  // namespace sk
