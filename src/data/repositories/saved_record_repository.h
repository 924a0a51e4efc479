#pragma once

#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record_list.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>

namespace sk {

// The kept results of filling forms. Deletion is soft; a record is archived through its status,
// not a flag. Every list comes newest first by `savedAt` (records saved at the same instant in
// no fixed order). A record that cannot be read is left out of lists with a log line. Lists and
// list streams hand out the stored records shared, never copied: readers of the same unchanged
// record get the same value.
class SavedRecordRepository {
public:
    virtual ~SavedRecordRepository() = default;

    // `alreadyExists` when a live record has the id (archived ones included); a soft-deleted one
    // is replaced.
    virtual Result<SavedRecord, RepositoryError> create(const SavedRecord& record) = 0;
    // `notFound` unless a live record has the id; replaces it whole and stamps nothing.
    virtual Result<SavedRecord, RepositoryError> update(const SavedRecord& record) = 0;
    virtual Result<SavedRecord, RepositoryError> getById(const QString& id) = 0;
    virtual Result<SavedRecord, RepositoryError> getByIdIncludingDeleted(const QString& id) = 0;
    // Live records whose status is draft or complete.
    virtual Result<SavedRecordList, RepositoryError> getAll() = 0;
    // Live records, archived ones included.
    virtual Result<SavedRecordList, RepositoryError> getAllIncludingArchived() = 0;
    // Every stored record, soft-deleted ones included.
    virtual Result<SavedRecordList, RepositoryError> getAllIncludingDeleted() = 0;
    // The getAllIncludingArchived list, or with `includingDeleted` the getAllIncludingDeleted one,
    // handed to `visit` in the same order at most `batchSize` records at a time, until it answers
    // false (still a success); fails as the list does. The box-backed store reads the records no
    // list holds for their batch alone, so that going through years of records holds one batch of
    // them, not all; this default goes through the whole list.
    virtual Result<Unit, RepositoryError> visitInBatches(bool includingDeleted, std::size_t batchSize,
                                                         const std::function<bool(const SavedRecordList&)>& visit) {
        auto listed = includingDeleted ? getAllIncludingDeleted() : getAllIncludingArchived();
        if (listed.isFailure()) return Failure(listed.error());
        const SavedRecordList& records = listed.value();
        batchSize = std::max<std::size_t>(batchSize, 1);
        for (std::size_t at = 0; at < records.size(); at += batchSize) {
            const auto end = records.begin() + std::ptrdiff_t(std::min(records.size(), at + batchSize));
            if (!visit(SavedRecordList(records.begin() + std::ptrdiff_t(at), end))) break;
        }
        return Success(Unit{});
    }
    // Soft: every stored field stays and `deletedAt` is now in UTC. Deleting a deleted record
    // again moves its stamp; only a missing id answers `notFound`.
    virtual Result<Unit, RepositoryError> deleteById(const QString& id) = 0;
    // The live record with its status archived, or complete (whatever it was before), through
    // update; `savedAt` stays.
    virtual Result<SavedRecord, RepositoryError> archive(const QString& id) = 0;
    virtual Result<SavedRecord, RepositoryError> unarchive(const QString& id) = 0;
    // The getAll and getAllIncludingArchived lists now and after every change of the box.
    virtual WatchStream<SavedRecordList> watchAll() = 0;
    virtual WatchStream<SavedRecordList> watchAllIncludingArchived() = 0;
    // The getAll list narrowed to one source, class or template, in the same order.
    virtual WatchStream<SavedRecordList> watchBySource(RecordSource source) = 0;
    virtual WatchStream<SavedRecordList> watchByClassRef(const QString& classId) = 0;
    virtual WatchStream<SavedRecordList> watchByTemplateRef(const QString& templateId) = 0;
    // The getAllIncludingArchived list narrowed to one source, in the same order.
    virtual WatchStream<SavedRecordList> watchBySourceIncludingArchived(RecordSource source) = 0;
    // The getAllIncludingArchived list narrowed to the archived records, in the same order; its
    // first value need not wait until every stored record is read.
    virtual WatchStream<SavedRecordList> watchArchived() = 0;
    // The record while it is live; none while it is missing or soft-deleted.
    virtual WatchStream<std::optional<SavedRecord>> watchById(const QString& id) = 0;
    // Every record goes, soft-deleted ones included; the box file is compacted.
    virtual Result<Unit, RepositoryError> clearAll() = 0;
};

}  // namespace sk
