#include "data/mappers/json_text.h"

#include <cmath>
#include <string>

namespace sk {

namespace {

void requireFiniteNumbers(const Json& value) {
    if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        throw JsonEncodingError("A number that is not finite cannot be written as JSON.");
    }
    if (value.is_structured()) {
        for (const Json& item : value) requireFiniteNumbers(item);
    }
}

}  // namespace

QString encodeJsonText(const Json& value) {
    requireFiniteNumbers(value);
    try {
        const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::strict);
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    } catch (const Json::type_error& error) {
        throw JsonEncodingError(error.what());
    }
}

std::optional<Json> decodeJsonText(const QString& text, const std::string& what) {
    if (text.isEmpty()) return std::nullopt;
    auto value = parseJson(text);
    if (!value) throw StoredJsonError("The stored " + what + " is not valid JSON.");
    return value;
}

}  // namespace sk
