/*
 * Builds the JSON object that is queued for online sync from a single group.
 */
#include "application/groups/group_sync_payload.h"

#include "domain/common/json_fields.h"
#include "domain/entities/group_json.h"

namespace sk {

Json groupSyncPayload(const Group& group) {
    // The assignments follow the key order fixed in the header; keep both in step when adding a
    // key.
    Json payload = Json::object();
    payload["id"] = toJson(group.id);
    payload["name"] = toJson(group.name);
    // putOptional spares a test here and at the other optional fields.
    putOptional(payload, "code", group.code);
    putOptional(payload, "description", group.description);
    putOptional(payload, "colorValue", group.color);
    payload["items"] = listToJson(group.items, groupItemToJson);
    payload["version"] = group.version;
    payload["archived"] = group.archived;
    payload["isActive"] = group.isActive;
    payload["isPinned"] = group.isPinned;
    payload["createdAt"] = timeToJson(group.createdAt);
    payload["updatedAt"] = timeToJson(group.updatedAt);
    putOptional(payload, "deletedAt", group.deletedAt);
    return payload;
}

}  // namespace sk
