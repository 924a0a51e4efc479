#include "domain/entities/group_json.h"

#include "domain/common/json_fields.h"

namespace sk {

Json groupItemToJson(const GroupItem& item) {
    return Json{{"id", toJson(item.id)}, {"value", toJson(item.value)}};
}

GroupItem groupItemFromJson(const Json& json) {
    return GroupItem{readText(json, "id"), readText(json, "value")};
}

Json groupToJson(const Group& group) {
    Json json = Json::object();
    json["id"] = toJson(group.id);
    json["name"] = toJson(group.name);
    putOptional(json, "code", group.code);
    putOptional(json, "description", group.description);
    putOptional(json, "color", group.color);
    json["items"] = listToJson(group.items, groupItemToJson);
    json["version"] = group.version;
    json["isPinned"] = group.isPinned;
    json["isActive"] = group.isActive;
    json["archived"] = group.archived;
    json["createdAt"] = timeToJson(group.createdAt);
    json["updatedAt"] = timeToJson(group.updatedAt);
    putOptional(json, "deletedAt", group.deletedAt);
    return json;
}

Group groupFromJson(const Json& json) {
    Group group;
    group.id = readText(json, "id");
    group.name = readText(json, "name");
    group.code = readOptionalText(json, "code");
    group.description = readOptionalText(json, "description");
    group.color = readOptionalInteger(json, "color");
    group.items = readList<GroupItem>(json, "items", groupItemFromJson);
    group.version = readInteger(json, "version", 1);
    group.isPinned = readFlag(json, "isPinned", false);
    group.isActive = readFlag(json, "isActive", true);
    group.archived = readFlag(json, "archived", false);
    group.createdAt = readTime(json, "createdAt").value_or(Timestamp());
    group.updatedAt = readTime(json, "updatedAt").value_or(Timestamp());
    group.deletedAt = readTime(json, "deletedAt");
    return group;
}

}  // namespace sk
