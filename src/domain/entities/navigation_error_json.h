#pragma once

#include "domain/common/json.h"
#include "domain/entities/navigation_error.h"

namespace sk {

// {"id", "requestedPath", "reason", "occurredAt" (the held time's ISO-8601 text, "Z" for UTC),
// "isUserFacing", "previousPath", "appVersion", "navStack"}, in this order, the optional ones
// written as null when absent; the paths (those of the stack included) without query or
// fragment.
Json navigationErrorToJson(const NavigationError& error);

// Fails, naming the key, when "id", "requestedPath", "reason" or "occurredAt" is missing or no
// text, when "occurredAt" is no time, when "isUserFacing" is present and no boolean (missing or
// null gives true), when "previousPath" or "appVersion" is present and no text, or when
// "navStack" is present and no list of texts. A time without zone stays local time. Paths come
// back without query or fragment, whatever older files hold.
Result<NavigationError, JsonError> navigationErrorFromJson(const Json& json);

}  // namespace sk
