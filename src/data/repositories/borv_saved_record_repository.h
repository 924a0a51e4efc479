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
// SavedRecordReads: a record is decoded and mapped at most once while it is unchanged, and the
// lists and streams share one newest-first list until the box changes. Caught errors are answered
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
    Result<std::vector<SavedRecord>, RepositoryError> getAll() override;
    Result<std::vector<SavedRecord>, RepositoryError> getAllIncludingArchived() override;
    Result<std::vector<SavedRecord>, RepositoryError> getAllIncludingDeleted() override;
    Result<Unit, RepositoryError> deleteById(const QString& id) override;
    Result<SavedRecord, RepositoryError> archive(const QString& id) override;
    Result<SavedRecord, RepositoryError> unarchive(const QString& id) override;
    WatchStream<std::vector<SavedRecord>> watchAll() override;
    WatchStream<std::vector<SavedRecord>> watchAllIncludingArchived() override;
    WatchStream<std::vector<SavedRecord>> watchBySource(RecordSource source) override;
    WatchStream<std::vector<SavedRecord>> watchByClassRef(const QString& classId) override;
    WatchStream<std::vector<SavedRecord>> watchByTemplateRef(const QString& templateId) override;
    WatchStream<std::optional<SavedRecord>> watchById(const QString& id) override;
    Result<Unit, RepositoryError> clearAll() override;

private:
    BorvSavedRecordRepository(std::shared_ptr<borv::Box<SavedRecordModel>> box, const Clock& clock);

    Result<SavedRecord, RepositoryError> withStatus(const QString& id, RecordStatus status);
    // The records of the filter that `keep` accepts (all when it is empty), newest first.
    Result<std::vector<SavedRecord>, RepositoryError> list(RecordFilter filter, const char* operationName);
    WatchStream<std::vector<SavedRecord>> watchList(RecordFilter filter, const char* operationName,
                                                    std::function<bool(const SavedRecord&)> keep = {}) const;
    Result<SavedRecord, RepositoryError> find(const QString& id, bool includingDeleted, const char* operationName);

    EntityBox<SavedRecordModel, SavedRecord> entities_;
    std::shared_ptr<SavedRecordReads> reads_;
};

}  // namespace sk
