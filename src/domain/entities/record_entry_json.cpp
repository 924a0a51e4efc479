#include "domain/entities/record_entry_json.h"

#include "domain/common/json_fields.h"

namespace sk {

Json recordEntryToJson(const RecordEntry& entry) {
    Json json = Json::object();
    json["id"] = toJson(entry.id);
    json["templateId"] = toJson(entry.templateId);
    json["templateVersion"] = entry.templateVersion;
    json["classGroupId"] = toJson(entry.classGroupId);
    json["studentId"] = toJson(entry.studentId);
    json["occurredAt"] = timeToJson(entry.occurredAt);
    json["values"] = entry.values;
    json["status"] = toJson(recordStatusName(entry.status));
    putOptional(json, "authorDeviceId", entry.authorDeviceId);
    json["createdAt"] = timeToJson(entry.createdAt);
    json["updatedAt"] = timeToJson(entry.updatedAt);
    putOptional(json, "deletedAt", entry.deletedAt);
    return json;
}

RecordEntry recordEntryFromJson(const Json& json) {
    RecordEntry entry;
    entry.id = readText(json, "id");
    entry.templateId = readText(json, "templateId");
    entry.templateVersion = readInteger(json, "templateVersion", 0);
    entry.classGroupId = readText(json, "classGroupId");
    entry.studentId = readText(json, "studentId");
    entry.occurredAt = readTime(json, "occurredAt").value_or(Timestamp());
    entry.values = readObject(json, "values");
    entry.status = parseRecordStatusName(readText(json, "status")).value_or(RecordStatus::complete);
    entry.authorDeviceId = readOptionalText(json, "authorDeviceId");
    entry.createdAt = readTime(json, "createdAt").value_or(Timestamp());
    entry.updatedAt = readTime(json, "updatedAt").value_or(Timestamp());
    entry.deletedAt = readTime(json, "deletedAt");
    return entry;
}

Json formDraftToJson(const FormDraft& draft) {
    Json json = Json::object();
    json["templateId"] = toJson(draft.templateId);
    json["templateVersion"] = draft.templateVersion;
    putOptional(json, "selectedClassId", draft.selectedClassId);
    json["commonValues"] = draft.commonValues;
    json["valuesByStudentId"] = draft.valuesByStudentId;
    json["notesByStudentId"] = textMapToJson(draft.notesByStudentId);
    json["inputStatesByStudentId"] = encodeStudentInputStates(draft.inputStatesByStudentId);
    json["updatedAt"] = timeToJson(draft.updatedAt);
    return json;
}

FormDraft formDraftFromJson(const Json& json) {
    FormDraft draft;
    draft.templateId = readText(json, "templateId");
    draft.templateVersion = readInteger(json, "templateVersion", 0);
    draft.selectedClassId = readOptionalText(json, "selectedClassId");
    draft.commonValues = readObject(json, "commonValues");
    draft.valuesByStudentId = readObject(json, "valuesByStudentId");
    draft.notesByStudentId = readTextMap(json, "notesByStudentId");
    draft.inputStatesByStudentId = decodeStudentInputStates(jsonMember(json, "inputStatesByStudentId"));
    draft.updatedAt = readTime(json, "updatedAt").value_or(Timestamp());
    return draft;
}

}  // namespace sk
