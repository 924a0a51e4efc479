#pragma once

#include "borvstore/borv.h"
#include "core/time/clock.h"
#include "data/common/entity_box.h"
#include "data/models/record_entry_model.h"
#include "data/repositories/record_entry_repository.h"

#include <memory>

namespace sk {

// Record entries in the box "recordEntries", keyed by id. Writes no log lines.
class BorvRecordEntryRepository final : public RecordEntryRepository {
public:
    static constexpr const char* kBoxName = "recordEntries";

    // Throws StoreFailure when the box cannot open.
    static std::unique_ptr<BorvRecordEntryRepository> open(borv::BorvImpl& store, const Clock& clock);

    Result<RecordEntry, RepositoryError> create(const RecordEntry& entry) override;
    Result<RecordEntry, RepositoryError> update(const RecordEntry& entry) override;
    Result<RecordEntry, RepositoryError> getById(const QString& id) override;
    Result<Unit, RepositoryError> deleteById(const QString& id) override;
    Result<Unit, RepositoryError> clearAll() override;

private:
    BorvRecordEntryRepository(std::shared_ptr<borv::Box<RecordEntryModel>> box, const Clock& clock);

    EntityBox<RecordEntryModel, RecordEntry> entries_;
};

}  // namespace sk
