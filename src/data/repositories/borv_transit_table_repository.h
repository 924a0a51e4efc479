#pragma once

#include "borvstore/borv.h"
#include "core/time/clock.h"
#include "data/common/entity_box.h"
#include "data/models/transit_table_model.h"
#include "data/repositories/transit_table_repository.h"

#include <memory>

namespace sk {

// Tables in the box "transitTables", keyed by id. Caught errors are logged under "TransitRepo"
// as "BorvTransitTableRepository.<operation> error: <text>" and answered with `storageError`.
class BorvTransitTableRepository final : public TransitTableRepository {
public:
    static constexpr const char* kBoxName = "transitTables";

    // Opens the box; throws StoreFailure when it cannot. The clock must outlive the repository.
    static std::unique_ptr<BorvTransitTableRepository> open(borv::BorvImpl& store, const Clock& clock);

    Result<TransitTable, RepositoryError> create(const TransitTable& table) override;
    Result<TransitTable, RepositoryError> save(const TransitTable& table) override;
    Result<TransitTable, RepositoryError> getById(const QString& id) override;
    Result<std::vector<TransitTable>, RepositoryError> getAll() override;
    // Logs each emission: "watchAll: emitting <n> transit tables", then "... after box change".
    WatchStream<std::vector<TransitTable>> watchAll() override;
    Result<Unit, RepositoryError> deleteById(const QString& id) override;
    Result<Unit, RepositoryError> clearAll() override;
    // Collects the tables to revive first, then stores them in one write, and logs
    // "reviveSoftDeletedTablesWithExistingSheets: revived <n> transit tables" when there were any.
    int reviveSoftDeletedTablesWithExistingSheets(TransitSheetRepository& sheets) override;

private:
    BorvTransitTableRepository(std::shared_ptr<borv::Box<TransitTableModel>> box, const Clock& clock);

    EntityBox<TransitTableModel, TransitTable> tables_;
};

}  // namespace sk
