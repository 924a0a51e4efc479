/*
 * Turns times, text lists and text maps into JSON values, and sets optional fields of a document.
 * An absent optional leaves the document untouched.
 */
#include "domain/common/json_fields.h"

namespace sk {

Json timeToJson(const Timestamp& time) { return toJson(time.toUtc().toIso8601()); }

Json textListToJson(const QStringList& texts) {
    // Made an array from the start, so that an empty list gives [] and not null.
    Json list = Json::array();
    for (const QString& text : texts) list.push_back(toJson(text));
    return list;
}

Json textMapToJson(const QMap<QString, QString>& texts) {
    Json map = Json::object();
    // QMap walks its keys in ascending order and Json keeps insertion order, so the members come
    // out sorted by key.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) map[it.key().toStdString()] = toJson(it.value());
    return map;
}

void putOptional(Json& document, const char* key, const std::optional<QString>& value) {
    if (value) document[key] = toJson(*value);
}

void putOptional(Json& document, const char* key, const std::optional<std::int64_t>& value) {
    if (value) document[key] = *value;
}

void putOptional(Json& document, const char* key, const std::optional<double>& value) {
    if (value) document[key] = *value;
}

void putOptional(Json& document, const char* key, const std::optional<Timestamp>& value) {
    if (value) document[key] = timeToJson(*value);
}

void putOptional(Json& document, const char* key, const std::optional<QByteArray>& value) {
    if (value) document[key] = value->toBase64().toStdString();
}

}  // namespace sk
