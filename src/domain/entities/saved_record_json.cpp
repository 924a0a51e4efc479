/*
 * Turns saved records and their snapshots into JSON objects and back. Writers and readers come in
 * pairs that share nothing but the key texts, so a key must change on both sides together. A
 * record's converter works downwards, handing the template and the students to their own
 * converters, and the template's does the same with its fields. The note, header and footer
 * documents have separate readers that may throw, so they pass through a helper that falls back to
 * defaults and lets the rest of the snapshot survive.
 */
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
    // A member that is not an object is swapped for an empty one before `read` sees it, so the
    // handler below is left with objects whose content is damaged.
    const Json& document = jsonMember(json, key);
    const Json empty = Json::object();
    try {
        return read(document.is_object() ? document : empty);
    } catch (const JsonError&) {
        // This second call stands outside the `try`, so `read` has to accept an empty object; an
        // error it throws here would reach the caller. Errors other than `JsonError` are not
        // caught at all.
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
    // Options that hold null, a list or a plain value are written as {}, so the key is present and
    // has an object under it.
    json["options"] = snapshot.options.is_object() ? snapshot.options : Json::object();
    return json;
}

FieldSnapshot fieldSnapshotFromJson(const Json& json) {
    const JsonReader in(json);
    FieldSnapshot snapshot;
    // Plain texts fall back to an empty string and the optional description to none: a snapshot
    // without either key gets the label "" but no description.
    snapshot.id = in.text("id", QString());
    snapshot.label = in.text("label", QString());
    snapshot.description = in.nonBlankText("description");
    snapshot.type = in.text("type", QString());
    snapshot.options = in.object("options");
    return snapshot;
}

