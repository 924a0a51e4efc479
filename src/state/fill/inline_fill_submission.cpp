// The fill session's readiness check, its empty-optional-fields question and the submission
// snapshot a saved record is composed from. Reads the state and the services; writes nothing.

#include "application/compiler/class_selector_records_compiler_service.h"
#include "core/logging/log.h"
#include "domain/common/json_reader.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/field_value_normalization.h"
#include "domain/schema/field_value_validation.h"
#include "state/fill/fill_defaults.h"
#include "state/fill/inline_fill_controller.h"

#include <QSet>

namespace sk {
namespace {

// Checks whether the fill can be submitted and composes the values a saved record is made from.
// The check and the snapshot read student values through the same key lookup and take their field
// lists from the state, so both see the same fields. Evaluating readiness only returns the errors;
// they reach the state when the result is handed to applySubmissionReadiness. Building a snapshot
// runs no readiness check of its own, so a caller that wants one has to run it first. The services
// supply the class, its students and the templates.
const QString kSubmissionLog = QStringLiteral("inline_fill.controller");
// What a readiness check answers where the caller gave no texts.
const QString kInvalidPlaceholder = QStringLiteral("_inline_fill_invalid");

InlineFillSubmissionMessages placeholderMessages() {
    // Returns a text whatever its argument, so a broken rule still yields an error when the caller
    // supplied no wording.
    const FieldMessage placeholder = [](const QString&) -> std::optional<QString> { return kInvalidPlaceholder; };
    return InlineFillSubmissionMessages{
        .classSelectionRequiredMessage = kInvalidPlaceholder,
        .validationBlockedMessage = kInvalidPlaceholder,
        .recordTypeRequiredMessage = kInvalidPlaceholder,
        .recordsRequiredMessage = kInvalidPlaceholder,
        .fieldMessages = {.required = placeholder, .regexMismatch = placeholder, .regexPatternInvalid = placeholder},
    };
}

// Callbacks the caller left unset give the placeholder as well.
InlineFillSubmissionMessages completed(const std::optional<InlineFillSubmissionMessages>& given) {
    InlineFillSubmissionMessages messages = placeholderMessages();
    if (!given) return messages;
    // Copied before the caller's messages replace the whole struct; afterwards the placeholder
    // callbacks would be gone.
    const FieldValidationMessages fallback = messages.fieldMessages;
    messages = *given;
    // Only unset callbacks are filled in. The caller's plain texts are taken as they are, even
    // when empty.
    if (!messages.fieldMessages.required) messages.fieldMessages.required = fallback.required;
    if (!messages.fieldMessages.regexMismatch) messages.fieldMessages.regexMismatch = fallback.regexMismatch;
    if (!messages.fieldMessages.regexPatternInvalid)
        messages.fieldMessages.regexPatternInvalid = fallback.regexPatternInvalid;
    return messages;
}

// A stored selection of blank text counts as no selection.
bool isSelected(const std::optional<QString>& selection) {
    return selection && !isBlank(*selection);
}

QString keysText(const QStringList& keys) { return QLatin1Char('[') + keys.join(QStringLiteral(", ")) + QLatin1Char(']'); }

bool isCheckboxLike(const FormField& field) {
    return field.type == FormFieldType::checkbox || field.type == FormFieldType::toggle;
}

}  // namespace

// Empty without a selected class. A failed read also gives an empty list, since activeStudentsOf
// logs the failure and returns none.
QList<Student> InlineFillController::studentsOfFill() {
    return state_.selectedClassId ? activeStudentsOf(*state_.selectedClassId) : QList<Student>{};
}

// The first key present wins, even when it holds null; later keys are tried only when earlier ones
// are missing. With a class selector "cls", the field "field" is looked up as "field", then "cls",
// so {"field": null, "cls": 3} gives null and {"cls": 3} gives 3.
Json InlineFillController::resolvedStudentFieldValue(const Json& values, const FormField& field) const {
    if (!values.is_object()) return nullptr;
    for (const QString& key : state_.studentValueKeysForFieldId(field.id)) {
        const auto found = values.find(key.toStdString());
        if (found != values.end()) return *found;
    }
    return nullptr;
}

// Falls back in steps: null without a class, else the name the class has now, else the stored
// common value when the class cannot be read.
Json InlineFillController::linkedClassesDropdownValue(const FormField& field) {
    if (!state_.selectedClassId) return nullptr;
    const auto classGroup = services_.classes.getClassGroup(*state_.selectedClassId);
    if (classGroup.isSuccess()) return classGroup.value().name.toStdString();
    const Json& common = jsonMember(state_.commonValues, field.id.toStdString().c_str());
    // The class id is the last resort, so a chosen class still gives a value that is not null.
    return common.is_null() ? Json(state_.selectedClassId->toStdString()) : common;
}

// A linked dropdown follows the selected class, not the value stored under its own id, so it can
// be filled while commonValues has no entry for it.
Json InlineFillController::submittedCommonValue(const FormField& field) {
    if (isClassesDropdownLinkedToClassSelector(field)) return linkedClassesDropdownValue(field);
    return jsonMember(state_.commonValues, field.id.toStdString().c_str());
}

// Collects errors in order: class selection, common fields, each active student's fields, then the
// records compiler. Apart from a missing class, no error stops the walk, so one call reports
// everything it finds.
InlineFillSubmissionReadiness InlineFillController::evaluateSubmissionReadiness(
    const std::optional<InlineFillSubmissionMessages>& given) {
    const InlineFillSubmissionMessages messages = completed(given);
    const QList<FormField> commonFields = state_.commonDataFields();
    const QList<FormField> studentFields = state_.perStudentFields();
    log(QStringLiteral("evaluateSubmissionReadiness:start | templateId=") + state_.formTemplate.id +
            QStringLiteral(", selectedClassId=") + state_.selectedClassId.value_or(QStringLiteral("null")) +
            QStringLiteral(", commonFields=") + QString::number(commonFields.size()) +
            QStringLiteral(", studentFields=") + QString::number(studentFields.size()),
        kSubmissionLog, LogLevel::fine);

    InlineFillSubmissionReadiness readiness;
    // Without the class there are no students to check, so this message is returned alone and both
    // error maps stay empty.
    if (state_.requiresClassSelection() && !state_.selectedClassId) {
        readiness.blockingMessage = messages.classSelectionRequiredMessage;
        return readiness;
    }
    for (const FormField& field : commonFields) {
        // The class selector gets its errors from the records compiler step further down, not from
        // value validation.
        if (!isDataField(field.type) || field.type == FormFieldType::classSelector) continue;
        const auto error = validateFormFieldSubmissionValue(field, submittedCommonValue(field), resolvedChoicesFor(field),
                                                            messages.fieldMessages);
        if (error) readiness.validationErrors.insert(field.id, *error);
    }
    for (const Student& student : studentsOfFill()) {
        const Json values = state_.valuesOfStudent(student.id);
        for (const FormField& field : studentFields) {
            // Passes the stored value or null. Unlike submittedValuesByStudent, this loop does not
            // put a starting value in first.
            const auto error = validateFormFieldSubmissionValue(field, resolvedStudentFieldValue(values, field),
                                                                resolvedChoicesFor(field), messages.fieldMessages);
            // The student's entry is created by the first error, so a student without errors has
            // none and isEmpty() below stays a true test.
            if (error) readiness.studentValidationErrors[student.id].insert(field.id, *error);
        }
    }

    const auto selector = state_.classSelectorField();
    const auto config = state_.classSelectorConfig();
    // True only when both selector and config are set, which is what allows the block below to
    // dereference them.
    const bool compilerEnabled = selector && config && config->recordsCompiler.enabled;
    const ClassSelectorRecordsCompilerPayload compiled = state_.recordsCompilerPayload();
    // Either the template id or its title is enough to count as a chosen source.
    const bool sourceSelected = config && (isSelected(config->recordsCompiler.sourceTemplateId) ||
                                           isSelected(config->recordsCompiler.sourceTemplateTitle));
    // Compiled records settle this step whatever the source is. Without any, a source that is not
    // chosen or no longer resolves asks for the record type, and one that resolves asks for
    // records. If the templates cannot be read, the source is not judged and records are asked
    // for.
    if (compilerEnabled && compiled.records.isEmpty()) {
        if (!sourceSelected) {
            readiness.validationErrors.insert(selector->id, messages.recordTypeRequiredMessage);
        } else if (const auto templates = services_.templates.getAllFormTemplates(); templates.isSuccess()) {
            const QList<FormTemplate> all(templates.value().begin(), templates.value().end());
            const auto source = services_.compiler.resolveConfiguredSourceTemplate(
                services_.compiler.availableSourceTemplates(all), config->recordsCompiler);
            if (!source) readiness.validationErrors.insert(selector->id, messages.recordTypeRequiredMessage);
        }
        // Inserting again would overwrite the record type message set just above, so the general
        // message goes in only when that one is absent.
        if (!readiness.validationErrors.contains(selector->id))
            readiness.validationErrors.insert(selector->id, messages.recordsRequiredMessage);
    }

    if (!readiness.validationErrors.isEmpty() || !readiness.studentValidationErrors.isEmpty())
        readiness.blockingMessage = messages.validationBlockedMessage;
    log(QStringLiteral("evaluateSubmissionReadiness:result | blockingMessage=") +
            readiness.blockingMessage.value_or(QStringLiteral("null")) + QStringLiteral(", classSelectorFieldId=") +
            (selector ? selector->id : QStringLiteral("null")) + QStringLiteral(", validationFieldIds=") +
            keysText(readiness.validationErrors.keys()) + QStringLiteral(", studentErrorStudentIds=") +
            keysText(readiness.studentValidationErrors.keys()) + QStringLiteral(", recordsCompilerEnabled=") +
            (compilerEnabled ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", recordsCount=") +
            QString::number(compiled.records.size()) + QStringLiteral(", hasExplicitSourceTemplateSelection=") +
            (sourceSelected ? QStringLiteral("true") : QStringLiteral("false")),
        kSubmissionLog, LogLevel::fine);
    return readiness;
}

// Replaces both maps whole, so errors from an earlier check vanish for fields that now pass.
// Between checks, an edit removes only the error of the field it writes.
void InlineFillController::applySubmissionReadiness(const InlineFillSubmissionReadiness& readiness) {
    InlineFillState next = state_;
    next.validationErrors = readiness.validationErrors;
    next.studentValidationErrors = readiness.studentValidationErrors;
    setState(std::move(next));
}

InlineFillSubmissionAssessment InlineFillController::evaluateSubmissionAssessment(
    const std::optional<InlineFillSubmissionMessages>& messages) {
    InlineFillSubmissionAssessment assessment{.readiness = evaluateSubmissionReadiness(messages)};
    // The optional fields are looked at only once the fill is ready, so false can also mean that
    // it is not ready.
    assessment.hasEmptyOptionalFields = assessment.readiness.isReady() && hasEmptyOptionalFields();
    return assessment;
}

// Stops at the first optional field without a meaningful value, common fields first, then each
// active student's.
bool InlineFillController::hasEmptyOptionalFields() {
    for (const FormField& field : state_.commonDataFields()) {
        if (field.required()) continue;
        Json value = submittedCommonValue(field);
        // A field left at null is judged by its starting value, so a meaningful default does not
        // count as empty.
        if (value.is_null()) value = startingValueForField(field);
        if (!hasMeaningfulDefaultValueForField(state_, field, value)) return true;
    }
    if (!state_.selectedClassId) return false;
    const QList<FormField> studentFields = state_.perStudentFields();
    for (const Student& student : studentsOfFill()) {
        const Json values = state_.valuesOfStudent(student.id);
        for (const FormField& field : studentFields) {
            if (field.required()) continue;
            Json value = resolvedStudentFieldValue(values, field);
            if (value.is_null()) value = startingValueForField(field);
            if (!hasMeaningfulDefaultValueForField(state_, field, value)) return true;
        }
    }
    return false;
}

// The template comes from the caller because the snapshot holds none; everything else is copied
// from the snapshot, which stays usable afterwards.
SavedRecordFill InlineFillSubmissionSnapshot::recordFill(const FormTemplate& formTemplate) const {
    return SavedRecordFill{
        .draftAttachmentRecordId = draftRecordId,
        .formTemplate = formTemplate,
        .classGroup = classGroup,
        .students = activeStudents,
        .values = SavedRecordValues{.valuesByStudentId = valuesByStudentId,
                                    .commonValues = commonValues,
                                    .notesByStudentId = notesByStudentId,
                                    .inputStatesByStudentId = inputStatesByStudentId},
    };
}

// Without a class this still succeeds, with no class group, no students and an empty value map.
// The result holds either a snapshot or a message, never both.
InlineFillSubmissionSnapshotResult InlineFillController::buildSubmissionSnapshot(const QString& classNotFoundMessage) {
    InlineFillSubmissionSnapshot snapshot;
    snapshot.activeStudents = studentsOfFill();
    if (state_.selectedClassId) {
        auto classGroup = services_.classes.getClassGroup(*state_.selectedClassId);
        // An unreadable class ends the build here, while linkedClassesDropdownValue would fall
        // back to another value.
        if (classGroup.isFailure()) {
            log(QStringLiteral("buildSubmissionSnapshot: class not read | classId=") + *state_.selectedClassId,
                kSubmissionLog, LogLevel::warning, toText(classGroup.error()));
            return {.snapshot = std::nullopt, .message = classNotFoundMessage};
        }
        snapshot.classGroup = std::move(classGroup.value());
    }
    snapshot.valuesByStudentId = submittedValuesByStudent(snapshot.activeStudents);
    // Hands on the name already read, so a linked dropdown in the record matches the class group
    // stored beside it and needs no second read.
    snapshot.commonValues = submittedCommonValues(snapshot.classGroup ? std::optional(snapshot.classGroup->name)
                                                                     : std::nullopt);
    snapshot.notesByStudentId = submittedNotes();
    QSet<QString> activeIds;
    for (const Student& student : snapshot.activeStudents) activeIds.insert(student.id);
    // States of students outside the active list stay in the session but are not submitted.
    for (const auto& [studentId, fields] : state_.studentInputStates) {
        if (activeIds.contains(studentId) && !fields.isEmpty()) snapshot.inputStatesByStudentId.insert(studentId, fields);
    }
    snapshot.draftRecordId = state_.attachmentDraftRecordId();
    return {.snapshot = std::move(snapshot), .message = std::nullopt};
}

// Starts from a copy of each student's stored map, so keys that match no current field are carried
// along. Each active student gets an entry, even an empty one.
Json InlineFillController::submittedValuesByStudent(const QList<Student>& activeStudents) const {
    Json byStudent = Json::object();
    if (!state_.selectedClassId) return byStudent;
    const QList<FormField> studentFields = state_.perStudentFields();
    for (const Student& student : activeStudents) {
        Json values = state_.valuesOfStudent(student.id);
        for (const FormField& field : studentFields) {
            // A box nobody touched is submitted as an explicit answer: {} with no starting value
            // becomes {"field": false}.
            if (isCheckboxLike(field) && !values.contains(field.id.toStdString())) {
                const Json starting = startingValueForField(field);
                values[field.id.toStdString()] = starting.is_null() ? Json(false) : starting;
            }
        }
        for (const FormField& field : studentFields) {
            const Json resolved = resolvedStudentFieldValue(values, field);
            if (!resolved.is_null()) {
                // Writes the value under the field's own id and leaves the other key in place: for
                // "field", {"cls": 4} becomes {"cls": 4, "field": 4}.
                values[field.id.toStdString()] = resolved;
                continue;
            }
            const Json starting = startingValueForField(field);
            // A starting value that is not meaningful is left out, so the key stays missing or
            // null as it was.
            if (!starting.is_null() && hasMeaningfulDefaultValueForField(state_, field, starting))
                values[field.id.toStdString()] = starting;
        }
        byStudent[student.id.toStdString()] = std::move(values);
    }
    return byStudent;
}

// Only the fields of commonDataFields are normalised or removed. Other keys pass through
// unchanged, among them the records compiler payload under the class selector's id.
Json InlineFillController::submittedCommonValues(const std::optional<QString>& className) {
    Json values = state_.commonValues.is_object() ? state_.commonValues : Json::object();
    for (const FormField& field : state_.commonDataFields()) {
        const std::string key = field.id.toStdString();
        Json value;
        if (isClassesDropdownLinkedToClassSelector(field)) {
            value = className ? Json(className->toStdString()) : linkedClassesDropdownValue(field);
        } else if (values.contains(key)) {
            // A key stored as null is taken as it is and does not get the starting value, so a
            // field the teacher cleared is not filled again.
            value = values[key];
        } else {
            value = startingValueForField(field);
            if (!hasMeaningfulDefaultValueForField(state_, field, value)) value = nullptr;
        }
        const auto normalized = value.is_null() ? std::nullopt
                                                : normalizeFieldValueForPersistence(field, value, resolvedChoicesFor(field));
        // What is null, or normalises to nothing, is erased, so none is a missing key in the
        // submitted values.
        if (!normalized || normalized->is_null()) {
            values.erase(key);
        } else {
            values[key] = *normalized;
        }
    }
    return values;
}

QMap<QString, QString> InlineFillController::submittedNotes() const {
    QMap<QString, QString> notes;
    // Notes are dropped only when a current configuration forbids them; a legacy class selector
    // has no such configuration and keeps them.
    if (const auto config = state_.classSelectorConfig(); config && !config->allowStudentNote) return notes;
    for (auto note = state_.studentNotes.cbegin(); note != state_.studentNotes.cend(); ++note) {
        // The session keeps notes as typed and the trimming happens here: " late " is submitted as
        // "late", and a note of spaces is left out.
        const QString trimmed = trimUnicode(note.value());
        if (!trimmed.isEmpty()) notes.insert(note.key(), trimmed);
    }
    return notes;
}

}  // namespace sk
