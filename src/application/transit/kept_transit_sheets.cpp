/*
 * Serves repeated reads of one table's sheet from a decoded copy, tagged with the store's revision
 * and renewed by successful reads and saves.
 */
#include "application/transit/kept_transit_sheets.h"

namespace sk {

void KeptTransitSheets::keep(const TransitSheet& sheet) const {
    const std::optional<std::uint64_t> revision = sheets_.revision();
    // Without a revision a later read could not tell whether the copy is still current, so none is
    // held.
    if (revision) kept_ = Kept{sheet, *revision};
    else kept_.reset();
}

Result<std::optional<TransitSheet>, RepositoryError> KeptTransitSheets::getByTableId(const QString& tableId) const {
    if (kept_ && kept_->sheet.tableId == tableId && sheets_.revision() == kept_->revision)
        return Success(std::optional<TransitSheet>(kept_->sheet));
    auto stored = sheets_.getByTableId(tableId);
    if (stored.isSuccess() && stored.value()) keep(*stored.value());
    return stored;
}

Result<TransitSheet, RepositoryError> KeptTransitSheets::save(const TransitSheet& sheet) {
    auto saved = sheets_.save(sheet);
    if (saved.isSuccess()) keep(saved.value());
    return saved;
}

}  // namespace sk
