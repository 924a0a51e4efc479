#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/json_reader.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

// The keys of entity JSON documents, read leniently and written the one way every entity
// codec shares. A reader takes any JSON value as the document (a document that is no map reads
// as one without keys) and never fails: a missing key or a value of the wrong kind gives the
// fallback or none. Each reader is the lenient JsonReader's reader of that kind, by its name.

// A text as it stands; the fallback for any other kind of value.
QString readText(const Json& document, const char* key, const QString& fallback = {});

// A text that is not blank, as it stands; none for a blank text or another kind of value.
std::optional<QString> readOptionalText(const Json& document, const char* key);

// A SHA-256 as 64 lower-case hex digits; none for any other value, so a hash read from outside
// can never steer a path.
std::optional<QString> readSha256(const Json& document, const char* key);

// An integer, a real truncated or a text read as an integer (asInt); the fallback otherwise.
std::int64_t readInteger(const Json& document, const char* key, std::int64_t fallback);
std::optional<std::int64_t> readOptionalInteger(const Json& document, const char* key);

// A real or an integer as a real; none for anything else, a number text included.
std::optional<double> readOptionalReal(const Json& document, const char* key);

// Only the booleans count; anything else gives the fallback.
bool readFlag(const Json& document, const char* key, bool fallback);

// An ISO-8601 text (no zone means local time) as a UTC time; none when missing or unreadable.
std::optional<Timestamp> readTime(const Json& document, const char* key);

// A list of texts as they stand, other items left out; an empty list for anything else.
QStringList readTextList(const Json& document, const char* key);

// A map of texts: each key to its value's text form, the empty text for null; an empty map for
// anything but a map.
QMap<QString, QString> readTextMap(const Json& document, const char* key);

// A map as it stands; an empty map for anything else.
Json readObject(const Json& document, const char* key);

// Standard base64 text decoded; none when missing, empty or not base64.
std::optional<QByteArray> readBytes(const Json& document, const char* key);

// The UTC ISO-8601 text of a time.
Json timeToJson(const Timestamp& time);
Json textListToJson(const QStringList& texts);
Json textMapToJson(const QMap<QString, QString>& texts);

// Writes the key only when the value is present: texts as texts, times as UTC ISO-8601 texts,
// bytes as standard base64.
void putOptional(Json& document, const char* key, const std::optional<QString>& value);
void putOptional(Json& document, const char* key, const std::optional<std::int64_t>& value);
void putOptional(Json& document, const char* key, const std::optional<double>& value);
void putOptional(Json& document, const char* key, const std::optional<Timestamp>& value);
void putOptional(Json& document, const char* key, const std::optional<QByteArray>& value);

// A list of entities, each written by `write`.
template <typename T, typename Write>
Json listToJson(const QList<T>& items, Write write) {
    Json list = Json::array();
    for (const T& item : items) list.push_back(write(item));
    return list;
}

// The map items of a list under the key, each read by `read`; other items are left out.
template <typename T, typename Read>
QList<T> readList(const Json& document, const char* key, Read read) {
    QList<T> items;
    const Json& value = jsonMember(document, key);
    if (!value.is_array()) return items;
    for (const Json& item : value) {
        if (item.is_object()) items.append(read(item));
    }
    return items;
}

}  // namespace sk
