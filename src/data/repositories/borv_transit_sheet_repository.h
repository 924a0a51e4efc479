#pragma once

#include "borvstore/borv.h"
#include "data/models/transit_sheet_model.h"
#include "data/repositories/transit_sheet_repository.h"

#include <memory>

namespace sk {

// Sheets in the box "transitSheets", keyed by table id. Caught errors are logged under
// "TransitRepo" as "BorvTransitSheetRepository.<operation> error: <text>" and answered with
// `storageError`; a sheet whose JSON cannot be read is such an error.
class BorvTransitSheetRepository final : public TransitSheetRepository {
public:
    static constexpr const char* kBoxName = "transitSheets";

    // Opens the box; throws StoreFailure when it cannot.
    static std::unique_ptr<BorvTransitSheetRepository> open(borv::BorvImpl& store);

    Result<std::optional<TransitSheet>, RepositoryError> getByTableId(const QString& tableId) override;
    Result<bool, RepositoryError> hasSheet(const QString& tableId) override;
    Result<TransitSheet, RepositoryError> save(const TransitSheet& sheet) override;
    Result<Unit, RepositoryError> deleteByTableId(const QString& tableId) override;
    WatchStream<std::optional<TransitSheet>> watchByTableId(const QString& tableId) override;
    Result<Unit, RepositoryError> clearAll() override;
    std::optional<std::uint64_t> revision() const override;

private:
    explicit BorvTransitSheetRepository(std::shared_ptr<borv::Box<TransitSheetModel>> box);

    std::shared_ptr<borv::Box<TransitSheetModel>> box_;
};

}  // namespace sk
