/*
 * Turns entries and drafts into JSON and back, each writer paired with a reader that uses the same
 * keys. The writers fill a fresh object in a fixed order; the readers go through JsonReader and
 * put a default in place of what is missing, so they return a value and no error. A key that is
 * renamed or added must change in both halves, or its value is lost on the next round trip.
 */
#include "domain/entities/record_entry_json.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"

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
    const JsonReader in(json);
    RecordEntry entry;
    entry.id = in.text("id", QString());
    entry.templateId = in.text("templateId", QString());
    entry.templateVersion = in.wholeNumber("templateVersion", 0);
    entry.classGroupId = in.text("classGroupId", QString());
    entry.studentId = in.text("studentId", QString());
    entry.occurredAt = in.time("occurredAt").value_or(Timestamp());
    entry.values = in.object("values");
    // A missing status is read as an empty text, which names no status, so it takes the same
    // fallback as an unknown one.
    entry.status = parseRecordStatusName(in.text("status", QString())).value_or(RecordStatus::complete);
    // A blank id counts as absent: a stored "" comes back as no value, and writing the entry again
    // leaves the key out.
    entry.authorDeviceId = in.nonBlankText("authorDeviceId");
    entry.createdAt = in.time("createdAt").value_or(Timestamp());
    entry.updatedAt = in.time("updatedAt").value_or(Timestamp());
    // No fallback here, unlike the other times: the epoch would give an entry that was never
    // deleted a deletion time.
    entry.deletedAt = in.time("deletedAt");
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
    const JsonReader in(json);
    FormDraft draft;
    draft.templateId = in.text("templateId", QString());
    draft.templateVersion = in.wholeNumber("templateVersion", 0);
    // Blank becomes absent, so a stored "" does not make hasData true by itself.
    draft.selectedClassId = in.nonBlankText("selectedClassId");
    draft.commonValues = in.object("commonValues");
    draft.valuesByStudentId = in.object("valuesByStudentId");
    draft.notesByStudentId = in.textMap("notesByStudentId");
    // The raw member is handed on, as the nested states have their own decoder, the counterpart of
    // encodeStudentInputStates above.
    draft.inputStatesByStudentId = decodeStudentInputStates(in.member("inputStatesByStudentId"));
    draft.updatedAt = in.time("updatedAt").value_or(Timestamp());
    return draft;
}

}  // namespace sk
