/*
 * Stores one sheet per table directly in a box, without an EntityBox, so there is no soft delete:
 * a deleted sheet is gone. Plain calls run inside guardRepository with the operation from
 * sheetOperation, where requireOk turns a failed store result into an exception and the guard
 * turns that into a failed Result. Reading by id and watching share readSheet, so both treat a
 * missing sheet as an empty optional.
 */
#include "data/repositories/borv_transit_sheet_repository.h"

#include "data/common/box_change_source.h"
#include "data/common/box_key.h"
#include "data/common/repository_guard.h"
#include "data/common/store_failure.h"
#include "data/mappers/transit_sheet_mapper.h"
#include "data/repositories/transit_log.h"

namespace sk {

namespace {

RepositoryOperation sheetOperation(const char* name) {
    return RepositoryOperation{QStringLiteral("BorvTransitSheetRepository"), QString::fromLatin1(name),
                               /*logsCaughtErrors=*/true, kTransitLogComponent};
}

// A missing key gives an empty optional, while a sheet that cannot be mapped throws, so callers
// can tell "none" from "unreadable".
std::optional<TransitSheet> readSheet(const borv::Box<TransitSheetModel>& box, const QString& tableId) {
    const auto stored = box.read(boxKey(tableId));
    if (!stored) return std::nullopt;
    return TransitSheetModelMapper::toEntity(*stored);
}

}  // namespace

std::unique_ptr<BorvTransitSheetRepository> BorvTransitSheetRepository::open(borv::BorvImpl& store) {
    auto box = requireOk(store.openBox<TransitSheetModel>(kBoxName));
    return std::unique_ptr<BorvTransitSheetRepository>(new BorvTransitSheetRepository(std::move(box)));
}

BorvTransitSheetRepository::BorvTransitSheetRepository(std::shared_ptr<borv::Box<TransitSheetModel>> box)
    : box_(std::move(box)) {}

Result<std::optional<TransitSheet>, RepositoryError> BorvTransitSheetRepository::getByTableId(
    const QString& tableId) {
    return guardRepository<std::optional<TransitSheet>>(sheetOperation("getByTableId"),
                                                        [&] { return readSheet(*box_, tableId); });
}

// Looks at the key alone and maps nothing, so it can say true for a sheet that getByTableId
// answers with an error.
Result<bool, RepositoryError> BorvTransitSheetRepository::hasSheet(const QString& tableId) {
    return guardRepository<bool>(sheetOperation("hasSheet"), [&] { return box_->containsKey(boxKey(tableId)); });
}

Result<TransitSheet, RepositoryError> BorvTransitSheetRepository::save(const TransitSheet& sheet) {
    return guardRepository<TransitSheet>(sheetOperation("save"), [&] {
        requireOk(box_->put(boxKey(sheet.tableId), TransitSheetEntityMapper::toModel(sheet)));
        return sheet;
    });
}

Result<Unit, RepositoryError> BorvTransitSheetRepository::deleteByTableId(const QString& tableId) {
    return guardRepository<Unit>(sheetOperation("deleteByTableId"), [&] {
        requireOk(box_->deleteKey(boxKey(tableId)));
        return Unit{};
    });
}

// A deletion reads as none from the box just as well, so every event is answered by one read.
WatchStream<std::optional<TransitSheet>> BorvTransitSheetRepository::watchByTableId(const QString& tableId) {
    // The reader holds the shared box and its own copy of the id, so it does not depend on the
    // repository or on the caller's string.
    return WatchStream<std::optional<TransitSheet>>(
        boxKeyChanges(box_, boxKey(tableId)), [box = box_, tableId] { return readSheet(*box, tableId); });
}

Result<Unit, RepositoryError> BorvTransitSheetRepository::clearAll() {
    return guardRepository<Unit>(sheetOperation("clearAll"), [&] {
        requireOk(box_->clear());
        // Comes after the clear so that the cleared sheets are what it can compact away. If it
        // fails the call reports an error although the sheets are already gone.
        requireOk(box_->compact());
        return Unit{};
    });
}

// Asks isOpen first; a closed box has no revision to compare, which an empty optional says.
std::optional<std::uint64_t> BorvTransitSheetRepository::revision() const {
    if (!box_->isOpen()) return std::nullopt;
    return box_->revision();
}

}  // namespace sk