// A new member of `TemplateSnapshot` needs a line here and one in `templateSnapshotFromJson`. If
// the reader's line is forgotten, the value is written but comes back as the struct's initial
// value, with no error.
Json templateSnapshotToJson(const TemplateSnapshot& s) {
    Json json = Json::object();
    json["title"] = toJson(s.title);
    putOptional(json, "code", s.code);
    putOptional(json, "version", s.version);
    putOptional(json, "description", s.description);
    putOptional(json, "colorValue", s.colorValue);
    putOptional(json, "authorName", s.authorName);
    putOptional(json, "createdAt", s.createdAt);
    // Each field goes through its own converter, so the clean-up of its options applies here too.
    json["fields"] = listToJson(s.fields, fieldSnapshotToJson);
    json["formNote"] = formNoteToJson(s.formNote);
    json["headerEnabled"] = s.headerEnabled;
    putOptional(json, "headerImage", s.headerImage);
    json["customHeaderEnabled"] = s.customHeaderEnabled;
    json["headerImagePickEnabled"] = s.headerImagePickEnabled;
    // The settings are written even when `customHeaderEnabled` is false, so switching the custom
    // header off does not lose them. The footer settings below follow the same rule.
    json["customHeaderSettings"] = customHeaderSettingsToJson(s.customHeaderSettings);
    json["headerFirstPageOnly"] = s.headerFirstPageOnly;
    json["headerDividerEnabled"] = s.headerDividerEnabled;
    json["headerPaddingEnabled"] = s.headerPaddingEnabled;
    json["headerPaddingPx"] = s.headerPaddingPx;
    json["headerDividerLengthPercent"] = s.headerDividerLengthPercent;
    // An absent colour leaves no key while a colour of 0 is written as 0, which keeps the two
    // apart for the reader.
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
    const JsonReader in(json);
    TemplateSnapshot s;
    s.title = in.text("title", QString());
    s.code = in.nonBlankText("code");
    // No fallback is given, so a missing version stays none; `buildSavedRecordDisplayTitle` relies
    // on that to leave out the version label.
    s.version = in.wholeNumber("version");
    s.description = in.nonBlankText("description");
    s.colorValue = in.wholeNumber("colorValue");
    s.authorName = in.nonBlankText("authorName");
    s.createdAt = in.time("createdAt");
    s.fields = in.list<FieldSnapshot>("fields", fieldSnapshotFromJson);
    // Nested documents are read from `json` itself and not through `in`, because each has its own
    // reader and its own recovery from damage.
    s.formNote = readDocument(json, "formNote", formNoteFromJson);
    // A missing layout value reads as TemplateSnapshot's zero value, not a new template's default.
    s.headerEnabled = in.flag("headerEnabled", false);
    // The image is read without regard to `headerEnabled`, so either may be present without the
    // other.
    s.headerImage = in.bytes("headerImage");
    s.customHeaderEnabled = in.flag("customHeaderEnabled", false);
    s.headerImagePickEnabled = in.flag("headerImagePickEnabled", false);
    s.customHeaderSettings = readDocument(json, "customHeaderSettings", customHeaderSettingsFromJson);
    s.headerFirstPageOnly = in.flag("headerFirstPageOnly", false);
    s.headerDividerEnabled = in.flag("headerDividerEnabled", false);
    s.headerPaddingEnabled = in.flag("headerPaddingEnabled", false);
    // Passing a fallback gives a plain number, here 0; the colour two lines down passes none and
    // so stays optional.
    s.headerPaddingPx = in.wholeNumber("headerPaddingPx", 0);
    s.headerDividerLengthPercent = in.wholeNumber("headerDividerLengthPercent", 0);
    s.headerDividerColorValue = in.wholeNumber("headerDividerColorValue");
    s.footerEnabled = in.flag("footerEnabled", false);
    s.customFooterEnabled = in.flag("customFooterEnabled", false);
    s.footerImagePickEnabled = in.flag("footerImagePickEnabled", false);
    // Every `readDocument` call recovers by itself: a damaged footer document gives default footer
    // settings and leaves the header settings read above as they are.
    s.customFooterSettings = readDocument(json, "customFooterSettings", customFooterSettingsFromJson);
    s.footerImage = in.bytes("footerImage");
    s.footerFirstPageOnly = in.flag("footerFirstPageOnly", false);
    s.footerDividerEnabled = in.flag("footerDividerEnabled", false);
    s.footerPaddingEnabled = in.flag("footerPaddingEnabled", false);
    s.footerPaddingPx = in.wholeNumber("footerPaddingPx", 0);
    s.footerDividerLengthPercent = in.wholeNumber("footerDividerLengthPercent", 0);
    s.footerDividerColorValue = in.wholeNumber("footerDividerColorValue");
    s.pageNumbersEnabled = in.flag("pageNumbersEnabled", false);
    s.showFormTitleInPdf = in.flag("showFormTitleInPdf", false);
    s.backgroundStartColorValue = in.wholeNumber("backgroundStartColorValue");
    s.backgroundEndColorValue = in.wholeNumber("backgroundEndColorValue");
    // Heights get no fallback, so a missing height remains none and can be told from a stored
    // height of 0.
    s.headerHeightPt = in.real("headerHeightPt");
    s.footerHeightPt = in.real("footerHeightPt");
    s.oneLineExportHeightPt = in.real("oneLineExportHeightPt");
    return s;
}

Json studentSnapshotToJson(const StudentSnapshot& snapshot) {
    Json json = Json::object();
    // This id is also the key in the record's values, notes and input states, so it must be
    // written unchanged or the student loses touch with that data.
    json["id"] = toJson(snapshot.id);
    json["displayName"] = toJson(snapshot.displayName);
    putOptional(json, "studentCode", snapshot.studentCode);
    putOptional(json, "colorValue", snapshot.colorValue);
    putOptional(json, "defaultColorValue", snapshot.defaultColorValue);
    return json;
}

StudentSnapshot studentSnapshotFromJson(const Json& json) {
    const JsonReader in(json);
    StudentSnapshot snapshot;
    // A missing id becomes an empty string and the student stays in the list; nothing here drops
    // such an entry or checks that ids are unique.
    snapshot.id = in.text("id", QString());
    snapshot.displayName = in.text("displayName", QString());
    snapshot.studentCode = in.nonBlankText("studentCode");
    snapshot.colorValue = in.wholeNumber("colorValue");
    snapshot.defaultColorValue = in.wholeNumber("defaultColorValue");
    return snapshot;
}

