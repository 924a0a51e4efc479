/*
 * Translates between Local Sync's HTTP bodies and JSON. Outgoing objects become UTF-8 replies, and
 * incoming bytes pass through strict decoding and parsing before their fields are read. The field
 * readers build on one text form, so a number and the same number sent as text are read alike.
 */
#include "application/localsync/local_sync_wire.h"

#include "application/localsync/local_sync_http_server.h"

#include <QStringDecoder>

namespace sk {

LocalSyncHttpReply localSyncJsonReply(int status, const Json& object) {
    LocalSyncHttpReply reply;
    reply.status = status;
    reply.headers.emplace_back("content-type", kJsonContentType);
    reply.body = dumpJson(object).toUtf8();
    return reply;
}

LocalSyncHttpReply localSyncErrorReply(int status, const QString& message) {
    Json object = Json::object();
    object["error"] = message.toStdString();
    return localSyncJsonReply(status, object);
}

std::optional<QString> decodeLocalSyncUtf8(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the bytes an error instead of keeping it
    // for a later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

std::optional<Json> parseLocalSyncJsonObject(const QByteArray& body) {
    // Handled apart because empty text is not valid JSON.
    if (body.isEmpty()) return Json::object();
    const auto text = decodeLocalSyncUtf8(body);
    auto parsed = text ? parseJson(*text) : std::nullopt;
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

std::optional<QString> localSyncJsonTextForm(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    // Text is returned without JSON quotes; a number such as 8080 goes on to the dump and becomes
    // "8080".
    if (const auto text = jsonString(*found)) return text;
    return dumpJson(*found);
}

QString trimmedLocalSyncJsonTextForm(const Json& object, const char* key) {
    return localSyncJsonTextForm(object, key).value_or(QString()).trimmed();
}

std::optional<std::int64_t> decimalLocalSyncJsonTextForm(const Json& object, const char* key) {
    const auto text = localSyncJsonTextForm(object, key);
    if (!text) return std::nullopt;
    bool ok = false;
    // Both 8080 and " 8080 " give 8080, while "80.5", blank text or a value beyond 64 bits clears
    // `ok`.
    const qlonglong value = text->trimmed().toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

}  // namespace sk
