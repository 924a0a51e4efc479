#pragma once

#include "domain/common/json.h"
#include "domain/common/json_error.h"

#include <QByteArray>
#include <QByteArrayView>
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
// The same text in UTF-8.
QByteArray encodeJsonUtf8(const Json& value);

// The JSON of a stored text, none for the empty text. Throws JsonError under the path `what`
// ("form note of the template") for text that is not JSON: the record holding it cannot be read.
std::optional<Json> decodeJsonText(const QString& text, const std::string& what);
// The same from the text's UTF-8 form.
std::optional<Json> decodeJsonUtf8(QByteArrayView utf8, const std::string& what);

// The JSON of a stored text that must hold some: the empty text fails like any other text that
// is not JSON.
Json decodeRequiredJsonText(const QString& text, const std::string& what);

// The error for a stored JSON value of the wrong kind, `problem` completing "The stored <what> "
// ("is not a JSON object").
JsonError storedJsonError(const std::string& what, const std::string& problem);

}  // namespace sk
