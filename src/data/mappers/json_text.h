#pragma once

#include "domain/common/json.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

namespace sk {

// A value that has no faithful JSON text: a string that is not valid UTF-8, or a number that is
// not finite (which the JSON writer would silently turn into null).
class JsonEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The compact JSON text of the value; throws JsonEncodingError rather than storing anything
// other than the value itself.
QString encodeJsonText(const Json& value);

// A stored JSON text that is not JSON at all: the record holding it cannot be read.
class StoredJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The JSON of a stored text, none for the empty text. Throws StoredJsonError naming `what`
// ("form note of the template") for text that is not JSON.
std::optional<Json> decodeJsonText(const QString& text, const std::string& what);

}  // namespace sk
