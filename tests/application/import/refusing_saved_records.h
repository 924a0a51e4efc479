/*
 * Stands in front of a real SavedRecordRepository and passes calls on to it, except that three of
 * them can be made to answer with a storageError. The switches are public and are read at each
 * call, so a test can turn a failure on or off in between. A refused call returns before it
 * reaches the real repository, whose records therefore stay as they were.
 */
#pragma once

#include "data/repositories/saved_record_repository.h"

#include <QSet>
#include <QString>

namespace sk::test {

// The saved records of a store whose full listing, the reading of some records, or emptying it
// fails on demand, as a damaged box does.
class RefusingSavedRecords final : public SavedRecordRepository {
public:
    // Keeps only a reference, so the real repository must outlive this object.
    explicit RefusingSavedRecords(SavedRecordRepository& real) : real_(real) {}

    // Affects getAllIncludingDeleted alone. The other two listings still answer from the real
    // repository.
    bool failListing = false;
    bool failClear = false;
    // Ids for which getByIdIncludingDeleted fails. getById does not look at this set, and the full
    // listing still returns these records.
    QSet<QString> unreadableIds;

    Result<SavedRecord, RepositoryError> create(const SavedRecord& r) override { return real_.create(r); }
    Result<SavedRecord, RepositoryError> update(const SavedRecord& r) override { return real_.update(r); }
    Result<SavedRecord, RepositoryError> getById(const QString& id) override { return real_.getById(id); }
    Result<SavedRecord, RepositoryError> getByIdIncludingDeleted(const QString& id) override {
        // Fails even when the real repository has no record with this id, because the set is asked
        // first.
        if (unreadableIds.contains(id)) return Failure(RepositoryError(RepositoryError::storageError, "frame damaged"));
        return real_.getByIdIncludingDeleted(id);
    }
    Result<SavedRecordList, RepositoryError> getAll() override { return real_.getAll(); }
    Result<SavedRecordList, RepositoryError> getAllIncludingArchived() override {
        return real_.getAllIncludingArchived();
    }
    Result<SavedRecordList, RepositoryError> getAllIncludingDeleted() override {
        if (failListing) return Failure(RepositoryError(RepositoryError::storageError, "box damaged"));
        return real_.getAllIncludingDeleted();
    }
    Result<Unit, RepositoryError> deleteById(const QString& id) override { return real_.deleteById(id); }
    Result<SavedRecord, RepositoryError> archive(const QString& id) override { return real_.archive(id); }
    Result<SavedRecord, RepositoryError> unarchive(const QString& id) override { return real_.unarchive(id); }
    WatchStream<SavedRecordList> watchAll() override { return real_.watchAll(); }
    WatchStream<SavedRecordList> watchAllIncludingArchived() override { return real_.watchAllIncludingArchived(); }
    WatchStream<SavedRecordList> watchBySource(RecordSource s) override { return real_.watchBySource(s); }
    WatchStream<SavedRecordList> watchByClassRef(const QString& id) override { return real_.watchByClassRef(id); }
    WatchStream<SavedRecordList> watchByTemplateRef(const QString& id) override {
        return real_.watchByTemplateRef(id);
    }
    WatchStream<SavedRecordList> watchBySourceIncludingArchived(RecordSource s) override {
        return real_.watchBySourceIncludingArchived(s);
    }
    WatchStream<SavedRecordList> watchArchived() override { return real_.watchArchived(); }
    WatchStream<std::optional<SavedRecord>> watchById(const QString& id) override { return real_.watchById(id); }
    Result<Unit, RepositoryError> clearAll() override {
        // Refuses before anything is removed, so a failed clear leaves the records complete and
        // not half deleted.
        if (failClear) return Failure(RepositoryError(RepositoryError::storageError, "box damaged"));
        return real_.clearAll();
    }

private:
    SavedRecordRepository& real_;
};

}  // namespace sk::test
