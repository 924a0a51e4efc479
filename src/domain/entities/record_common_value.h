#pragma once

#include "domain/common/json.h"
#include "domain/entities/saved_record.h"

#include <QString>

namespace sk {

// The value of a form-wide field in a saved record. A key in `commonValues` wins, even when its
// value is null; records kept before common values existed hold it in each student's values, so
// the first student's (in the map's order) stands for all. Null when neither has it.
Json resolveCommonFieldValueFromRecord(const SavedRecord& record, const QString& fieldId);

}  // namespace sk
