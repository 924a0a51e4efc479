#pragma once

#include "domain/common/json.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// Readers of the JSON texts inside stored records whose damage makes the record unreadable.
// Each throws StoredJsonError (data/mappers/json_text.h), naming `part`, for text that
// is not JSON or a value of the wrong kind.

Json parseStoredJson(const QString& text, const char* part);

// The member's value, null when absent; fails when `object` is no object.
const Json& strictMember(const Json& object, const char* key, const char* part);

// The member's text; none when the member is absent or null.
std::optional<QString> strictOptionalText(const Json& object, const char* key, const char* part);
// The member's text; absent or null fails too.
QString strictText(const Json& object, const char* key, const char* part);
// The member's number truncated to an integer.
std::int64_t strictInteger(const Json& object, const char* key, const char* part);
// An object of text values; null gives an empty map.
QMap<QString, QString> strictTextMap(const Json& value, const char* part);

}  // namespace sk
