#pragma once

#include "borvstore/borv.h"
#include "core/time/clock.h"
#include "data/common/entity_box.h"
#include "data/models/transit_table_model.h"
#include "data/repositories/transit_table_repository.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace sk {

// Tables in the box "transitTables", keyed by id. Caught errors are logged under "TransitRepo"
// as "BorvTransitTableRepository.<operation> error: <text>" and answered with `storageError`.
//
// The table last read or saved stays here, decoded and as stored, while the box is as it was
// then (its revision): every sheet write reads its table and stores it again with a new
// `updatedAt` alone, and that neither decodes nor encodes the table's lists and settings again.
// Any other change of the box makes the next call go to the stored record.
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

    struct Kept {
        QString id;  // the key it is stored under
        std::uint64_t revision = 0;
        std::shared_ptr<TransitTableModel> record;  // as stored under the table's id
        std::optional<TransitTable> saved;          // the table `record` was made from
        std::optional<TransitTable> read;           // what getById answers for `record`
    };
    // The kept table of that id, while the box holds what it kept.
    Kept* keptFor(const QString& id);
    // The record of a table equal to the kept one apart from its `updatedAt`, or none.
    std::shared_ptr<TransitTableModel> retimedRecord(const TransitTable& table);

    EntityBox<TransitTableModel, TransitTable> tables_;
    std::optional<Kept> kept_;
};

}  // namespace sk
