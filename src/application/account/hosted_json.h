#pragma once

#include "domain/common/json.h"

#include <QString>

namespace sk {

// A JSON value's text form, as the hosted backend's answers are read: a string as it is, null as
// the empty text, anything else as its compact JSON (7 gives "7").
QString jsonTextForm(const Json& value);
// The text form of the object's member; the empty text when the object lacks it or is no object.
QString jsonMemberTextForm(const Json& object, const char* key);

}  // namespace sk