Json savedRecordToJson(const SavedRecord& record) {
    Json json = Json::object();
    json["id"] = toJson(record.id);
    json["savedAt"] = timeToJson(record.savedAt);
    // Status and source go out as names, so the JSON does not depend on the positions of the enum
    // values, unlike the store.
    json["status"] = toJson(recordStatusName(record.status));
    json["source"] = toJson(recordSourceName(record.source));
    putOptional(json, "sourceReference", record.sourceReference);
    putOptional(json, "editedFromRecordId", record.editedFromRecordId);
    putOptional(json, "editedFromSavedAt", record.editedFromSavedAt);
    putOptional(json, "deletedAt", record.deletedAt);
    putOptional(json, "templateRefId", record.templateRefId);
    putOptional(json, "classRefId", record.classRefId);
    json["templateSnapshot"] = templateSnapshotToJson(record.templateSnapshot);
    // Presence itself carries meaning: a class with an empty name is written as {"name": ""},
    // while a record without a class gets no key. `savedRecordHasReusableClassData` depends on
    // that difference.
    if (record.classSnapshot) json["classSnapshot"] = Json{{"name", toJson(record.classSnapshot->name)}};
    json["students"] = listToJson(record.students, studentSnapshotToJson);
    // Values are written as held; the check that each student's entry is a map happens on reading.
    json["valuesByStudentId"] = record.valuesByStudentId;
    json["commonValues"] = record.commonValues;
    json["notesByStudentId"] = textMapToJson(record.notesByStudentId);
    // Input states have their own encoding, which `decodeStudentInputStates` undoes in the reader.
    json["inputStatesByStudentId"] = encodeStudentInputStates(record.inputStatesByStudentId);
    putOptional(json, "vasoRecFileSizeBytes", record.vasoRecFileSizeBytes);
    return json;
}

SavedRecord savedRecordFromJson(const Json& json) {
    const JsonReader in(json);
    SavedRecord record;
    record.id = in.text("id", QString());
    record.savedAt = in.time("savedAt").value_or(Timestamp());
    // A missing status and an unknown one meet in the same fallback: a missing key gives an empty
    // text, the parser finds no such name, and `value_or` supplies `complete`. The source works
    // alike.
    record.status = parseRecordStatusName(in.text("status", QString())).value_or(RecordStatus::complete);
    record.source = parseRecordSourceName(in.text("source", QString())).value_or(RecordSource::manual);
    record.sourceReference = in.nonBlankText("sourceReference");
    record.editedFromRecordId = in.nonBlankText("editedFromRecordId");
    record.editedFromSavedAt = in.time("editedFromSavedAt");
    record.deletedAt = in.time("deletedAt");
    record.templateRefId = in.nonBlankText("templateRefId");
    record.classRefId = in.nonBlankText("classRefId");
    // No kind check is made here, unlike for the class below: the template reader fills in its own
    // defaults, and a record left with a blank title is listed as "Record".
    record.templateSnapshot = templateSnapshotFromJson(in.member("templateSnapshot"));
    // Anything but an object leaves the class as none, so a null is not mistaken for a class with
    // an empty name.
    if (const Json& classSnapshot = in.member("classSnapshot"); classSnapshot.is_object()) {
        record.classSnapshot = ClassSnapshot{JsonReader(classSnapshot).text("name", QString())};
    }
    record.students = in.list<StudentSnapshot>("students", studentSnapshotFromJson);
    // Only maps of maps are per-student values; anything else under a student id is dropped.
    const Json valuesByStudentId = in.object("valuesByStudentId");
    // The loop runs over a named object because `items()` merely refers to it; a temporary could
    // be gone before the first step.
    for (const auto& [studentId, values] : valuesByStudentId.items()) {
        // From {"s1": {"f1": 3}, "s2": 5} just "s1" is kept. An empty map passes the test, so a
        // student without values keeps an entry.
        if (values.is_object()) record.valuesByStudentId[studentId] = values;
    }
    // Common values have no student level, so a field's value may be of any kind and no entry is
    // filtered here.
    record.commonValues = in.object("commonValues");
    record.notesByStudentId = in.textMap("notesByStudentId");
    record.inputStatesByStudentId = decodeStudentInputStates(in.member("inputStatesByStudentId"));
    record.vasoRecFileSizeBytes = in.wholeNumber("vasoRecFileSizeBytes");
    return record;
}

}  // namespace sk
