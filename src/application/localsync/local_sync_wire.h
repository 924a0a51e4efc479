#pragma once

#include "application/errors/any_error.h"
#include "domain/common/json.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

struct LocalSyncHttpReply;

// A failure of a Local Sync operation: a StateError whose message is shown as it is.
inline AnyError localSyncStateError(const QString& message) { return AnyError(StateError(message)); }

// A JSON reply of a Local Sync server.
LocalSyncHttpReply localSyncJsonReply(int status, const Json& object);
// A JSON reply {"error": message}.
LocalSyncHttpReply localSyncErrorReply(int status, const QString& message);

// The text of a UTF-8 byte sequence; none when a byte sequence is malformed.
std::optional<QString> decodeLocalSyncUtf8(const QByteArray& bytes);
// A request or answer body as a JSON object, an empty body counting as an empty one; none when it
// is not UTF-8, not JSON or not an object.
std::optional<Json> parseLocalSyncJsonObject(const QByteArray& body);

// A JSON value in its text form: a text as it is, other values as their JSON text; none for an
// absent key or null.
std::optional<QString> localSyncJsonTextForm(const Json& object, const char* key);
// The text form trimmed; empty for an absent key or null.
QString trimmedLocalSyncJsonTextForm(const Json& object, const char* key);
// The text form read as a decimal integer; none when it is not one.
std::optional<std::int64_t> decimalLocalSyncJsonTextForm(const Json& object, const char* key);

}  // namespace sk
