#include "domain/entities/saved_record_json.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/entities/custom_footer_settings_json.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/form_note_json.h"

namespace sk {
namespace {

// A damaged note, header or footer document leaves the snapshot readable: it gives the
// document's default, as any other damaged member of the snapshot does.
template <typename T>
T readDocument(const Json& json, const char* key, T (*read)(const Json&)) {
    const Json& document = jsonMember(json, key);
    const Json empty = Json::object();
    try {
        return read(document.is_object() ? document : empty);
    } catch (const JsonError&) {
        return read(empty);
    }
}

}  // namespace

Json fieldSnapshotToJson(const FieldSnapshot& snapshot) {
    Json json = Json::object();
    json["id"] = toJson(snapshot.id);
    json["label"] = toJson(snapshot.label);
    putOptional(json, "description", snapshot.description);
    json["type"] = toJson(snapshot.type);
    json["options"] = snapshot.options.is_object() ? snapshot.options : Json::object();
    return json;
}

FieldSnapshot fieldSnapshotFromJson(const Json& json) {
    FieldSnapshot snapshot;
    snapshot.id = readText(json, "id");
    snapshot.label = readText(json, "label");
    snapshot.description = readOptionalText(json, "description");
    snapshot.type = readText(json, "type");
    snapshot.options = readObject(json, "options");
    return snapshot;
}

Json templateSnapshotToJson(const TemplateSnapshot& s) {
    Json json = Json::object();
    json["title"] = toJson(s.title);
    putOptional(json, "code", s.code);
    putOptional(json, "version", s.version);
    putOptional(json, "description", s.description);
    putOptional(json, "colorValue", s.colorValue);
    putOptional(json, "authorName", s.authorName);
    putOptional(json, "createdAt", s.createdAt);
    json["fields"] = listToJson(s.fields, fieldSnapshotToJson);
    json["formNote"] = formNoteToJson(s.formNote);
    json["headerEnabled"] = s.headerEnabled;
    putOptional(json, "headerImage", s.headerImage);
    json["customHeaderEnabled"] = s.customHeaderEnabled;
    json["headerImagePickEnabled"] = s.headerImagePickEnabled;
    json["customHeaderSettings"] = customHeaderSettingsToJson(s.customHeaderSettings);
    json["headerFirstPageOnly"] = s.headerFirstPageOnly;
    json["headerDividerEnabled"] = s.headerDividerEnabled;
    json["headerPaddingEnabled"] = s.headerPaddingEnabled;
    json["headerPaddingPx"] = s.headerPaddingPx;
    json["headerDividerLengthPercent"] = s.headerDividerLengthPercent;
    putOptional(json, "headerDividerColorValue", s.headerDividerColorValue);
    json["footerEnabled"] = s.footerEnabled;
    json["customFooterEnabled"] = s.customFooterEnabled;
    json["footerImagePickEnabled"] = s.footerImagePickEnabled;
    json["customFooterSettings"] = customFooterSettingsToJson(s.customFooterSettings);
    putOptional(json, "footerImage", s.footerImage);
    json["footerFirstPageOnly"] = s.footerFirstPageOnly;
    json["footerDividerEnabled"] = s.footerDividerEnabled;
    json["footerPaddingEnabled"] = s.footerPaddingEnabled;
    json["footerPaddingPx"] = s.footerPaddingPx;
    json["footerDividerLengthPercent"] = s.footerDividerLengthPercent;
    putOptional(json, "footerDividerColorValue", s.footerDividerColorValue);
    json["pageNumbersEnabled"] = s.pageNumbersEnabled;
    json["showFormTitleInPdf"] = s.showFormTitleInPdf;
    putOptional(json, "backgroundStartColorValue", s.backgroundStartColorValue);
    putOptional(json, "backgroundEndColorValue", s.backgroundEndColorValue);
    putOptional(json, "headerHeightPt", s.headerHeightPt);
    putOptional(json, "footerHeightPt", s.footerHeightPt);
    putOptional(json, "oneLineExportHeightPt", s.oneLineExportHeightPt);
    return json;
}

TemplateSnapshot templateSnapshotFromJson(const Json& json) {
    TemplateSnapshot s;
    s.title = readText(json, "title");
    s.code = readOptionalText(json, "code");
    s.version = readOptionalInteger(json, "version");
    s.description = readOptionalText(json, "description");
    s.colorValue = readOptionalInteger(json, "colorValue");
    s.authorName = readOptionalText(json, "authorName");
    s.createdAt = readTime(json, "createdAt");
    s.fields = readList<FieldSnapshot>(json, "fields", fieldSnapshotFromJson);
    s.formNote = readDocument(json, "formNote", formNoteFromJson);
    // A missing layout value reads as TemplateSnapshot's zero value, not a new template's default.
    s.headerEnabled = readFlag(json, "headerEnabled", false);
    s.headerImage = readBytes(json, "headerImage");
    s.customHeaderEnabled = readFlag(json, "customHeaderEnabled", false);
    s.headerImagePickEnabled = readFlag(json, "headerImagePickEnabled", false);
    s.customHeaderSettings = readDocument(json, "customHeaderSettings", customHeaderSettingsFromJson);
    s.headerFirstPageOnly = readFlag(json, "headerFirstPageOnly", false);
    s.headerDividerEnabled = readFlag(json, "headerDividerEnabled", false);
    s.headerPaddingEnabled = readFlag(json, "headerPaddingEnabled", false);
    s.headerPaddingPx = readInteger(json, "headerPaddingPx", 0);
    s.headerDividerLengthPercent = readInteger(json, "headerDividerLengthPercent", 0);
    s.headerDividerColorValue = readOptionalInteger(json, "headerDividerColorValue");
    s.footerEnabled = readFlag(json, "footerEnabled", false);
    s.customFooterEnabled = readFlag(json, "customFooterEnabled", false);
    s.footerImagePickEnabled = readFlag(json, "footerImagePickEnabled", false);
    s.customFooterSettings = readDocument(json, "customFooterSettings", customFooterSettingsFromJson);
    s.footerImage = readBytes(json, "footerImage");
    s.footerFirstPageOnly = readFlag(json, "footerFirstPageOnly", false);
    s.footerDividerEnabled = readFlag(json, "footerDividerEnabled", false);
    s.footerPaddingEnabled = readFlag(json, "footerPaddingEnabled", false);
    s.footerPaddingPx = readInteger(json, "footerPaddingPx", 0);
    s.footerDividerLengthPercent = readInteger(json, "footerDividerLengthPercent", 0);
    s.footerDividerColorValue = readOptionalInteger(json, "footerDividerColorValue");
    s.pageNumbersEnabled = readFlag(json, "pageNumbersEnabled", false);
    s.showFormTitleInPdf = readFlag(json, "showFormTitleInPdf", false);
    s.backgroundStartColorValue = readOptionalInteger(json, "backgroundStartColorValue");
    s.backgroundEndColorValue = readOptionalInteger(json, "backgroundEndColorValue");
    s.headerHeightPt = readOptionalReal(json, "headerHeightPt");
    s.footerHeightPt = readOptionalReal(json, "footerHeightPt");
    s.oneLineExportHeightPt = readOptionalReal(json, "oneLineExportHeightPt");
    return s;
}

Json studentSnapshotToJson(const StudentSnapshot& snapshot) {
    Json json = Json::object();
    json["id"] = toJson(snapshot.id);
    json["displayName"] = toJson(snapshot.displayName);
    putOptional(json, "studentCode", snapshot.studentCode);
    putOptional(json, "colorValue", snapshot.colorValue);
    putOptional(json, "defaultColorValue", snapshot.defaultColorValue);
    return json;
}

StudentSnapshot studentSnapshotFromJson(const Json& json) {
    StudentSnapshot snapshot;
    snapshot.id = readText(json, "id");
    snapshot.displayName = readText(json, "displayName");
    snapshot.studentCode = readOptionalText(json, "studentCode");
    snapshot.colorValue = readOptionalInteger(json, "colorValue");
    snapshot.defaultColorValue = readOptionalInteger(json, "defaultColorValue");
    return snapshot;
}

Json savedRecordToJson(const SavedRecord& record) {
    Json json = Json::object();
    json["id"] = toJson(record.id);
    json["savedAt"] = timeToJson(record.savedAt);
    json["status"] = toJson(recordStatusName(record.status));
    json["source"] = toJson(recordSourceName(record.source));
    putOptional(json, "sourceReference", record.sourceReference);
    putOptional(json, "editedFromRecordId", record.editedFromRecordId);
    putOptional(json, "editedFromSavedAt", record.editedFromSavedAt);
    putOptional(json, "deletedAt", record.deletedAt);
    putOptional(json, "templateRefId", record.templateRefId);
    putOptional(json, "classRefId", record.classRefId);
    json["templateSnapshot"] = templateSnapshotToJson(record.templateSnapshot);
    if (record.classSnapshot) json["classSnapshot"] = Json{{"name", toJson(record.classSnapshot->name)}};
    json["students"] = listToJson(record.students, studentSnapshotToJson);
    json["valuesByStudentId"] = record.valuesByStudentId;
    json["commonValues"] = record.commonValues;
    json["notesByStudentId"] = textMapToJson(record.notesByStudentId);
    json["inputStatesByStudentId"] = encodeStudentInputStates(record.inputStatesByStudentId);
    putOptional(json, "vasoRecFileSizeBytes", record.vasoRecFileSizeBytes);
    return json;
}

SavedRecord savedRecordFromJson(const Json& json) {
    SavedRecord record;
    record.id = readText(json, "id");
    record.savedAt = readTime(json, "savedAt").value_or(Timestamp());
    record.status = parseRecordStatusName(readText(json, "status")).value_or(RecordStatus::complete);
    record.source = parseRecordSourceName(readText(json, "source")).value_or(RecordSource::manual);
    record.sourceReference = readOptionalText(json, "sourceReference");
    record.editedFromRecordId = readOptionalText(json, "editedFromRecordId");
    record.editedFromSavedAt = readTime(json, "editedFromSavedAt");
    record.deletedAt = readTime(json, "deletedAt");
    record.templateRefId = readOptionalText(json, "templateRefId");
    record.classRefId = readOptionalText(json, "classRefId");
    record.templateSnapshot = templateSnapshotFromJson(jsonMember(json, "templateSnapshot"));
    if (const Json& classSnapshot = jsonMember(json, "classSnapshot"); classSnapshot.is_object()) {
        record.classSnapshot = ClassSnapshot{readText(classSnapshot, "name")};
    }
    record.students = readList<StudentSnapshot>(json, "students", studentSnapshotFromJson);
    // Only maps of maps are per-student values; anything else under a student id is dropped.
    const Json valuesByStudentId = readObject(json, "valuesByStudentId");
    for (const auto& [studentId, values] : valuesByStudentId.items()) {
        if (values.is_object()) record.valuesByStudentId[studentId] = values;
    }
    record.commonValues = readObject(json, "commonValues");
    record.notesByStudentId = readTextMap(json, "notesByStudentId");
    record.inputStatesByStudentId = decodeStudentInputStates(jsonMember(json, "inputStatesByStudentId"));
    record.vasoRecFileSizeBytes = readOptionalInteger(json, "vasoRecFileSizeBytes");
    return record;
}

}  // namespace sk
