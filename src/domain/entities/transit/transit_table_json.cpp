/*
 * Converts transit tables, their topic pages and their subtopics to the stored JSON form and back.
 * Writing puts down one fixed key per field, with the two lists handed item by item to the topic
 * page and subtopic writers. Reading goes through a JsonReader and gives required fields a
 * fallback, so an incomplete map still yields a usable table. The two directions share nothing but
 * the key spellings, so a field added or renamed on one side has to change on the other as well.
 */
#include "domain/entities/transit/transit_table_json.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"

namespace sk {
namespace {

TransitTopicPage topicPageFromJson(const Json& json) {
    const JsonReader in(json);
    return TransitTopicPage{in.text("id", QString()), in.text("title", QString()),
                            in.wholeNumber("order", 0)};
}

// The two optional texts are read without a fallback, so a subtopic without a page keeps none and
// stays on the table's default page instead of pointing at an empty id.
TransitSubtopic subtopicFromJson(const Json& json) {
    const JsonReader in(json);
    return TransitSubtopic{in.text("id", QString()), in.text("label", QString()), in.wholeNumber("order", 0),
                           in.nonBlankText("tarikDate"), in.nonBlankText("pageId")};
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

// List items are written in the order held; their `order` numbers are stored, not applied.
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
    // The settings go out as held, not resolved. An empty object therefore stays empty in storage
    // and keeps following the language's defaults when the table is read again.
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
    const JsonReader in(json);
    TransitTable table;
    table.id = in.text("id", QString());
    table.classGroupId = in.text("classGroupId", QString());
    table.templateName = in.text("templateName", QString());
    table.subjectName = in.text("subjectName", QString());
    table.topicName = in.text("topicName", QString());
    // Must come after `topicName` is read, because that field is the fallback: a map with
    // "topicName" "Algebra" and no "tableCode" gives the code "Algebra". Read earlier, the
    // fallback would still be the empty text.
    table.tableCode = in.text("tableCode", table.topicName);
    table.description = in.nonBlankText("description");
    table.codeColorValue = in.wholeNumber("codeColorValue");
    table.exportTeacherName = in.nonBlankText("exportTeacherName");
    table.exportSubjectName = in.nonBlankText("exportSubjectName");
    table.exportClassName = in.nonBlankText("exportClassName");
    table.isPinned = in.flag("isPinned", false);
    table.archived = in.flag("archived", false);
    table.formDetailsExpanded = in.flag("formDetailsExpanded", true);
    table.topicPages = in.list<TransitTopicPage>("topicPages", topicPageFromJson);
    table.subtopics = in.list<TransitSubtopic>("subtopics", subtopicFromJson);
    // A missing key and an unknown name take the same path: parsing gives none and the fallback
    // applies. The fallbacks here and for the language match the defaults declared in
    // TransitTable.
    table.tableType =
        parseTransitTableTypeName(in.text("tableType", QString())).value_or(TransitTableType::studentGrowth);
    table.tableLanguage = parseTransitTableLanguageName(in.text("tableLanguage", QString()))
                              .value_or(TransitTableLanguage::bahasaMelayu);
    table.subtopicStarChoiceSettings = in.object("subtopicStarChoiceSettings");
    table.tpStarChoiceSettings = in.object("tpStarChoiceSettings");
    table.headerOverrides = in.textMap("headerOverrides");
    // Creation and update times are plain fields and need a value, so a missing one becomes a
    // default Timestamp. `deletedAt` below stays optional, since its absence is what tells a live
    // table from a deleted one.
    table.createdAt = in.time("createdAt").value_or(Timestamp());
    table.updatedAt = in.time("updatedAt").value_or(Timestamp());
    // The stored version is carried through unchanged; reading does not raise it or convert older
    // data.
    table.schemaVersion = in.wholeNumber("schemaVersion", 1);
    table.deletedAt = in.time("deletedAt");
    return table;
}

}  // namespace sk
