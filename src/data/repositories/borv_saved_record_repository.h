#pragma once

#include "borvstore/borv.h"
#include "core/time/clock.h"
#include "data/common/entity_box.h"
#include "data/models/saved_record_model.h"
#include "data/repositories/borv_saved_record_reads.h"
#include "data/repositories/saved_record_repository.h"

#include <functional>
#include <memory>

namespace sk {

// Saved records in the box "savedRecords", keyed by id. Every read goes through one
// SavedRecordReads: a record is decoded and mapped at most once while it is unchanged, the lists
// and streams share one newest-first list until the box changes, and they hand out the mapped
// records themselves. Caught errors are answered
// with `storageError` and logged as "BorvSavedRecordRepository.<operation> error: <text>".
class BorvSavedRecordRepository final : public SavedRecordRepository {
public:
    static constexpr const char* kBoxName = "savedRecords";

    // Opens the box; throws StoreFailure when it cannot. The clock must outlive the repository.
    static std::unique_ptr<BorvSavedRecordRepository> open(borv::BorvImpl& store, const Clock& clock);

    Result<SavedRecord, RepositoryError> create(const SavedRecord& record) override;
    Result<SavedRecord, RepositoryError> update(const SavedRecord& record) override;
    Result<SavedRecord, RepositoryError> getById(const QString& id) override;
    Result<SavedRecord, RepositoryError> getByIdIncludingDeleted(const QString& id) override;
    Result<SavedRecordList, RepositoryError> getAll() override;
    Result<SavedRecordList, RepositoryError> getAllIncludingArchived() override;
    Result<SavedRecordList, RepositoryError> getAllIncludingDeleted() override;
    // Reads the records for their batch alone unless the list is at hand (SavedRecordReads::inBatches).
    Result<Unit, RepositoryError> visitInBatches(bool includingDeleted, std::size_t batchSize,
                                                 const std::function<bool(const SavedRecordList&)>& visit) override;
    Result<Unit, RepositoryError> deleteById(const QString& id) override;
    Result<SavedRecord, RepositoryError> archive(const QString& id) override;
    Result<SavedRecord, RepositoryError> unarchive(const QString& id) override;
    WatchStream<SavedRecordList> watchAll() override;
    WatchStream<SavedRecordList> watchAllIncludingArchived() override;
    WatchStream<SavedRecordList> watchBySource(RecordSource source) override;
    WatchStream<SavedRecordList> watchByClassRef(const QString& classId) override;
    WatchStream<SavedRecordList> watchByTemplateRef(const QString& templateId) override;
    WatchStream<SavedRecordList> watchBySourceIncludingArchived(RecordSource source) override;
    WatchStream<SavedRecordList> watchArchived() override;
    WatchStream<std::optional<SavedRecord>> watchById(const QString& id) override;
    Result<Unit, RepositoryError> clearAll() override;

private:
    BorvSavedRecordRepository(std::shared_ptr<borv::Box<SavedRecordModel>> box, const Clock& clock);

    Result<SavedRecord, RepositoryError> withStatus(const QString& id, RecordStatus status);
    // The records of the filter that `keep` accepts (all when it is empty), newest first.
    Result<SavedRecordList, RepositoryError> list(RecordFilter filter, const char* operationName);
    WatchStream<SavedRecordList> watchList(RecordFilter filter, const char* operationName,
                                           std::function<bool(const SavedRecord&)> keep = {}) const;
    Result<SavedRecord, RepositoryError> find(const QString& id, bool includingDeleted, const char* operationName);

    std::shared_ptr<SavedRecordReads> reads_;  // before entities_, which tells it of each write
    EntityBox<SavedRecordModel, SavedRecord> entities_;
};

}  // namespace sk
