#pragma once

#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/attachment.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sk {

// The links of blobs to record fields. Deletion is soft and every query answers live links only.
// "The link order" is ascending `order`, then ascending `createdAt`. Record and field ids are
// opaque texts compared exactly (a draft's links live under "draft:" and its template id).
class AttachmentLinkRepository {
public:
    virtual ~AttachmentLinkRepository() = default;

    // `alreadyExists` when a live link has the id; a soft-deleted one is replaced.
    virtual Result<AttachmentLink, RepositoryError> create(const AttachmentLink& link) = 0;
    // Stores, in one write, every link whose id has no live record (a later link of an id wins);
    // the others are left out without a word. Answers the list as given.
    virtual Result<std::vector<AttachmentLink>, RepositoryError> createMany(
        const std::vector<AttachmentLink>& links) = 0;
    // `notFound` unless a live link has the id; stores all fields as given, stamps nothing.
    virtual Result<AttachmentLink, RepositoryError> update(const AttachmentLink& link) = 0;
    virtual Result<AttachmentLink, RepositoryError> getById(const QString& id) = 0;
    // In the link order.
    virtual Result<std::vector<AttachmentLink>, RepositoryError> getAll() = 0;
    // In id order, unsorted; a text that is no SHA-256 of the accepted form matches nothing.
    virtual Result<std::vector<AttachmentLink>, RepositoryError> getBySha256(const QString& sha256) = 0;
    // All fields of the record together, in the link order.
    virtual Result<std::vector<AttachmentLink>, RepositoryError> getByRecordEntry(
        const QString& recordEntryId) = 0;
    virtual Result<std::vector<AttachmentLink>, RepositoryError> getByRecordEntryAndField(
        const QString& recordEntryId, const QString& fieldId) = 0;
    // The list of getByRecordEntryAndField, again after every change of the box.
    virtual WatchStream<std::vector<AttachmentLink>> watchByRecordEntryAndField(const QString& recordEntryId,
                                                                                const QString& fieldId) = 0;
    // Each listed live link of the record and field takes its position in the list as its
    // `order`; other ids are skipped but still take up their position, and an id listed twice
    // ends with the later one. Unlisted links keep their `order`.
    virtual Result<Unit, RepositoryError> reorder(const QString& recordEntryId, const QString& fieldId,
                                                  const QStringList& orderedIds) = 0;
    // Moves every live link of one record to another, changing nothing else; answers how many.
    virtual Result<int, RepositoryError> reassignRecordEntry(const QString& fromRecordEntryId,
                                                             const QString& toRecordEntryId) = 0;
    // Soft: only `deletedAt` is set, to now in UTC. `notFound` for a missing or deleted link.
    virtual Result<Unit, RepositoryError> deleteById(const QString& id) = 0;
    // Soft-delete the live links of a record (and field), all stamped with one time; answer how many.
    virtual Result<int, RepositoryError> deleteByRecordEntry(const QString& recordEntryId) = 0;
    virtual Result<int, RepositoryError> deleteByRecordEntryAndField(const QString& recordEntryId,
                                                                     const QString& fieldId) = 0;
    // Every record goes, soft-deleted ones included; the box file is compacted.
    virtual Result<Unit, RepositoryError> clearAll() = 0;
};

}  // namespace sk
