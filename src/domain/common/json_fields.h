#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

// The one way every entity codec writes its keys; the readers are JsonReader's (lenient over
// entity JSON).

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

}  // namespace sk
