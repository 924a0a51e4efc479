/*
 * Reads members out of stored JSON and throws as soon as one has the wrong kind, instead of
 * putting a default in its place. The typed readers of a member build on strictMember, which turns
 * an absent member into null, so each of them decides what null means: none for an optional text,
 * a failure for a required text or a number.
 */
#include "data/mappers/strict_json_readers.h"

#include "data/mappers/json_text.h"

#include <cmath>
#include <string>

namespace sk {

namespace {

// Marked noreturn so that strictInteger can end with it and return nothing.
[[noreturn]] void fail(const char* part, const std::string& problem) {
    throw StoredJsonError(std::string("The stored ") + part + " " + problem + ".");
}

}  // namespace

const Json& strictMember(const Json& object, const char* key, const char* part) {
    // Static because it is returned by reference and must outlive the call. A found member is a
    // reference into `object`, so that one must outlive the result.
    static const Json absent;
    if (!object.is_object()) fail(part, "is not a JSON object");
    const auto found = object.find(key);
    return found == object.end() ? absent : *found;
}

Json parseStoredJson(const QString& text, const char* part) {
    auto value = parseJson(text);
    if (!value) fail(part, "is not valid JSON");
    return std::move(*value);
}

std::optional<QString> strictOptionalText(const Json& object, const char* key, const char* part) {
    const Json& value = strictMember(object, key, part);
    if (value.is_null()) return std::nullopt;
    const auto text = jsonString(value);
    if (!text) fail(part, std::string("has a \"") + key + "\" that is not a text");
    return text;
}

QString strictText(const Json& object, const char* key, const char* part) {
    auto text = strictOptionalText(object, key, part);
    if (!text) fail(part, std::string("lacks its \"") + key + "\"");
    return *text;
}

std::int64_t strictInteger(const Json& object, const char* key, const char* part) {
    const Json& value = strictMember(object, key, part);
    if (value.is_number_integer()) return value.get<std::int64_t>();
    // Infinity and NaN have no integer and fail. The fraction is cut towards zero: 3.9 gives 3 and
    // -3.9 gives -3.
    if (value.is_number_float() && std::isfinite(value.get<double>()))
        return static_cast<std::int64_t>(std::trunc(value.get<double>()));
    fail(part, std::string("has a \"") + key + "\" that is not a number");
}

QMap<QString, QString> strictTextMap(const Json& value, const char* part) {
    QMap<QString, QString> texts;
    if (value.is_null()) return texts;
    if (!value.is_object()) fail(part, "is not a JSON object");
    for (auto it = value.begin(); it != value.end(); ++it) {
        const auto text = jsonString(it.value());
        // One wrong value fails the whole map; the texts gathered so far are dropped.
        if (!text) fail(part, "holds a value that is not a text");
        texts.insert(QString::fromStdString(it.key()), *text);
    }
    return texts;
}

}  // namespace sk
