#include "application/classes/class_sync_payloads.h"

#include "domain/entities/class_group_json.h"

namespace sk {
namespace {

// The entity's JSON with "color" renamed "colorValue" in its place.
Json withColorValueKey(const Json& entity) {
    Json payload = Json::object();
    for (const auto& [key, value] : entity.items()) payload[key == "color" ? "colorValue" : key] = value;
    return payload;
}

}  // namespace

Json classGroupSyncPayload(const ClassGroup& group) { return withColorValueKey(classGroupToJson(group)); }

Json studentSyncPayload(const Student& student) { return withColorValueKey(studentToJson(student)); }

}  // namespace sk
