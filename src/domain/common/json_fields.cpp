#include "domain/common/json_fields.h"

namespace sk {

QString readText(const Json& document, const char* key, const QString& fallback) {
    return JsonReader(document).text(key, fallback);
}

std::optional<QString> readOptionalText(const Json& document, const char* key) {
    return JsonReader(document).nonBlankText(key);
}

std::optional<QString> readSha256(const Json& document, const char* key) {
    return JsonReader(document).sha256(key);
}

std::int64_t readInteger(const Json& document, const char* key, std::int64_t fallback) {
    return JsonReader(document).wholeNumber(key, fallback);
}

std::optional<std::int64_t> readOptionalInteger(const Json& document, const char* key) {
    return JsonReader(document).wholeNumber(key);
}

std::optional<double> readOptionalReal(const Json& document, const char* key) {
    return JsonReader(document).real(key);
}

bool readFlag(const Json& document, const char* key, bool fallback) {
    return JsonReader(document).flag(key, fallback);
}

std::optional<Timestamp> readTime(const Json& document, const char* key) {
    return JsonReader(document).time(key);
}

QStringList readTextList(const Json& document, const char* key) { return JsonReader(document).texts(key); }

QMap<QString, QString> readTextMap(const Json& document, const char* key) {
    return JsonReader(document).textMap(key);
}

Json readObject(const Json& document, const char* key) { return JsonReader(document).object(key); }

std::optional<QByteArray> readBytes(const Json& document, const char* key) {
    return JsonReader(document).bytes(key);
}

Json timeToJson(const Timestamp& time) { return toJson(time.toUtc().toIso8601()); }

Json textListToJson(const QStringList& texts) {
    Json list = Json::array();
    for (const QString& text : texts) list.push_back(toJson(text));
    return list;
}

Json textMapToJson(const QMap<QString, QString>& texts) {
    Json map = Json::object();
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
