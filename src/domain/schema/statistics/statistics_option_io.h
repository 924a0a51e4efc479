#pragma once

#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/schema/option_shape_error.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// The value rules that the statistics configuration and its three item types share.

// The number under the key truncated to an integer; the fallback when the key is missing or
// null. Any other kind of value, a text of digits included, is a shape error naming the key.
Result<std::int64_t, OptionShapeError> readStatisticsWholeNumber(const Json& map, const char* key,
                                                                 std::int64_t fallback);

// A 32-bit ARGB colour as normalizeClassSelectorColorValue reads it.
std::optional<std::uint32_t> readStatisticsColor(const Json& map, const char* key);

// Writes the trimmed text under the key only when it is not blank, so a title of only blanks
// is never stored.
void putStatisticsOverride(Json& map, const char* key, const std::optional<QString>& text);

// Writes the colour as an integer only when it is set.
void putStatisticsColor(Json& map, const char* key, const std::optional<std::uint32_t>& color);

}  // namespace sk
