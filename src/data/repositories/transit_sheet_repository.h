#pragma once

#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/transit/transit_sheet.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// The sheets of transit tables, at most one per table, keyed by the table's id. Deletion is
// for good.
class TransitSheetRepository {
public:
    virtual ~TransitSheetRepository() = default;

    // None when the table has no sheet.
    virtual Result<std::optional<TransitSheet>, RepositoryError> getByTableId(const QString& tableId) = 0;
    // Whether the table has a sheet, without reading it.
    virtual Result<bool, RepositoryError> hasSheet(const QString& tableId) = 0;
    // Replaces whatever sheet the table had, whatever its id; answers the sheet as given.
    virtual Result<TransitSheet, RepositoryError> save(const TransitSheet& sheet) = 0;
    // `Success` also when the table had no sheet.
    virtual Result<Unit, RepositoryError> deleteByTableId(const QString& tableId) = 0;
    // The table's sheet or none, at once and after every change of that one key.
    virtual WatchStream<std::optional<TransitSheet>> watchByTableId(const QString& tableId) = 0;
    // Every sheet goes; the box file is compacted.
    virtual Result<Unit, RepositoryError> clearAll() = 0;
    // Changes with every change of any stored sheet, whoever made it (a write, a deletion, a
    // write taken back because its append failed, a clear), and never otherwise: a reader may
    // keep a sheet it read while this stays the same. None while the sheets cannot be read (a
    // closed store). Never throws.
    virtual std::optional<std::uint64_t> revision() const = 0;
};

}  // namespace sk
