#pragma once

#include "domain/common/json.h"
#include "domain/entities/transit/transit_sheet.h"

namespace sk {

// The sheet as {"id", "tableId", "rows", "subtopicSharedFormValues", "updatedAt" (the sheet's
// update time), "schemaVersion"}, each row as {"subtopicValues", "tpValue", "tpValuesByPageId",
// "columnNotes", "rowUpdatedAt"}; times as UTC ISO-8601 texts. The reader is lenient: cell
// values and notes read as their text form (null as the empty text), a row that is no map as an
// empty row, a missing time as the epoch, the schema version defaults to 3.
Json transitStudentRowToJson(const TransitStudentRow& row);
TransitStudentRow transitStudentRowFromJson(const Json& json);
Json transitSheetToJson(const TransitSheet& sheet);
TransitSheet transitSheetFromJson(const Json& json);

}  // namespace sk
