#pragma once

#include "application/archive/archive_package_types.h"
#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/group.h"

#include <QString>

#include <vector>

namespace sk {

// The group object that groups and forms packages carry: "id", "name", "code", "description",
// "colorValue", "items" ({"id", "value"} in item order), "version", "archived", "isPinned",
// "isActive", "createdAt", "updatedAt", "deletedAt", in that order; code, description, colour and
// deletion time only when the group has one; times as UTC ISO-8601.
Json serializeArchiveGroup(const Group& group);

// A group object read back. Any JSON value stands for text ("code": 5 is "5"); "colorValue" and
// "version" must be numbers (truncated toward zero), the flags booleans, "items" an array of
// objects each with "id" and "value", any of them null counting as absent. Without "id" or
// "name", or with a member of the wrong type, reading fails saying which. Absent: no code,
// description or colour, no items, version 1, not archived, not pinned, active, created and
// updated `now`, not deleted. Item ids are kept as written.
Result<Group, QString> deserializeArchiveGroup(const Json& object, const Timestamp& now);

// The groups of "sections/groups.json" in their order; none when the member is absent or no
// array. Every element must be a group object: the first that is not fails the whole reading.
Result<std::vector<Group>, QString> decodePackagedGroups(const ArchiveDecodedPackage& files, const Timestamp& now);

}  // namespace sk
