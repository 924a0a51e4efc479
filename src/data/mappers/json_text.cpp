/*
 * Turns JSON values into compact text and stored text back into values, with failures reported as
 * the caller's error types. Both encoders go through one helper that checks the numbers and then
 * writes. The decoders report bad text through a shared error builder, and the optional ones
 * return early on empty text.
 */
#include "data/mappers/json_text.h"

#include "domain/common/json_write.h"

#include <cmath>
#include <string>

namespace sk {

namespace {

// Recurses through arrays and objects to any depth, so [1, {"a": NaN}] throws at the inner NaN;
// integers need no check.
void requireFiniteNumbers(const Json& value) {
    if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        throw JsonEncodingError("A number that is not finite cannot be written as JSON.");
    }
    if (value.is_structured()) {
        for (const Json& item : value) requireFiniteNumbers(item);
    }
}

std::string compactText(const Json& value) {
    requireFiniteNumbers(value);
    try {
        return compactJsonUtf8(value);
    } catch (const Json::type_error& error) {
        throw JsonEncodingError(error.what());
    }
}

}  // namespace

QByteArray encodeJsonUtf8(const Json& value) {
    const std::string text = compactText(value);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString encodeJsonText(const Json& value) {
    const std::string text = compactText(value);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

JsonError storedJsonError(const std::string& what, const std::string& problem) {
    // With "form note" and "is not valid JSON" the message reads "The stored form note is not
    // valid JSON."
    return JsonError(QString::fromStdString(what),
                     QString::fromStdString("The stored " + what + " " + problem + "."));
}

std::optional<Json> decodeJsonText(const QString& text, const std::string& what) {
    if (text.isEmpty()) return std::nullopt;
    return decodeRequiredJsonText(text, what);
}

std::optional<Json> decodeJsonUtf8(QByteArrayView utf8, const std::string& what) {
    if (utf8.isEmpty()) return std::nullopt;
    // With exceptions off, a syntax error yields a discarded value, which must be tested before
    // use.
    Json value = Json::parse(utf8.begin(), utf8.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) throw storedJsonError(what, "is not valid JSON");
    return value;
}

Json decodeRequiredJsonText(const QString& text, const std::string& what) {
    auto value = parseJson(text);
    if (!value) throw storedJsonError(what, "is not valid JSON");
    return std::move(*value);
}

}  // namespace sk
