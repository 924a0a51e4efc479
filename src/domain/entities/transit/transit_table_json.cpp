#include "domain/entities/transit/transit_table_json.h"

#include "domain/common/json_fields.h"

namespace sk {
namespace {

TransitTopicPage topicPageFromJson(const Json& json) {
    return TransitTopicPage{readText(json, "id"), readText(json, "title"), readInteger(json, "order", 0)};
}

TransitSubtopic subtopicFromJson(const Json& json) {
    return TransitSubtopic{readText(json, "id"), readText(json, "label"), readInteger(json, "order", 0),
                           readOptionalText(json, "tarikDate"), readOptionalText(json, "pageId")};
}

}  // namespace

Json transitTopicPageToJson(const TransitTopicPage& page) {
    return Json{{"id", toJson(page.id)}, {"title", toJson(page.title)}, {"order", page.order}};
}

Json transitSubtopicToJson(const TransitSubtopic& subtopic) {
    Json json{{"id", toJson(subtopic.id)}, {"label", toJson(subtopic.label)}, {"order", subtopic.order}};
    putOptional(json, "tarikDate", subtopic.tarikDate);
    putOptional(json, "pageId", subtopic.pageId);
    return json;
}

Json transitTableToJson(const TransitTable& table) {
    Json json = Json::object();
    json["id"] = toJson(table.id);
    json["classGroupId"] = toJson(table.classGroupId);
    json["templateName"] = toJson(table.templateName);
    json["tableCode"] = toJson(table.tableCode);
    json["subjectName"] = toJson(table.subjectName);
    json["topicName"] = toJson(table.topicName);
    putOptional(json, "description", table.description);
    putOptional(json, "codeColorValue", table.codeColorValue);
    putOptional(json, "exportTeacherName", table.exportTeacherName);
    putOptional(json, "exportSubjectName", table.exportSubjectName);
    putOptional(json, "exportClassName", table.exportClassName);
    json["isPinned"] = table.isPinned;
    json["archived"] = table.archived;
    json["formDetailsExpanded"] = table.formDetailsExpanded;
    json["topicPages"] = listToJson(table.topicPages, transitTopicPageToJson);
    json["subtopics"] = listToJson(table.subtopics, transitSubtopicToJson);
    json["tableType"] = toJson(transitTableTypeName(table.tableType));
    json["tableLanguage"] = toJson(transitTableLanguageName(table.tableLanguage));
    json["subtopicStarChoiceSettings"] = table.subtopicStarChoiceSettings;
    json["tpStarChoiceSettings"] = table.tpStarChoiceSettings;
    json["headerOverrides"] = textMapToJson(table.headerOverrides);
    json["createdAt"] = timeToJson(table.createdAt);
    json["updatedAt"] = timeToJson(table.updatedAt);
    json["schemaVersion"] = table.schemaVersion;
    putOptional(json, "deletedAt", table.deletedAt);
    return json;
}

TransitTable transitTableFromJson(const Json& json) {
    TransitTable table;
    table.id = readText(json, "id");
    table.classGroupId = readText(json, "classGroupId");
    table.templateName = readText(json, "templateName");
    table.subjectName = readText(json, "subjectName");
    table.topicName = readText(json, "topicName");
    table.tableCode = readText(json, "tableCode", table.topicName);
    table.description = readOptionalText(json, "description");
    table.codeColorValue = readOptionalInteger(json, "codeColorValue");
    table.exportTeacherName = readOptionalText(json, "exportTeacherName");
    table.exportSubjectName = readOptionalText(json, "exportSubjectName");
    table.exportClassName = readOptionalText(json, "exportClassName");
    table.isPinned = readFlag(json, "isPinned", false);
    table.archived = readFlag(json, "archived", false);
    table.formDetailsExpanded = readFlag(json, "formDetailsExpanded", true);
    table.topicPages = readList<TransitTopicPage>(json, "topicPages", topicPageFromJson);
    table.subtopics = readList<TransitSubtopic>(json, "subtopics", subtopicFromJson);
    table.tableType =
        parseTransitTableTypeName(readText(json, "tableType")).value_or(TransitTableType::studentGrowth);
    table.tableLanguage = parseTransitTableLanguageName(readText(json, "tableLanguage"))
                              .value_or(TransitTableLanguage::bahasaMelayu);
    table.subtopicStarChoiceSettings = readObject(json, "subtopicStarChoiceSettings");
    table.tpStarChoiceSettings = readObject(json, "tpStarChoiceSettings");
    table.headerOverrides = readTextMap(json, "headerOverrides");
    table.createdAt = readTime(json, "createdAt").value_or(Timestamp());
    table.updatedAt = readTime(json, "updatedAt").value_or(Timestamp());
    table.schemaVersion = readInteger(json, "schemaVersion", 1);
    table.deletedAt = readTime(json, "deletedAt");
    return table;
}

}  // namespace sk
