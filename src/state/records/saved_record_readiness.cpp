/*
 * Rebuilds fields, students and a template from a record's snapshot and uses them to check the
 * record as if it were being filled in. isSavedRecordPdfReady makes a fill state from the rebuilt
 * template, lets that state divide the fields into common and per-student ones, and validates the
 * values of each kind. The choices for each check come from the caller's sources, so the answer
 * can change when classes or groups load, though the record stays the same.
 */
#include "state/records/saved_record_readiness.h"

#include "application/records/saved_record_snapshots.h"
#include "domain/common/json_reader.h"
#include "domain/entities/record_common_value.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/field_choice_resolution.h"
#include "domain/schema/field_value_validation.h"
#include "state/fill/inline_fill_state.h"



namespace sk {
namespace {

// The validator answers with a value when it has an objection, so a present result means failure.
bool fails(const FormField& field, const Json& value, const SavedRecordChoiceSources& sources) {
    return validateFormFieldSubmissionValue(field, value, savedRecordFieldChoices(field, sources)).has_value();
}

Json studentValue(const InlineFillState& fill, const Json& values, const FormField& field) {
    if (!values.is_object()) return nullptr;
    // A field's value may be stored under more than one key. The first key present wins, even if
    // its value is null; with none present the field is checked as null.
    for (const QString& key : fill.studentValueKeysForFieldId(field.id)) {
        const auto found = values.find(key.toStdString());
        if (found != values.end()) return *found;
    }
    return nullptr;
}

}  // namespace

Json savedRecordFieldChoices(const FormField& field, const SavedRecordChoiceSources& sources) {
    std::optional<Group> group;
    // The lookup is optional: calling an empty std::function would throw, so without one the
    // choices are resolved with no group.
    if (const auto groupId = groupSourceIdForField(field); groupId && sources.group) group = sources.group(*groupId);
    // Starts as an array so that a field without choices gives an empty list and not null.
    Json choices = Json::array();
    for (const QString& choice : resolveFieldChoiceResolution(field, sources.classNames, group).choices)
        choices.push_back(choice.toStdString());
    return choices;
}

QList<FormField> savedRecordFormFields(const SavedRecord& record) {
    QList<FormField> fields;
    for (const FieldSnapshot& snapshot : record.templateSnapshot.fields) {
        if (auto field = fieldSnapshotToFormField(snapshot)) fields.append(std::move(*field));
    }
    return fields;
}

QList<Student> lockedStudentsFromRecord(const SavedRecord& record) {
    QList<Student> students;
    for (const StudentSnapshot& snapshot : record.students) {
        Student student;
        student.id = snapshot.id;
        student.classGroupId = record.classRefId.value_or(QStringLiteral("_locked"));
        student.displayName = snapshot.displayName;
        student.studentCode = snapshot.studentCode;
        student.color = snapshot.colorValue;
        student.defaultColorValue = snapshot.defaultColorValue;
        student.createdAt = record.savedAt;
        student.updatedAt = record.savedAt;
        students.append(std::move(student));
    }
    return students;
}

FormTemplate savedRecordValidationTemplate(const SavedRecord& record) {
    const TemplateSnapshot& snapshot = record.templateSnapshot;
    // Comes first because it supplies the whole template; the lines below then replace single
    // members of it.
    FormTemplate form = templateSettingsOfSnapshot(snapshot);
    form.id = record.templateRefId.value_or(QStringLiteral("saved-record-template:") + record.id);
    form.title = snapshot.title;
    form.formNote = snapshot.formNote;
    form.fields = savedRecordFormFields(record);
    form.version = snapshot.version.value_or(1);
    form.createdAt = snapshot.createdAt.value_or(record.savedAt);
    form.updatedAt = record.savedAt;
    return form;
}

QStringList savedRecordGroupIds(const SavedRecord& record) {
    QStringList ids;
    for (const FormField& field : savedRecordFormFields(record)) {
        const auto id = groupSourceIdForField(field);
        // Several fields may draw on one group, so an id already listed is skipped.
        if (id && !ids.contains(*id)) ids.append(*id);
    }
    return ids;
}

bool isSavedRecordPdfReady(const SavedRecord& record, const SavedRecordChoiceSources& sources) {
    InlineFillState fill = resetFillState(savedRecordValidationTemplate(record));
    const QString classRef = record.classRefId.value_or(QString()).trimmed();
    if (!classRef.isEmpty()) {
        // Trimming serves only the blank test; the reference is stored as the record has it. A
        // non-blank text also proves that classRefId is set, so reading it here is valid.
        fill.selectedClassId = *record.classRefId;
    } else if (!record.students.isEmpty()) {
        fill.selectedClassId = QStringLiteral("_locked-class");
    }
    fill.commonValues = record.commonValues;
    fill.studentValues = record.valuesByStudentId;
    for (const FormField& field : fill.commonDataFields()) {
        // The class selector is skipped because the class is carried by selectedClassId, set
        // above.
        if (!isDataField(field.type) || field.type == FormFieldType::classSelector) continue;
        if (fails(field, resolveCommonFieldValueFromRecord(record, field.id), sources)) return false;
    }
    const QList<FormField> perStudent = fill.perStudentFields();
    // Without students this loop does not run, and the common fields alone decide. Otherwise the
    // first failing field of any student ends the check.
    for (const Student& student : lockedStudentsFromRecord(record)) {
        const Json& values = jsonMember(record.valuesByStudentId, student.id.toStdString().c_str());
        for (const FormField& field : perStudent) {
            if (fails(field, studentValue(fill, values, field), sources)) return false;
        }
    }
    return true;
}

}  // namespace sk
