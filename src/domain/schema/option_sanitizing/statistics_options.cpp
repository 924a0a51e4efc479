#include "domain/schema/option_sanitizing/statistics_options.h"

namespace sk {

// Until the statistics configuration reads these options, they are kept as stored, so that
// sanitising never loses a statistics field's settings.
Result<Json, OptionShapeError> sanitizeStatisticsOptions(const Json& stored) { return Success(stored); }

}  // namespace sk
