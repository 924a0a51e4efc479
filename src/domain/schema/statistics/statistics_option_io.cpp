/*
 * Numbers, colours and title overrides in statistics options are read and written here by shared
 * rules, so the configuration and its items treat missing and blank values alike.
 */
#include "domain/schema/statistics/statistics_option_io.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/unicode_text.h"

namespace sk {

Result<std::int64_t, OptionShapeError> readStatisticsWholeNumber(const Json& map, const char* key,
                                                                 std::int64_t fallback) {
    const Json& value = jsonMember(map, key);
    if (value.is_null()) return Success(fallback);
    if (!value.is_number())
        return Failure(OptionShapeError{QString::fromLatin1(key), QStringLiteral("a number")});
    // A number that asInt cannot turn into an integer gives the fallback, not an error.
    return Success(asInt(value).value_or(fallback));
}

std::optional<std::uint32_t> readStatisticsColor(const Json& map, const char* key) {
    return normalizeClassSelectorColorValue(jsonMember(map, key));
}

void putStatisticsOverride(Json& map, const char* key, const std::optional<QString>& text) {
    // Without text the map is left untouched, so the key stays absent.
    if (!text) return;
    const QString trimmed = trimUnicode(*text);
    if (!trimmed.isEmpty()) map[key] = toJson(trimmed);
}

void putStatisticsColor(Json& map, const char* key, const std::optional<std::uint32_t>& color) {
    // Widening to 64 bits keeps opaque colours positive: 0xFFFF0000 is stored as 4294901760, which
    // a signed 32-bit integer cannot hold.
    if (color) map[key] = static_cast<std::int64_t>(*color);
}

}  // namespace sk
