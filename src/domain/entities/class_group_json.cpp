#include "domain/entities/class_group_json.h"

#include "domain/common/json_fields.h"

namespace sk {

Json classGroupToJson(const ClassGroup& group) {
    Json json = Json::object();
    json["id"] = toJson(group.id);
    json["name"] = toJson(group.name);
    putOptional(json, "code", group.code);
    putOptional(json, "notes", group.notes);
    putOptional(json, "color", group.color);
    json["archived"] = group.archived;
    json["isActive"] = group.isActive;
    json["isPinned"] = group.isPinned;
    json["createdAt"] = timeToJson(group.createdAt);
    json["updatedAt"] = timeToJson(group.updatedAt);
    putOptional(json, "deletedAt", group.deletedAt);
    return json;
}

ClassGroup classGroupFromJson(const Json& json) {
    ClassGroup group;
    group.id = readText(json, "id");
    group.name = readText(json, "name");
    group.code = readOptionalText(json, "code");
    group.notes = readOptionalText(json, "notes");
    group.color = readOptionalInteger(json, "color");
    group.archived = readFlag(json, "archived", false);
    group.isActive = readFlag(json, "isActive", true);
    group.isPinned = readFlag(json, "isPinned", false);
    group.createdAt = readTime(json, "createdAt").value_or(Timestamp());
    group.updatedAt = readTime(json, "updatedAt").value_or(Timestamp());
    group.deletedAt = readTime(json, "deletedAt");
    return group;
}

Json studentToJson(const Student& student) {
    Json json = Json::object();
    json["id"] = toJson(student.id);
    json["classGroupId"] = toJson(student.classGroupId);
    json["displayName"] = toJson(student.displayName);
    putOptional(json, "studentCode", student.studentCode);
    json["tags"] = textListToJson(student.tags);
    putOptional(json, "notes", student.notes);
    putOptional(json, "color", student.color);
    putOptional(json, "defaultColorValue", student.defaultColorValue);
    putOptional(json, "avatarImageSha256", student.avatarImageSha256);
    json["isActive"] = student.isActive;
    json["isPinned"] = student.isPinned;
    json["sortOrder"] = student.sortOrder;
    json["createdAt"] = timeToJson(student.createdAt);
    json["updatedAt"] = timeToJson(student.updatedAt);
    putOptional(json, "deletedAt", student.deletedAt);
    return json;
}

Student studentFromJson(const Json& json) {
    Student student;
    student.id = readText(json, "id");
    student.classGroupId = readText(json, "classGroupId");
    student.displayName = readText(json, "displayName");
    student.studentCode = readOptionalText(json, "studentCode");
    student.tags = readTextList(json, "tags");
    student.notes = readOptionalText(json, "notes");
    student.color = readOptionalInteger(json, "color");
    student.defaultColorValue = readOptionalInteger(json, "defaultColorValue");
    student.avatarImageSha256 = readSha256(json, "avatarImageSha256");
    student.isActive = readFlag(json, "isActive", true);
    student.isPinned = readFlag(json, "isPinned", false);
    student.sortOrder = readInteger(json, "sortOrder", 0);
    student.createdAt = readTime(json, "createdAt").value_or(Timestamp());
    student.updatedAt = readTime(json, "updatedAt").value_or(Timestamp());
    student.deletedAt = readTime(json, "deletedAt");
    return student;
}

}  // namespace sk
