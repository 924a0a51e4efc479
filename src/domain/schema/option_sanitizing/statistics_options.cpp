/*
 * Reads the stored options into a statistics configuration and writes that back as a map; a shape
 * error is returned instead.
 */
#include "domain/schema/option_sanitizing/statistics_options.h"

#include "domain/schema/statistics/statistics_field_config.h"

namespace sk {

Result<Json, OptionShapeError> sanitizeStatisticsOptions(const Json& stored) {
    return extractStatisticsFieldConfig(stored).map(
        [](const StatisticsFieldConfig& config) { return config.toMap(); });
}

}  // namespace sk
