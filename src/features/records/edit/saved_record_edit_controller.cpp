/*
 * Holds the edit of one saved record as a single state value. An edit copies the state, changes
 * the copy and hands it to setState(), which tells the view only when something differs.
 * Attachments are edited in a draft under an id of its own: prepareAttachmentDraft() copies the
 * record's attachments there, and save() checks the input, writes the values and then moves the
 * draft onto the record. A move that failed stays marked in the state, and the destructor tries it
 * again before the draft is deleted.
 */
#include "features/records/edit/saved_record_edit_controller.h"

#include "application/attachments/attachment_service.h"
#include "application/records/saved_record_service.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "domain/common/json_reader.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/field_value_normalization.h"
#include "domain/schema/field_value_validation.h"
#include "features/records/edit/saved_record_edit_texts.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/fill/fill_defaults.h"
#include "state/notifications/app_notification_service.h"
#include "ui/notifications/media_processing_warning.h"

#include <QSet>

namespace sk {
namespace {

const QString kEditLog = QStringLiteral("SavedRecordEdit");

std::string keyOf(const QString& text) { return text.toStdString(); }

// Record "r7" gets the class id "saved-record-class:r7". The students and the fill state's
// selected class must both use this id, or the students would not belong to the selected class.
QString lockedClassIdOf(const SavedRecord& record) { return QStringLiteral("saved-record-class:") + record.id; }

QList<Student> editedStudentsOf(const SavedRecord& record) {
    QList<Student> students = lockedStudentsFromRecord(record);
    for (Student& student : students) {
        student.classGroupId = lockedClassIdOf(record);
        // A template snapshot without a creation time leaves the time the record was saved.
        student.createdAt = record.templateSnapshot.createdAt.value_or(record.savedAt);
    }
    return students;
}

// The messages ignore their argument, so a given error reads the same on every field.
FieldValidationMessages editMessages() {
    using Texts = SavedRecordEditTexts;
    return {.required = [](const QString&) -> std::optional<QString> { return Texts::fieldRequired(); },
            .regexMismatch = [](const QString&) -> std::optional<QString> { return Texts::invalidFormat(); },
            .regexPatternInvalid = [](const QString&) -> std::optional<QString> { return Texts::invalidRegexPattern(); }};
}

// These types are never left without a value for a student: studentValuesToSave() writes false
// where nothing else is set.
bool isCheckboxLike(const FormField& field) {
    return field.type == FormFieldType::checkbox || field.type == FormFieldType::toggle;
}

// The value under the field id or its alias (a stored null included); null when none is stored.
Json storedStudentValue(const InlineFillState& fill, const QString& studentId, const QString& fieldId) {
    const Json& values = jsonMember(fill.studentValues, keyOf(studentId).c_str());
    if (!values.is_object()) return nullptr;
    // The keys are tried in the order given and the first one present wins, even when it holds
    // null.
    for (const QString& key : fill.studentValueKeysForFieldId(fieldId)) {
        const auto found = values.find(keyOf(key));
        if (found != values.end()) return *found;
    }
    return nullptr;
}

// Tells a stored null from a missing value, which storedStudentValue() returns alike.
bool hasStoredStudentValue(const InlineFillState& fill, const QString& studentId, const QString& fieldId) {
    const Json& values = jsonMember(fill.studentValues, keyOf(studentId).c_str());
    if (!values.is_object()) return false;
    for (const QString& key : fill.studentValueKeysForFieldId(fieldId)) {
        if (values.contains(keyOf(key))) return true;
    }
    return false;
}

}  // namespace

// `students_` is made from the member `record_`, because the parameter has been moved from by
// then; `record_` therefore has to be declared before it.
SavedRecordEditController::SavedRecordEditController(SavedRecord record, SavedRecordEditServices services,
                                                     QObject* parent)
    : QObject(parent), record_(std::move(record)), services_(std::move(services)),
      students_(editedStudentsOf(record_)) {
    if (record_.classSnapshot) {
        // A name of spaces only counts as no class, and " 5B " is locked as "5B".
        const QString name = trimUnicode(record_.classSnapshot->name);
        if (!name.isEmpty()) lockedClassName_ = name;
    }
    InlineFillState& fill = state_.fill;
    // This replaces the whole fill state, so it has to come before the lines that put the record's
    // values into it.
    fill = resetFillState(savedRecordValidationTemplate(record_));
    if (lockedClassName_) fill.selectedClassId = lockedClassIdOf(record_);
    // Anything but an object is replaced by an empty one, so that later edits can write by key.
    fill.commonValues = record_.commonValues.is_object() ? record_.commonValues : Json::object();
    fill.studentValues = record_.valuesByStudentId.is_object() ? record_.valuesByStudentId.get() : Json::object();
    fill.studentNotes = record_.notesByStudentId;
    fill.studentInputStates = record_.inputStatesByStudentId;
    // Rows that already have a note start open, so the note can be seen without a click.
    for (auto note = fill.studentNotes.cbegin(); note != fill.studentNotes.cend(); ++note) {
        if (!isBlank(note.value())) fill.expandedNoteRows.insert(note.key());
    }
    fill.hasDraftLoaded = true;
    // The signal connected below tells only of later changes, so what is being processed now is
    // read here.
    state_.processingAttachments = mediaProcessingBlocksAction(
        services_.processing.state(), AttachmentProcessingScope::recordFill(draftRecordId()));
    connect(&services_.processing, &ProviderState::changed, this, &SavedRecordEditController::refreshProcessing);
}

SavedRecordEditController::~SavedRecordEditController() {
    // Whoever listened is going with the page.
    blockSignals(true);
    // Moving the draft changes the state and would emit, which is why the signals are blocked
    // before this call.
    endDraft();
}

// Record "r7" has the draft "draft:record-edit:r7". The id depends on the record alone, so
// prepareAttachmentDraft() can find what an earlier edit left behind.
QString SavedRecordEditController::draftRecordId() const { return QStringLiteral("draft:record-edit:") + record_.id; }

// Before the draft is prepared, and when that failed, the attachments are those of the record
// itself.
QString SavedRecordEditController::attachmentRecordId() const {
    return state_.attachmentsPrepared ? draftRecordId() : record_.id;
}

QString SavedRecordEditController::recordRoute() const { return QStringLiteral("/records/") + record_.id; }

// `saving_` is not part of the state, so a change of it alone emits nothing. Where the result of
// this method changes only through it, changed has to be emitted by hand, as save() does after a
// failed move.
bool SavedRecordEditController::canSave() const {
    return !saving_ && state_.attachmentsReady && state_.hasChanges && !state_.processingAttachments;
}

// Does its work once; later calls return at once. Success and failure both set attachmentsReady,
// so the form opens in either case, and attachmentsPrepared tells it whether attachments can be
// edited.
void SavedRecordEditController::prepareAttachmentDraft() {
    if (draftStarted_) return;
    draftStarted_ = true;
    // What an earlier edit of the same record may have left.
    (void)services_.attachments.deleteRecordAttachments(draftRecordId());
    bool prepared = false;
    const auto stored = services_.attachments.getAttachmentsForRecord(record_.id);
    if (stored.isSuccess()) {
        FieldIdMap fields;
        // The draft has the same fields as the record, so each field id is mapped to itself. Two
        // attachments in one field make one entry.
        for (const AttachmentWithBlob& attachment : stored.value())
            fields.insert(attachment.link.fieldId, attachment.link.fieldId);
        // A record without attachments has nothing to copy and counts as prepared, so new ones can
        // be added.
        prepared = fields.isEmpty() ||
                   services_.attachments.cloneRecordAttachments(fields, record_.id, draftRecordId()).isSuccess();
    }
    if (!prepared) {
        log(QStringLiteral("attachment draft not prepared | recordId=") + record_.id, kEditLog, LogLevel::warning);
        // A part copied before the failure is of no use: the inputs stay on the record, read only.
        (void)services_.attachments.deleteRecordAttachments(draftRecordId());
        services_.notifications.showError(SavedRecordEditTexts::attachmentsNotLoaded());
    }
    // The flags go out in one change: the view builds its form on the first state with
    // attachmentsReady and reads attachmentsPrepared at that moment.
    State next = state_;
    next.attachmentsReady = true;
    next.attachmentsPrepared = prepared;
    next.fill.hasAttachmentDraftInitialized = true;
    setState(std::move(next));
}

// A classes dropdown linked to the class selector shows the locked class name whatever is stored,
// and its stored value only when the record has no class name.
Json SavedRecordEditController::commonFieldValue(const FormField& field) const {
    const Json& stored = jsonMember(state_.fill.commonValues, keyOf(field.id).c_str());
    if (isClassesDropdownLinkedToClassSelector(field)) return lockedClassName_ ? Json(keyOf(*lockedClassName_)) : stored;
    if (!stored.is_null()) return stored;
    return field.defaultValue.value_or(Json());
}

// What is stored is looked for first, because a stored null is a value the user cleared and must
// not turn back into the field's initial value. An id that is no per-student field gives null.
Json SavedRecordEditController::studentValue(const QString& studentId, const QString& fieldId) const {
    if (hasStoredStudentValue(state_.fill, studentId, fieldId)) return storedStudentValue(state_.fill, studentId, fieldId);
    for (const FormField& field : state_.fill.perStudentFields()) {
        if (field.id != fieldId) continue;
        const auto initial = configuredInitialValueForField(field, choicesOf(field));
        return initial ? *initial : Json();  // a JSON value is copied whole
    }
    return nullptr;
}

// The sources are asked for on each call, so choices that change during the edit are taken into
// account. Without a source function the empty sources are used.
Json SavedRecordEditController::choicesOf(const FormField& field) const {
    return savedRecordFieldChoices(field, services_.choiceSources ? services_.choiceSources() : SavedRecordChoiceSources{});
}

void SavedRecordEditController::updateCommonValue(const QString& fieldId, const Json& value) {
    // An input that reports what it loaded (a picture's stored list) has changed nothing.
    if (jsonContentEquals(jsonMember(state_.fill.commonValues, keyOf(fieldId).c_str()), value)) return;
    State next = state_;
    next.fill.commonValues[keyOf(fieldId)] = value;
    // The error belonged to the old value, so it goes with the edit; the new value is checked when
    // save() runs.
    next.fill.validationErrors.remove(fieldId);
    next.hasChanges = true;
    setState(std::move(next));
}

// Writes into the caller's copy, so that several students can be changed before a single
// setState(). The value goes under every key the field may be stored by, so a lookup finds the new
// value whichever key it tries first.
void SavedRecordEditController::storeStudentValue(State& next, const QString& studentId, const QString& fieldId,
                                                  const Json& value) const {
    Json values = next.fill.valuesOfStudent(studentId);
    // Each key of each student holds a copy of its own: a JSON value is copied whole.
    for (const QString& key : next.fill.studentValueKeysForFieldId(fieldId)) values[keyOf(key)] = value;
    next.fill.studentValues[keyOf(studentId)] = std::move(values);
    const auto errors = next.fill.studentValidationErrors.find(studentId);
    if (errors != next.fill.studentValidationErrors.end()) {
        errors->remove(fieldId);
        // The student's entry goes with the last error, so a student listed in the map has at
        // least one.
        if (errors->isEmpty()) next.fill.studentValidationErrors.erase(errors);
    }
}

void SavedRecordEditController::markStudentsTouched(State& next, const QStringList& studentIds) const {
    const auto selector = next.fill.classSelectorField();
    // The touched mark is kept under the class selector's field id, so without a selector there is
    // nowhere to put it.
    if (!selector) return;
    // Read once, so that all students of a bulk change get the same time.
    const Timestamp now = services_.clock.now().toUtc();
    for (const QString& studentId : studentIds) {
        const FieldInputStates* existing = next.fill.studentInputStates.find(studentId);
        // The existing states are copied first, since the insert below replaces the student's
        // whole set and would drop the states of other fields.
        FieldInputStates fields = existing ? *existing : FieldInputStates{};
        fields.insert(selector->id, StudentFieldInputState{.touched = true, .lastChangedAt = now});
        next.fill.studentInputStates.insert(studentId, std::move(fields));
    }
}

void SavedRecordEditController::updateStudentValue(const QString& studentId, const QString& fieldId,
                                                   const Json& value) {
    bulkUpdateStudentValues({studentId}, fieldId, value);
}

// All students change in one state, so setting a value for 30 students emits changed once and not
// 30 times. An empty list is no edit and leaves hasChanges as it was.
void SavedRecordEditController::bulkUpdateStudentValues(const QStringList& studentIds, const QString& fieldId,
                                                        const Json& value) {
    if (studentIds.isEmpty()) return;
    State next = state_;
    for (const QString& studentId : studentIds) storeStudentValue(next, studentId, fieldId, value);
    markStudentsTouched(next, studentIds);
    next.hasChanges = true;
    setState(std::move(next));
}

// A blank text removes the note instead of storing an empty one. Other text is kept as typed, with
// its outer spaces, so that it does not change under the cursor; notesToSave() trims it.
void SavedRecordEditController::updateStudentNote(const QString& studentId, const QString& text) {
    State next = state_;
    if (isBlank(text)) {
        next.fill.studentNotes.remove(studentId);
    } else {
        next.fill.studentNotes.insert(studentId, text);
    }
    next.hasChanges = true;
    setState(std::move(next));
}

// hasChanges is left alone, as opening or closing a row is nothing to save.
void SavedRecordEditController::setStudentNoteRowExpanded(const QString& studentId, bool expanded) {
    State next = state_;
    if (expanded) {
        next.fill.expandedNoteRows.insert(studentId);
    } else {
        next.fill.expandedNoteRows.remove(studentId);
    }
    setState(std::move(next));
}

// For changes that the state itself does not show, such as attachments edited in the draft.
// Calling it again before a save emits nothing, because the state stays equal.
void SavedRecordEditController::markChanged() {
    State next = state_;
    next.hasChanges = true;
    setState(std::move(next));
}

// Only works out the errors and leaves the state as it is; save() puts them into the state for the
// form to show.
InlineFillSubmissionReadiness SavedRecordEditController::evaluateReadiness() const {
    const FieldValidationMessages messages = editMessages();
    const InlineFillState& fill = state_.fill;
    InlineFillSubmissionReadiness readiness;
    for (const FormField& field : fill.commonDataFields()) {
        // The class selector is passed over here, and the per-student fields are checked student
        // by student in the second loop.
        if (!isDataField(field.type) || field.type == FormFieldType::classSelector) continue;
        if (const auto error = validateFormFieldSubmissionValue(field, commonFieldValue(field), choicesOf(field), messages))
            readiness.validationErrors.insert(field.id, *error);
    }
    const QList<FormField> studentFields = fill.perStudentFields();
    for (const Student& student : students_) {
        for (const FormField& field : studentFields) {
            const auto error = validateFormFieldSubmissionValue(field, storedStudentValue(fill, student.id, field.id),
                                                                choicesOf(field), messages);
            if (error) readiness.studentValidationErrors[student.id].insert(field.id, *error);
        }
    }
    if (!readiness.validationErrors.isEmpty() || !readiness.studentValidationErrors.isEmpty())
        readiness.blockingMessage = SavedRecordEditTexts::finishRequiredFields();
    return readiness;
}

SavedRecordValues SavedRecordEditController::valuesToSave() const {
    // Fetched once for the whole save, so that the common and the student values are worked out
    // from the same choices.
    const SavedRecordChoiceSources sources = services_.choiceSources ? services_.choiceSources() : SavedRecordChoiceSources{};
    return SavedRecordValues{.valuesByStudentId = studentValuesToSave(sources),
                             .commonValues = commonValuesToSave(sources),
                             .notesByStudentId = notesToSave(),
                             .inputStatesByStudentId = state_.fill.studentInputStates};
}

// Starts from a copy of the stored values, so those under keys that are no field of the form are
// kept. Each common field then takes the locked class, its stored value or its initial value, in
// that order, and is normalized.
Json SavedRecordEditController::commonValuesToSave(const SavedRecordChoiceSources& sources) const {
    Json values = state_.fill.commonValues;
    for (const FormField& field : state_.fill.commonDataFields()) {
        const std::string key = keyOf(field.id);
        const Json choices = savedRecordFieldChoices(field, sources);
        Json value;
        if (isClassesDropdownLinkedToClassSelector(field)) {
            value = lockedClassName_ ? Json(keyOf(*lockedClassName_)) : jsonMember(values, key.c_str());
        } else if (values.contains(key)) {
            value = values[key];
        } else {
            const auto initial = configuredInitialValueForField(field, choices);
            // The key is absent on this path, so moving on leaves the field out of the saved
            // values.
            if (!initial || !hasMeaningfulDefaultValueForField(state_.fill, field, *initial)) continue;
            value = *initial;
        }
        const auto normalized =
            value.is_null() ? std::nullopt : normalizeFieldValueForPersistence(field, value, choices);
        // A value that comes to nothing has its key removed, so a cleared field is saved as
        // missing and not as null.
        if (!normalized || normalized->is_null()) {
            values.erase(key);
        } else {
            values[key] = *normalized;
        }
    }
    return values;
}

// Goes through `students_`, so each student of the record gets an entry, even one without values.
// Values already there stay as they are, and only absent keys are filled in.
Json SavedRecordEditController::studentValuesToSave(const SavedRecordChoiceSources& sources) const {
    Json byStudent = Json::object();
    const QList<FormField> studentFields = state_.fill.perStudentFields();
    for (const Student& student : students_) {
        Json values = state_.fill.valuesOfStudent(student.id);
        for (const FormField& field : studentFields) {
            if (values.contains(keyOf(field.id))) continue;
            const auto initial = configuredInitialValueForField(field, savedRecordFieldChoices(field, sources));
            // A box that was never touched takes its initial value, or false when there is none.
            // Other types are written only for an initial value that counts as meaningful, and
            // otherwise stay absent.
            if (isCheckboxLike(field)) {
                values[keyOf(field.id)] = initial && !initial->is_null() ? *initial : Json(false);
            } else if (initial && !initial->is_null() && hasMeaningfulDefaultValueForField(state_.fill, field, *initial)) {
                values[keyOf(field.id)] = *initial;
            }
        }
        byStudent[keyOf(student.id)] = std::move(values);
    }
    return byStudent;
}

// When the class selector does not allow notes, none are saved, even if the record had some.
// Without a selector configuration they are kept. A note " late " is saved as "late", and one that
// trims to nothing is left out.
QMap<QString, QString> SavedRecordEditController::notesToSave() const {
    QMap<QString, QString> notes;
    if (const auto config = state_.fill.classSelectorConfig(); config && !config->allowStudentNote) return notes;
    for (auto note = state_.fill.studentNotes.cbegin(); note != state_.fill.studentNotes.cend(); ++note) {
        const QString trimmed = trimUnicode(note.value());
        if (!trimmed.isEmpty()) notes.insert(note.key(), trimmed);
    }
    return notes;
}

// Returns true only when the values, and the draft where there is one, have reached the record.
// Each failure leaves hasChanges set, so the save can be tried again.
bool SavedRecordEditController::save() {
    if (saving_) return false;
    if (state_.processingAttachments) {
        showMediaProcessingBlockedWarning(services_.notifications);
        return false;
    }
    const InlineFillSubmissionReadiness readiness = evaluateReadiness();
    State checked = state_;
    // Both error sets are replaced even when there are no errors now, so those of an earlier try
    // go away. The state is set before the return below, or the form could not show what is
    // missing.
    checked.fill.validationErrors = readiness.validationErrors;
    checked.fill.studentValidationErrors = readiness.studentValidationErrors;
    setState(std::move(checked));
    if (!readiness.isReady()) {
        services_.notifications.showWarning(
            readiness.blockingMessage.value_or(SavedRecordEditTexts::finishRequiredFields()));
        return false;
    }
    // Set before the services are called, so that a save() reached from within one of those calls
    // returns at once.
    saving_ = true;
    const auto updated = services_.records.updateValues(record_.id, valuesToSave());
    if (updated.isFailure()) {
        saving_ = false;
        log(QStringLiteral("values not saved | recordId=") + record_.id, kEditLog, LogLevel::warning);
        services_.notifications.showError(SavedRecordEditTexts::errorSavingRecord());
        return false;
    }
    // Straight after the values, in the same call: nothing can end the edit between the two.
    if (state_.attachmentsPrepared) {
        // Marked before the move is tried: if it fails and the page is then closed, endDraft() can
        // tell that the record has the new values but not yet their attachments.
        State owed = state_;
        owed.attachmentMovePending = true;
        setState(std::move(owed));
        if (!moveDraftOntoRecord()) {
            saving_ = false;
            // The saving ends here with the state unchanged: Save Record must be offered again.
            Q_EMIT changed();
            services_.notifications.showError(SavedRecordEditTexts::attachmentsNotFinalized());
            return false;
        }
    }
    saving_ = false;
    State saved = state_;
    // Cleared only after both the values and the attachments are stored.
    saved.hasChanges = false;
    setState(std::move(saved));
    services_.notifications.showSuccess(SavedRecordEditTexts::recordUpdated());
    // Last: the page (and this object with it) may go at once.
    services_.navigate(recordRoute());
    return true;
}

// The pending mark is taken away only on success. save() uses the result to report the failure,
// and endDraft() uses it to decide whether the draft may be deleted.
bool SavedRecordEditController::moveDraftOntoRecord() {
    if (services_.attachments.replaceRecordAttachments(draftRecordId(), record_.id).isFailure()) {
        log(QStringLiteral("attachments not moved onto the record | recordId=") + record_.id, kEditLog,
            LogLevel::warning);
        return false;
    }
    State next = state_;
    next.attachmentMovePending = false;
    setState(std::move(next));
    return true;
}

// A move still owed from a failed save is tried once more. If it fails again the draft is left in
// place, as deleting it would lose attachment changes that belong to values already saved. In all
// other cases the draft is deleted, which also drops the attachments of a cancelled edit.
void SavedRecordEditController::endDraft() {
    if (state_.attachmentMovePending && !moveDraftOntoRecord()) {
        log(QStringLiteral("edit draft kept: its move onto the record is still owed | recordId=") + record_.id, kEditLog,
            LogLevel::warning);
        return;
    }
    (void)services_.attachments.deleteRecordAttachments(draftRecordId());
}

// Runs on each change the tracker reports, also for other records; setState() drops those that
// leave this draft's flag as it was.
void SavedRecordEditController::refreshProcessing() {
    State next = state_;
    next.processingAttachments = mediaProcessingBlocksAction(
        services_.processing.state(), AttachmentProcessingScope::recordFill(draftRecordId()));
    setState(std::move(next));
}

// The new state is in place before the signal goes out, because listeners read it back from the
// controller. Equal states are dropped, so callers need not check whether they changed anything.
void SavedRecordEditController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
