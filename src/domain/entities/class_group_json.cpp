/*
 * Turns classes and students into JSON objects and back, one key per field. The writers leave out
 * an absent optional, and the readers fetch the same keys through a JsonReader and put a default
 * where a required value is missing. A reader returns a plain value and no error, so a document
 * without an id gives an entity with an empty id. A new field has to be added to both the writer
 * and the reader of its type, or it is lost on a round trip.
 */
#include "domain/entities/class_group_json.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"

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
    const JsonReader in(json);
    ClassGroup group;
    group.id = in.text("id", QString());
    group.name = in.text("name", QString());
    group.code = in.nonBlankText("code");
    group.notes = in.nonBlankText("notes");
    group.color = in.wholeNumber("color");
    // The fallbacks of the three flags repeat the member defaults of ClassGroup, so a missing key
    // gives the same state as a freshly made class.
    group.archived = in.flag("archived", false);
    group.isActive = in.flag("isActive", true);
    group.isPinned = in.flag("isPinned", false);
    group.createdAt = in.time("createdAt").value_or(Timestamp());
    group.updatedAt = in.time("updatedAt").value_or(Timestamp());
    // Stays optional, unlike the two times above: an epoch put in for a missing value would make
    // the class count as deleted.
    group.deletedAt = in.time("deletedAt");
    return group;
}

Json studentToJson(const Student& student) {
    Json json = Json::object();
    json["id"] = toJson(student.id);
    json["classGroupId"] = toJson(student.classGroupId);
    json["displayName"] = toJson(student.displayName);
    putOptional(json, "studentCode", student.studentCode);
    // Tags are written even when the list is empty, whereas the optional fields around them lose
    // their key.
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
    const JsonReader in(json);
    Student student;
    student.id = in.text("id", QString());
    student.classGroupId = in.text("classGroupId", QString());
    student.displayName = in.text("displayName", QString());
    student.studentCode = in.nonBlankText("studentCode");
    student.tags = in.texts("tags");
    student.notes = in.nonBlankText("notes");
    student.color = in.wholeNumber("color");
    student.defaultColorValue = in.wholeNumber("defaultColorValue");
    student.avatarImageSha256 = in.sha256("avatarImageSha256");
    student.isActive = in.flag("isActive", true);
    // Read independently of `isActive`, so a document may yield an inactive student that is
    // pinned; the rule that joins the two flags belongs to the store.
    student.isPinned = in.flag("isPinned", false);
    // Students without a stored position all get 0 and so tie in the class order.
    student.sortOrder = in.wholeNumber("sortOrder", 0);
    student.createdAt = in.time("createdAt").value_or(Timestamp());
    student.updatedAt = in.time("updatedAt").value_or(Timestamp());
    student.deletedAt = in.time("deletedAt");
    return student;
}

}  // namespace sk
