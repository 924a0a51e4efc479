/*
 * Rebuilds a saved record's data under the ids of a chosen live form and class. The builder makes
 * the two live field lookups once and hands them to helpers, each of which walks one part of the
 * record, translates its keys and drops entries that have no target. Common values and input
 * states go through the field pairing, per-student values keep their field ids, and student ids go
 * through the class candidate's map. The mode decides whether attachments are mapped for copying
 * or only reported as left behind.
 */
#include "application/records/saved_record_reuse_payload.h"

#include "application/records/saved_record_reuse_attachment_mappings.h"
#include "application/records/saved_record_reuse_targets.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/field_value_normalization.h"

namespace sk {
namespace {

// Whether a value stands for something filled in: anything but null, a blank text, or an empty
// list or map.
bool hasContent(const Json& value) {
    if (value.is_null()) return false;
    if (value.is_string()) return !isBlank(QString::fromStdString(value.get<std::string>()));
    if (value.is_array() || value.is_object()) return !value.empty();
    // Numbers and booleans count as filled in whatever their value: 0 and false give true here,
    // while a text of spaces, [] and {} have already given false.
    return true;
}

// The record holds image or file data that a reuse leaves behind.
bool hasExcludedAttachmentData(const SavedRecord& record, const SavedRecordTemplateCandidate& templateCandidate,
                               const FieldsById& commonFields, const FieldsById& perStudentFields) {
    // The type tested is that of the live field, so content under a key with no live field does
    // not count. The object checks come first because the loops rely on string keys that are field
    // or student ids.
    if (record.commonValues.is_object()) {
        for (const auto& [key, value] : record.commonValues.items()) {
            const auto target =
                targetCommonField(QString::fromStdString(key), templateCandidate.fieldIdMap, commonFields);
            if (target && isAttachmentFieldType(target->type) && hasContent(value)) return true;
        }
    }
    if (!record.valuesByStudentId.is_object()) return false;
    // Students are not filtered by the class: data of a student without a live id still counts as
    // left behind.
    for (const auto& [student, values] : record.valuesByStudentId.items()) {
        if (!values.is_object()) continue;
        for (const auto& [key, value] : values.items()) {
            const FormField* field = perStudentFields.find(QString::fromStdString(key));
            if (field && isAttachmentFieldType(field->type) && hasContent(value)) return true;
        }
    }
    return false;
}

// The value as the live field keeps it; none when it has no place there.
std::optional<Json> carriedValue(const FormField& field, const Json& value) {
    // A class selector's value is taken whole when it is an object and never reaches the
    // normaliser; other field types depend on the normaliser's answer, and no answer means the
    // value is dropped.
    if (field.type == FormFieldType::classSelector) {
        if (value.is_object()) return value;
        return std::nullopt;
    }
    return normalizeFieldValueForPersistence(field, value);
}

// Values are stored under the live field's id, not the record's key. The checks run on the live
// field, so a record value is dropped when its target holds attachments, even if the record's own
// field did not.
Json reusedCommonValues(const SavedRecord& record, const SavedRecordTemplateCandidate& templateCandidate,
                        const FieldsById& commonFields, bool hasClass) {
    Json values = Json::object();
    if (!record.commonValues.is_object()) return values;
    for (const auto& [key, value] : record.commonValues.items()) {
        const auto target = targetCommonField(QString::fromStdString(key), templateCandidate.fieldIdMap, commonFields);
        if (!target || isAttachmentFieldType(target->type)) continue;
        if (target->type == FormFieldType::classSelector && !hasClass) continue;
        // Left out even when a class was chosen, because this field is tied to the selector and
        // the record's value belongs to the old choice.
        if (isClassesDropdownLinkedToClassSelector(*target)) continue;
        // Two record keys can reach one live field: with a paired to b and b itself unpaired, both
        // resolve to b, and the one visited later overwrites the other.
        if (auto carried = carriedValue(*target, value)) values[target->id.toStdString()] = std::move(*carried);
    }
    return values;
}

// Student ids are translated but field keys are not: the record's key must itself be an id in the
// per-student lookup. A key the live selector does not produce is dropped, and it is not looked up
// in the form's pairing.
Json reusedStudentValues(const SavedRecord& record, const StudentIdMap& studentIds, const FieldsById& perStudentFields) {
    Json byStudent = Json::object();
    if (!record.valuesByStudentId.is_object()) return byStudent;
    for (const auto& [student, values] : record.valuesByStudentId.items()) {
        const auto live = studentIds.constFind(QString::fromStdString(student));
        if (live == studentIds.constEnd() || !values.is_object()) continue;
        Json kept = Json::object();
        for (const auto& [key, value] : values.items()) {
            const FormField* field = perStudentFields.find(QString::fromStdString(key));
            if (!field || isAttachmentFieldType(field->type)) continue;
            if (auto normalized = normalizeFieldValueForPersistence(*field, value)) kept[key] = std::move(*normalized);
        }
        // A student whose values were all dropped gets no entry, so an entry in the result always
        // has at least one value.
        if (!kept.empty()) byStudent[live->toStdString()] = std::move(kept);
    }
    return byStudent;
}

QMap<QString, QString> reusedNotes(const SavedRecord& record, const StudentIdMap& studentIds) {
    QMap<QString, QString> notes;
    for (auto it = record.notesByStudentId.begin(); it != record.notesByStudentId.end(); ++it) {
        const auto live = studentIds.constFind(it.key());
        // Trimmed before the emptiness test, so a note of spaces alone is dropped instead of being
        // carried as an empty one.
        const QString note = trimUnicode(it.value());
        if (live != studentIds.constEnd() && !note.isEmpty()) notes.insert(*live, note);
    }
    return notes;
}

StudentInputStates reusedInputStates(const SavedRecord& record, const StudentIdMap& studentIds,
                                     const TemplateFieldIdMap& fieldIds, const FieldsById& commonFields) {
    StudentInputStates byStudent;
    for (const auto& [student, states] : record.inputStatesByStudentId) {
        const auto live = studentIds.constFind(student);
        if (live == studentIds.constEnd()) continue;
        FieldInputStates kept;
        for (const auto& [field, state] : states) {
            // Through the pairing alone: unlike a value, a state does not carry over under its own id.
            const auto target = fieldIds.constFind(field);
            // The pairing may name a field the lookup does not hold, so both are checked. A state
            // under f paired with g is kept under g only when the form has g.
            if (target != fieldIds.constEnd() && commonFields.contains(*target)) kept.insert(*target, state);
        }
        if (!kept.isEmpty()) byStudent.insert(*live, kept);
    }
    return byStudent;
}

}  // namespace

// JSON members are compared by content through jsonContentEquals. The list is written by hand: a
// member added to the struct must be added here too, or payloads differing only in it will compare
// equal.
bool SavedRecordReusePayload::operator==(const SavedRecordReusePayload& other) const {
    return requestId == other.requestId && mode == other.mode && templateId == other.templateId &&
           selectedClassId == other.selectedClassId && sourceRecordId == other.sourceRecordId &&
           sourceSavedAt == other.sourceSavedAt && jsonContentEquals(commonValues, other.commonValues) &&
           jsonContentEquals(valuesByStudentId, other.valuesByStudentId) &&
           notesByStudentId == other.notesByStudentId && inputStatesByStudentId == other.inputStatesByStudentId &&
           attachmentFieldMappings == other.attachmentFieldMappings &&
           excludesAttachments == other.excludesAttachments &&
           excludesClassBasedValues == other.excludesClassBasedValues;
}

SavedRecordReusePayload buildSavedRecordReusePayload(const std::optional<SavedRecordClassCandidate>& classCandidate,
                                                     SavedRecordReuseMode mode, const SavedRecord& record,
                                                     const SavedRecordTemplateCandidate& templateCandidate,
                                                     Timestamp now) {
    const FormTemplate& form = templateCandidate.formTemplate;
    const FieldsById commonFields = reusableCommonFieldsById(form);
    const FieldsById perStudentFields = perStudentFieldsForTemplate(form);
    const bool editClone = mode == SavedRecordReuseMode::editClone;

    SavedRecordReusePayload payload;
    // Uniqueness rests on the caller's clock: record r1 at 1000000 microseconds gives
    // "r1:1000000", and a second build with the same record and time gives the same id.
    payload.requestId = record.id + QLatin1Char(':') + QString::number(now.microsecondsSinceEpoch());
    payload.mode = mode;
    payload.templateId = form.id;
    if (classCandidate) payload.selectedClassId = classCandidate->classGroup.id;
    // Just one of the two attachment answers is worked out. A clone gets the key mappings and its
    // source's id and time; a plain reuse gets the flag, and its mappings and source members keep
    // their empty defaults.
    if (editClone) {
        payload.sourceRecordId = record.id;
        payload.sourceSavedAt = record.savedAt;
        payload.attachmentFieldMappings = buildAttachmentFieldMappings(classCandidate, record, templateCandidate);
    } else {
        payload.excludesAttachments =
            hasExcludedAttachmentData(record, templateCandidate, commonFields, perStudentFields);
    }
    payload.excludesClassBasedValues = !classCandidate && savedRecordHasReusableClassData(record);
    payload.commonValues = reusedCommonValues(record, templateCandidate, commonFields, classCandidate.has_value());
    // Everything keyed by student needs the class's id map, so without a class these members stay
    // empty and the flag above reports what was left behind.
    if (classCandidate) {
        const StudentIdMap& studentIds = classCandidate->studentIdMap;
        payload.valuesByStudentId = reusedStudentValues(record, studentIds, perStudentFields);
        if (allowsStudentNotes(form)) payload.notesByStudentId = reusedNotes(record, studentIds);
        payload.inputStatesByStudentId =
            reusedInputStates(record, studentIds, templateCandidate.fieldIdMap, commonFields);
    }
    return payload;
}

}  // namespace sk
