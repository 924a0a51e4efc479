#pragma once

#include "domain/common/json.h"
#include "domain/entities/group.h"

namespace sk {

// An item is {"id": id, "value": value}. A group has one key per field, named as the field and
// in its order; optional fields only when present, times as UTC ISO-8601 texts. The readers are
// lenient: the version defaults to 1, `isActive` to true, a missing time to the epoch; items
// are read as they stand (dropping damaged ones is the store's business).
Json groupItemToJson(const GroupItem& item);
GroupItem groupItemFromJson(const Json& json);
Json groupToJson(const Group& group);
Group groupFromJson(const Json& json);

}  // namespace sk
