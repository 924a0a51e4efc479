/*
 * Wraps another attachment link repository and passes calls on to it, while public switches make
 * chosen operations return a storage error. A switched-off operation returns before the wrapped
 * repository is called, so the stored links stay as they were. Tests set the switches between
 * calls; a switch holds until the test changes it back, whereas the copy hook is used up by one
 * call.
 */
#pragma once

#include "data/repositories/attachment_link_repository.h"

#include <functional>
#include <utility>

namespace sk::test {

// The attachment links of a store, where storing several links at once (as copies do), the bulk
// delete of a record entry, moving a record entry's links and reordering a field's links fail on
// demand.
class SwitchableLinks final : public AttachmentLinkRepository {
public:
    // Keeps a reference and owns nothing, so the wrapped repository must outlive this object.
    explicit SwitchableLinks(AttachmentLinkRepository& real) : real_(real) {}

    // With all four switches false and no hook set, the wrapper only forwards.
    bool failCopies = false;
    bool failBulkDeletes = false;
    bool failReassigns = false;
    bool failReorders = false;
    // Runs once, just before the next links are stored at once (while a copy is made).
    std::function<void()> beforeNextCopy;

    // Storing a single link has no switch, so it still goes through while failCopies is set.
    Result<AttachmentLink, RepositoryError> create(const AttachmentLink& l) override {
        return real_.create(l);
    }
    Result<std::vector<AttachmentLink>, RepositoryError> createMany(
        const std::vector<AttachmentLink>& l) override {
        // The exchange empties the member before the hook runs, so a hook that itself calls
        // createMany does not start itself again. The hook comes before the failCopies check, so
        // it can set that switch and make this very call fail.
        if (beforeNextCopy) std::exchange(beforeNextCopy, nullptr)();
        // Fails the batch as a whole: none of its links reaches the wrapped repository.
        if (failCopies) return Failure(RepositoryError(RepositoryError::storageError, "disk full"));
        return real_.createMany(l);
    }
    Result<AttachmentLink, RepositoryError> update(const AttachmentLink& l) override {
        return real_.update(l);
    }
    Result<AttachmentLink, RepositoryError> getById(const QString& id) override { return real_.getById(id); }
    Result<std::vector<AttachmentLink>, RepositoryError> getAll() override { return real_.getAll(); }
    Result<std::vector<AttachmentLink>, RepositoryError> getBySha256(const QString& s) override {
        return real_.getBySha256(s);
    }
    Result<std::vector<AttachmentLink>, RepositoryError> getByRecordEntry(const QString& r) override {
        return real_.getByRecordEntry(r);
    }
    Result<std::vector<AttachmentLink>, RepositoryError> getByRecordEntryAndField(const QString& r,
                                                                                  const QString& f) override {
        return real_.getByRecordEntryAndField(r, f);
    }
    // The stream is the wrapped repository's own, so an operation failed by a switch gives
    // watchers nothing to see.
    WatchStream<std::vector<AttachmentLink>> watchByRecordEntryAndField(const QString& r,
                                                                        const QString& f) override {
        return real_.watchByRecordEntryAndField(r, f);
    }
    Result<Unit, RepositoryError> reorder(const QString& r, const QString& f,
                                          const QStringList& ids) override {
        if (failReorders) return Failure(RepositoryError(RepositoryError::storageError, "disk full"));
        return real_.reorder(r, f, ids);
    }
    Result<int, RepositoryError> reassignRecordEntry(const QString& from, const QString& to) override {
        if (failReassigns) return Failure(RepositoryError(RepositoryError::storageError, "disk full"));
        return real_.reassignRecordEntry(from, to);
    }
    // Unaffected by failBulkDeletes, as is the delete by record entry and field; that switch
    // covers only the delete of a whole record entry.
    Result<Unit, RepositoryError> deleteById(const QString& id) override { return real_.deleteById(id); }
    Result<int, RepositoryError> deleteByRecordEntry(const QString& r) override {
        if (failBulkDeletes) return Failure(RepositoryError(RepositoryError::storageError, "disk full"));
        return real_.deleteByRecordEntry(r);
    }
    Result<int, RepositoryError> deleteByRecordEntryAndField(const QString& r, const QString& f) override {
        return real_.deleteByRecordEntryAndField(r, f);
    }
    Result<Unit, RepositoryError> clearAll() override { return real_.clearAll(); }

private:
    AttachmentLinkRepository& real_;
};

}  // namespace sk::test
