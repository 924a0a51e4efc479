#pragma once

#include "data/models/transit_sheet_model.h"
#include "domain/entities/transit/transit_sheet.h"

#include <memory>

namespace sk {

struct TransitSheetEntityMapper {
    // A new record of the sheet, rows as {"subtopicValues", "tpValue", "tpValuesByPageId",
    // "columnNotes", "rowUpdatedAt" (UTC ISO-8601)} by student id. Throws JsonEncodingError when a
    // value has no faithful JSON text.
    static std::shared_ptr<TransitSheetModel> toModel(const TransitSheet& sheet);
};

struct TransitSheetModelMapper {
    // The sheet of a record. Rows must be an object of objects whose maps hold texts only (absent
    // maps are empty, an absent "tpValue" is empty); a row time that is absent or not a time is
    // the sheet's. Shared values that are no object read as none. Anything else that is not JSON
    // or not of its shape throws JsonError.
    static TransitSheet toEntity(const TransitSheetModel& model);
};

}  // namespace sk
