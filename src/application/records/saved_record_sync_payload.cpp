#include "application/records/saved_record_sync_payload.h"

#include "domain/common/json_fields.h"
#include "domain/entities/saved_record_json.h"

namespace sk {
namespace {

// Artwork travels as the list of its byte values, 0 to 255, in the place of the stored text.
void replaceImage(Json& document, const char* key, const std::optional<QByteArray>& bytes) {
    if (!bytes) return;
    Json values = Json::array();
    for (const char byte : *bytes) values.push_back(static_cast<unsigned char>(byte));
    document[key] = std::move(values);
}

Json fieldPayload(const FieldSnapshot& field) {
    Json payload = Json::object();
    payload["id"] = toJson(field.id);
    payload["label"] = toJson(field.label);
    putOptional(payload, "description", field.description);
    payload["type"] = toJson(field.type);
    if (field.options.is_object() && !field.options.empty()) payload["config"] = field.options;
    return payload;
}

// The snapshot's stored JSON without what is not sent; the keys that stay are already in the
// order the payload gives them, and a replaced value keeps its key's place.
Json templatePayload(const TemplateSnapshot& snapshot) {
    Json payload = templateSnapshotToJson(snapshot);
    for (const char* unsent : {"code", "colorValue", "headerImagePickEnabled", "footerImagePickEnabled"})
        payload.erase(unsent);
    payload["fields"] = listToJson(snapshot.fields, fieldPayload);
    replaceImage(payload, "headerImage", snapshot.headerImage);
    replaceImage(payload, "footerImage", snapshot.footerImage);
    return payload;
}

void putIfNotEmpty(Json& document, const char* key, Json value) {
    if (value.is_object() && !value.empty()) document[key] = std::move(value);
}

// What the payload is made of, apart from its header and lists: the template, and copies of the
// values the record holds as JSON already.
struct PayloadParts {
    bool encodeTemplate = true;
    bool copyValues = true;
};

Json payloadOf(const SavedRecord& record, PayloadParts parts) {
    Json payload = Json::object();
    payload["id"] = toJson(record.id);
    payload["savedAt"] = timeToJson(record.savedAt);
    payload["status"] = toJson(recordStatusName(record.status));
    payload["source"] = toJson(recordSourceName(record.source));
    putOptional(payload, "sourceReference", record.sourceReference);
    putOptional(payload, "editedFromRecordId", record.editedFromRecordId);
    putOptional(payload, "editedFromSavedAt", record.editedFromSavedAt);
    putOptional(payload, "deletedAt", record.deletedAt);
    putOptional(payload, "templateRefId", record.templateRefId);
    putOptional(payload, "classRefId", record.classRefId);
    payload["template"] = parts.encodeTemplate ? templatePayload(record.templateSnapshot) : Json::object();
    if (record.classSnapshot) payload["classGroup"] = Json{{"name", toJson(record.classSnapshot->name)}};
    payload["students"] = listToJson(record.students, studentSnapshotToJson);
    if (parts.copyValues) {
        payload["values"] = record.valuesByStudentId.is_object() ? record.valuesByStudentId.get() : Json::object();
        putIfNotEmpty(payload, "commonValues", record.commonValues);
    }
    putIfNotEmpty(payload, "notes", textMapToJson(record.notesByStudentId));
    putIfNotEmpty(payload, "inputStates", encodeStudentInputStates(record.inputStatesByStudentId));
    return payload;
}

}  // namespace

Json savedRecordSyncPayload(const SavedRecord& record) { return payloadOf(record, {}); }

void checkSavedRecordSyncPayload(const SavedRecord& record, bool templateEncodedBefore) {
    // The values are JSON already: copying them into the payload cannot fail.
    (void)payloadOf(record, PayloadParts{!templateEncodedBefore, false});
}

}  // namespace sk
