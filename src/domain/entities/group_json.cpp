/*
 * Converts groups and their items to JSON and back. The item converters are passed to the list
 * helpers, so an item has the same form alone and inside a group. No clock is involved in reading,
 * so the same JSON gives equal groups each time.
 */
#include "domain/entities/group_json.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"

namespace sk {

Json groupItemToJson(const GroupItem& item) {
    // The JSON library turns a braced list of pairs that start with a text into an object.
    return Json{{"id", toJson(item.id)}, {"value", toJson(item.value)}};
}

GroupItem groupItemFromJson(const Json& json) {
    const JsonReader in(json);
    // Missing keys give empty texts, so a damaged item stays in the list as an empty entry and
    // keeps its place.
    return GroupItem{in.text("id", QString()), in.text("value", QString())};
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
    const JsonReader in(json);
    Group group;
    group.id = in.text("id", QString());
    group.name = in.text("name", QString());
    // Code and description are optional and count as absent when blank, whereas id and name fall
    // back to an empty text.
    group.code = in.nonBlankText("code");
    group.description = in.nonBlankText("description");
    group.color = in.wholeNumber("color");
    group.items = in.list<GroupItem>("items", groupItemFromJson);
    group.version = in.wholeNumber("version", 1);
    group.isPinned = in.flag("isPinned", false);
    group.isActive = in.flag("isActive", true);
    group.archived = in.flag("archived", false);
    group.createdAt = in.time("createdAt").value_or(Timestamp());
    // The update time does not follow the creation time: with "createdAt" alone present, it is
    // still the default timestamp.
    group.updatedAt = in.time("updatedAt").value_or(Timestamp());
    group.deletedAt = in.time("deletedAt");
    return group;
}

}  // namespace sk
