#include "domain/common/json_fields.h"

#include "domain/common/digest.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

namespace sk {

const Json& jsonMember(const Json& document, const char* key) {
    static const Json absent;
    if (!document.is_object()) return absent;
    const auto found = document.find(key);
    return found == document.end() ? absent : *found;
}

QString readText(const Json& document, const char* key, const QString& fallback) {
    return jsonString(jsonMember(document, key)).value_or(fallback);
}

std::optional<QString> readOptionalText(const Json& document, const char* key) {
    auto text = jsonString(jsonMember(document, key));
    if (!text || isBlank(*text)) return std::nullopt;
    return text;
}

std::optional<QString> readSha256(const Json& document, const char* key) {
    auto text = jsonString(jsonMember(document, key));
    if (!text || !isSha256Hex(*text)) return std::nullopt;
    return text;
}

std::int64_t readInteger(const Json& document, const char* key, std::int64_t fallback) {
    return readOptionalInteger(document, key).value_or(fallback);
}

std::optional<std::int64_t> readOptionalInteger(const Json& document, const char* key) {
    return asInt(jsonMember(document, key));
}

std::optional<double> readOptionalReal(const Json& document, const char* key) {
    const Json& value = jsonMember(document, key);
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

bool readFlag(const Json& document, const char* key, bool fallback) {
    const Json& value = jsonMember(document, key);
    return value.is_boolean() ? value.get<bool>() : fallback;
}

std::optional<Timestamp> readTime(const Json& document, const char* key) {
    const auto text = jsonString(jsonMember(document, key));
    if (!text) return std::nullopt;
    return Timestamp::parseIso8601(trimUnicode(*text));
}

QStringList readTextList(const Json& document, const char* key) {
    QStringList texts;
    const Json& value = jsonMember(document, key);
    if (!value.is_array()) return texts;
    for (const Json& item : value) {
        if (auto text = jsonString(item)) texts.append(*text);
    }
    return texts;
}

QMap<QString, QString> readTextMap(const Json& document, const char* key) {
    QMap<QString, QString> texts;
    const Json& value = jsonMember(document, key);
    if (!value.is_object()) return texts;
    for (const auto& [name, item] : value.items()) {
        texts.insert(QString::fromStdString(name), item.is_null() ? QString() : textForm(item));
    }
    return texts;
}

Json readObject(const Json& document, const char* key) {
    const Json& value = jsonMember(document, key);
    return value.is_object() ? value : Json::object();
}

std::optional<QByteArray> readBytes(const Json& document, const char* key) {
    const auto text = jsonString(jsonMember(document, key));
    if (!text || text->isEmpty()) return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return *decoded;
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
