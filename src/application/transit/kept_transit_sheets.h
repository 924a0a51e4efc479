#pragma once

#include "data/repositories/transit_sheet_repository.h"

#include <cstdint>
#include <optional>

namespace sk {

// The sheet store as the transit table service reads and writes it: the last sheet read or
// written stays decoded here, and is answered again while the store's sheets are as they were
// (TransitSheetRepository::revision), so that a run of cell edits decodes the sheet once. Any
// other change of the sheets (another writer, a delete, a write taken back, a closed store)
// makes the next read go to the store. Calls and results are those of the repository.
//
// Main thread only. The repository must outlive this.
class KeptTransitSheets {
public:
    explicit KeptTransitSheets(TransitSheetRepository& sheets) : sheets_(sheets) {}

    Result<std::optional<TransitSheet>, RepositoryError> getByTableId(const QString& tableId) const;
    Result<TransitSheet, RepositoryError> save(const TransitSheet& sheet);
    Result<Unit, RepositoryError> deleteByTableId(const QString& tableId) { return sheets_.deleteByTableId(tableId); }
    WatchStream<std::optional<TransitSheet>> watchByTableId(const QString& tableId) {
        return sheets_.watchByTableId(tableId);
    }

private:
    struct Kept {
        TransitSheet sheet;
        std::uint64_t revision = 0;
    };
    void keep(const TransitSheet& sheet) const;

    TransitSheetRepository& sheets_;
    mutable std::optional<Kept> kept_;
};

}  // namespace sk
