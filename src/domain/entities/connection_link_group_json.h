#pragma once

#include "domain/common/json.h"
#include "domain/entities/connection_link_group.h"

namespace sk {

// {"ownerFormId", "linkId", "formIds", "groupIds", "createdAt" (UTC ISO-8601)}, in this order.
Json connectionLinkGroupToJson(const ConnectionLinkGroup& group);

// Texts are the values' text forms ("ownerFormId" trimmed, the rest as they stand), list items
// blank after trimming are left out, a missing or unreadable time is the epoch. Fails only when
// "formIds" or "groupIds" holds something other than a list or null; the message names the key.
Result<ConnectionLinkGroup, JsonError> connectionLinkGroupFromJson(const Json& json);

}  // namespace sk
