#pragma once

#include "data/common/watch_stream.h"
#include "data/repositories/transit_sheet_repository.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/transit/transit_table.h"

#include <QString>

#include <vector>

namespace sk {

// The definitions of transit tables; their values are in the sheet store. Deletion is soft;
// archived tables stay in every list (the screens sort and filter). Lists come in id order.
class TransitTableRepository {
public:
    virtual ~TransitTableRepository() = default;

    // `alreadyExists` when a live table has the id; a soft-deleted one is replaced.
    virtual Result<TransitTable, RepositoryError> create(const TransitTable& table) = 0;
    // Stores the table under its id whatever is there, live or deleted, as given.
    virtual Result<TransitTable, RepositoryError> save(const TransitTable& table) = 0;
    virtual Result<TransitTable, RepositoryError> getById(const QString& id) = 0;
    // Every live table, archived ones included.
    virtual Result<std::vector<TransitTable>, RepositoryError> getAll() = 0;
    virtual WatchStream<std::vector<TransitTable>> watchAll() = 0;
    // Sets only `deletedAt`, to now in UTC, also on a table deleted before; `Success` and no
    // write for an id with no table.
    virtual Result<Unit, RepositoryError> deleteById(const QString& id) = 0;
    // Every record goes, soft-deleted ones included; the box file is compacted.
    virtual Result<Unit, RepositoryError> clearAll() = 0;

    // Start-up repair: every soft-deleted table that still has a readable sheet is live again,
    // its `updatedAt` the later of its own and the sheet's. A table or sheet that cannot be read
    // is logged and left as it is; nothing here stops start-up. Answers how many came back; a
    // second run finds none.
    virtual int reviveSoftDeletedTablesWithExistingSheets(TransitSheetRepository& sheets) = 0;
};

}  // namespace sk
