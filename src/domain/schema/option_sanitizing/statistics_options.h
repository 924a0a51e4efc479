#pragma once

#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/schema/option_shape_error.h"

namespace sk {

// The options a statistics field is stored with: the map of the statistics configuration read
// from the stored ones. This is the one place the field sanitiser asks for them.
Result<Json, OptionShapeError> sanitizeStatisticsOptions(const Json& stored);

}  // namespace sk
