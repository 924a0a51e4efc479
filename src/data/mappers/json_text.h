#pragma once

#include "domain/common/json.h"

#include <QString>

#include <stdexcept>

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

}  // namespace sk
