#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace sk {

// The JSON value of every stored and exchanged document above the box store. It keeps the key
// order it was given and keeps an integer (5) apart from a real (5.0). A JSON null stands for
// an absent value.
using Json = nlohmann::ordered_json;

// Compact JSON text (no spaces), non-ASCII written as UTF-8. Invalid UTF-8 inside strings is
// replaced rather than thrown.
QString dumpJson(const Json& value);

// The value of a JSON text; none when the text is not JSON.
std::optional<Json> parseJson(const QString& text);
// The value of a JSON text in UTF-8, as Json::parse gives it, and its Json::exception when the
// text is not JSON; several times quicker on documents of many maps.
Json parseJsonText(std::string_view text);

// A JSON string from a QString, and the QString inside a JSON string (none for other kinds).
Json toJson(const QString& text);
std::optional<QString> jsonString(const Json& value);

// Equality by content: maps compare key by key whatever their order, lists item by item, and
// numbers by value (5 equals 5.0). Entities use it for their JSON-valued fields.
bool jsonContentEquals(const Json& a, const Json& b);

// The same document: the same kinds (an integer is never the real of the same value), maps with
// the same members in the same order. What reads the one reads the other alike.
bool jsonIdentical(const Json& a, const Json& b);
// A hash that jsonIdentical documents share.
struct JsonIdenticalHash {
    std::size_t operator()(const Json& value) const;
};
struct JsonIdenticalEqual {
    bool operator()(const Json& a, const Json& b) const { return jsonIdentical(a, b); }
};

}  // namespace sk
