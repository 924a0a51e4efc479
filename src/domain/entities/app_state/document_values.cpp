/*
 * Reads single JSON values for the app-state documents and builds the paths under which their
 * problems are reported. The readers that take a path treat null as absent without a report, and
 * report a value of the wrong kind before falling back to none or a default. The others have no
 * way to report and stay silent.
 */
#include "domain/entities/app_state/document_values.h"

#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"

#include <algorithm>
#include <cstdint>

namespace sk {

QString memberPath(const QString& parent, const char* key) {
    const QString name = QString::fromUtf8(key);
    return parent.isEmpty() ? name : parent + QLatin1Char('.') + name;
}

// Paths nest by passing one result as the next parent: elementPath("recentEvents", 3) gives
// "recentEvents[3]", and memberPath on that with "metadata" gives "recentEvents[3].metadata".
QString elementPath(const QString& parent, std::size_t index) {
    return parent + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

std::optional<Timestamp> readTime(const Json& value) {
    const std::optional<QString> text = jsonString(value);
    if (!text) return std::nullopt;
    return Timestamp::parseIso8601(*text);
}

std::optional<QString> readTextOrNull(const Json& value, const QString& path, JsonProblems& problems) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) {
        problems.report(path, QStringLiteral("is not a text"));
        return std::nullopt;
    }
    return jsonString(value);
}

std::optional<bool> readBoolOrNull(const Json& value, const QString& path, JsonProblems& problems) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_boolean()) {
        problems.report(path, QStringLiteral("is not a boolean"));
        return std::nullopt;
    }
    return value.get<bool>();
}

std::optional<Timestamp> readTimeTextOrNull(const Json& value, const QString& path,
                                            JsonProblems& problems) {
    const std::optional<QString> text = readTextOrNull(value, path, problems);
    if (!text) return std::nullopt;
    // A text that is no valid time gives none without a report; only a wrong kind is reported, by
    // readTextOrNull.
    return Timestamp::parseIso8601(*text);
}

std::optional<QString> anyValueAsText(const Json& value) {
    // Null must be caught here, because textForm would turn it into the text "null".
    if (value.is_null()) return std::nullopt;
    return textForm(value);
}

int readSchemaVersion(const Json& value, const QString& path, JsonProblems& problems) {
    if (value.is_null()) return 1;
    if (!value.is_number()) {
        problems.report(path, QStringLiteral("is not a number"));
        return 1;
    }
    const std::int64_t version = asInt(value).value_or(1);
    // Limits the value to the range of int before the cast: 3000000000 reads as 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(version, INT32_MIN, INT32_MAX));
}

}  // namespace sk
