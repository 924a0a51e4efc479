/*
 * Builds the JSON that online sync carries for a transit table and for its sheet. The table object
 * is put together key by key from the entity, with small helpers for its pages and subtopics. A
 * one-entry memory holds the last table beside its payload, so a repeat that differs in its update
 * time alone patches one key. The sheet has no format of its own here and goes out as
 * transitSheetToJson writes it.
 */
#include "application/transit/transit_sync_payloads.h"

#include "domain/common/json_fields.h"
#include "domain/entities/transit/transit_sheet_json.h"

namespace sk {
namespace {

// Keeps absent apart from empty: no text gives null, while "" stays an empty string.
Json textOrNull(const std::optional<QString>& text) { return text ? toJson(*text) : Json(nullptr); }

Json subtopicPayload(const TransitSubtopic& subtopic) {
    return Json{{"id", toJson(subtopic.id)},
                {"label", toJson(subtopic.label)},
                {"order", subtopic.order},
                {"tarikDate", textOrNull(subtopic.tarikDate)},
                {"pageId", textOrNull(subtopic.pageId)}};
}

Json topicPagePayload(const TransitTopicPage& page) {
    return Json{{"id", toJson(page.id)}, {"title", toJson(page.title)}, {"order", page.order}};
}

}  // namespace

Json transitTableSyncPayload(const TransitTable& table) {
    Json json = Json::object();
    json["id"] = toJson(table.id);
    json["classGroupId"] = toJson(table.classGroupId);
    json["templateName"] = toJson(table.templateName);
    json["tableCode"] = toJson(table.tableCode);
    json["subjectName"] = toJson(table.subjectName);
    json["topicName"] = toJson(table.topicName);
    json["description"] = textOrNull(table.description);
    json["codeColorValue"] = table.codeColorValue ? Json(*table.codeColorValue) : Json(nullptr);
    json["topicPages"] = listToJson(table.topicPages, topicPagePayload);
    json["exportTeacherName"] = textOrNull(table.exportTeacherName);
    json["exportSubjectName"] = textOrNull(table.exportSubjectName);
    json["exportClassName"] = textOrNull(table.exportClassName);
    json["isPinned"] = table.isPinned;
    json["archived"] = table.archived;
    json["formDetailsExpanded"] = table.formDetailsExpanded;
    json["subtopics"] = listToJson(table.subtopics, subtopicPayload);
    json["tableType"] = toJson(transitTableTypeName(table.tableType));
    json["tableLanguage"] = toJson(transitTableLanguageName(table.tableLanguage));
    json["subtopicStarChoiceSettings"] = table.resolvedSubtopicStarChoiceSettings();
    json["tpStarChoiceSettings"] = table.resolvedTpStarChoiceSettings();
    json["createdAt"] = timeToJson(table.createdAt);
    json["updatedAt"] = timeToJson(table.updatedAt);
    json["schemaVersion"] = table.schemaVersion;
    json["deletedAt"] = table.deletedAt ? timeToJson(*table.deletedAt) : Json(nullptr);
    return json;
}

// The remembered table is given the new time and then compared as a whole, so a pin toggled along
// with the time still leads to a full build. The shortcut relies on the equality of TransitTable
// covering every field the payload reads; a field left out of it would go out stale.
const Json& TransitTableSyncPayloads::payloadOf(const TransitTable& table) {
    if (table_) {
        TransitTable retimed = *table_;
        retimed.updatedAt = table.updatedAt;
        if (retimed == table) {
            // The time keeps its place among the keys.
            payload_["updatedAt"] = timeToJson(table.updatedAt);
            // Keeps the remembered table and the payload a matching pair.
            table_->updatedAt = table.updatedAt;
            return payload_;
        }
    }
    // Built before the table is remembered, so a build that throws leaves the old pair intact.
    payload_ = transitTableSyncPayload(table);
    table_ = table;
    return payload_;
}

Json transitSheetSyncPayload(const TransitSheet& sheet) { return transitSheetToJson(sheet); }

}  // namespace sk
