#pragma once

#include "domain/common/json.h"
#include "domain/entities/group.h"

#include <QString>

namespace sk {

// The outbox kind of a group.
inline const QString kGroupEntityKind = QStringLiteral("group");

// What online sync sends of a group, keys in this order: "id", "name", "code", "description",
// "colorValue" (ARGB32), "items" (objects of exactly "id" and "value", in item order), "version",
// "archived", "isActive", "isPinned", "createdAt", "updatedAt", "deletedAt". An optional value that
// is absent is left out; times are UTC ISO-8601 texts. The receiving devices read the same keys,
// so they never change.
Json groupSyncPayload(const Group& group);

}  // namespace sk
