/*
 * Keeps a shared inline fill session and one column of a transit sheet in step. Changes of the
 * sources run through takeSources() and rebuild(), which settle the view and the prepared form;
 * decidePrefill() then plans a write of the sheet's values into the fill after the next frame.
 * Edits go the other way: into the fill first, then to the table service, at once for choices and
 * after a delay for notes and common values, which wait in pending maps that the prefill must not
 * overwrite. Saving, previewing and exporting read the fill, not the sheet.
 */
#include "state/transit/transit_full_form_controller.h"

#include "application/attachments/attachment_service.h"
#include "application/export/export_file_names.h"
#include "application/export/export_service.h"
#include "application/export/pdf/saved_record_pdf_exporter.h"
#include "application/records/saved_record_service.h"
#include "application/transit/full_form/transit_full_form_attachments.h"
#include "application/transit/full_form/transit_full_form_autofill.h"
#include "application/transit/transit_sheet_keys.h"
#include "application/transit/transit_table_service.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"
#include "domain/entities/transit/transit_source_reference.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/transit/transit_cell_values.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace sk {
namespace {

const QString kFullFormLog = QStringLiteral("transit.full_form");
// A student's choice may stand under this key instead of the class selector's own field id;
// fillChoice() looks here second.
const QString kFullFormSelectorKey = QStringLiteral("field");
const QString kFullFormSaveFailed = QStringLiteral("Failed to save record");
const QString kFullFormClassNotFound = QStringLiteral("Failed to save record: Class not found");

// Strings come out without JSON quotes and null as an empty text; anything else is written as
// JSON, so the number 3 gives "3".
QString valueText(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

// From one class selector's note image fields to another's, student by student.
FieldIdMap noteAttachmentFieldMap(const QString& fromFieldId, const QList<Student>& students,
                                  const QString& toFieldId) {
    // Both ids are built from the same student, so swapping the two field ids reverses the
    // direction of a copy.
    FieldIdMap map;
    map.reserve(students.size());
    for (const Student& student : students)
        map.insert(buildClassSelectorNoteAttachmentFieldId(fromFieldId, student.id),
                   buildClassSelectorNoteAttachmentFieldId(toFieldId, student.id));
    return map;
}

// The student's note of the column in the sheet, read in place; empty when none.
QString sheetNoteOf(const std::optional<TransitSheet>& sheet, const QString& studentId, const QString& columnKey) {
    const TransitStudentRow* row = transitStoredRow(sheet, studentId);
    return row ? row->columnNotes.value(columnKey) : QString();
}

}  // namespace

// Prepares a form once per column kind, language and star choices, and finds it again by comparing
// all three. The starters are not part of the key: a hit ignores the ones passed in, so one cache
// belongs to one set of starter forms.
const FormTemplate& TransitFullFormPreparedTemplates::prepared(const TransitStarterTemplates& starters,
                                                               bool tpColumn, TransitTableLanguage language,
                                                               const Json& starChoiceSettings) {
    std::string settings = starChoiceSettings.dump();
    for (const Entry& entry : entries_) {
        if (entry.tpColumn == tpColumn && entry.language == language && entry.starChoiceSettings == settings)
            return entry.form;
    }
    // Works from the inside out: the attachment fields are normalised, the statistics are
    // connected, and the result is put in the table's language with the column's star choices.
    FormTemplate form = localizedTemplateForTableLanguage(
        connectTransitFullFormStatistics(normalizeTransitFullFormAttachmentFields(starters.forColumn(tpColumn))),
        language, starChoiceSettings);
    entries_.push_back(Entry{tpColumn, language, std::move(settings), std::move(form)});
    // The form was moved into the entry, so the reference has to come from there.
    return entries_.back().form;
}

TransitFullFormController::TransitFullFormController(std::unique_ptr<TransitEditorSources> sources,
                                                     TransitColumnRoute route, TransitFullFormServices services,
                                                     QString missingSubtopicLabel, QObject* parent)
    : QObject(parent),
      sources_(std::move(sources)),
      route_(std::move(route)),
      services_(std::move(services)),
      missingSubtopicLabel_(std::move(missingSubtopicLabel)) {
    const InlineFillState& fill = services_.fill.state();
    // Noted before connecting, so that onFillChanged() has the present session to compare with.
    followedFill_ = {fill.hasDraftLoaded, fill.formTemplate.id};
    connect(sources_.get(), &TransitEditorSources::changed, this, &TransitFullFormController::takeSources);
    connect(&services_.fill, &ProviderState::changed, this, &TransitFullFormController::onFillChanged);
    // The sources read their first values while they were built, before this object was connected,
    // so they are taken here by hand.
    takeSources();
}

// Waiting notes and common values would be lost with their timers, so they are written now; the
// services must still be alive.
TransitFullFormController::~TransitFullFormController() { flushPendingWork(); }

QString TransitFullFormController::routePath() const {
    return state_.column ? transitColumnFullFormRoute(route_.tableId, route_, *state_.column) : QString();
}

void TransitFullFormController::setState(State state) {
    if (state == state_) return;
    state_ = std::move(state);
    Q_EMIT changed();
}

// Gathers what the form depends on into one comparable value and rebuilds only when that differs.
void TransitFullFormController::takeSources() {
    Inputs next;
    const auto table = sources_->table();
    if (table.hasData() && table.data()) {
        next.table = *table.data();
        // Blanked in the copy only, so that a save which changes nothing but the time stamp
        // compares as equal; rebuild() gets the table with its real stamp.
        next.table->updatedAt = Timestamp();
    }
    if (sources_->students().hasData())
        next.students = QList<Student>(sources_->students().data().cbegin(), sources_->students().data().cend());
    next.className = sources_->classGroup() ? sources_->classGroup()->name : QString();
    // The column does not depend on the table's time stamp: the rebuild takes it as resolved here,
    // and it is resolved again only when the rest of the table changed (every resolve normalises
    // the table's star choices).
    std::optional<TransitColumn> column;
    if (next.table)
        column = next.table == inputs_.table && resolvedColumn_
                     ? resolvedColumn_
                     : resolveTransitColumn(*next.table, route_, missingSubtopicLabel_);
    resolvedColumn_ = column;
    if (column && sources_->sheet())
        next.projection = TransitFullFormSheetProjection::of(*sources_->sheet(), *column);
    else
        next.projection = TransitFullFormSheetProjection::loading();
    // Only what the form shows rebuilds it: another column's edit gives equal inputs.
    const bool loaded = state_.view == View::ready;
    // Equal inputs may be skipped only in the ready view. Loading and failure are not part of the
    // inputs: students that fail on their first load leave an empty list as before, yet the view
    // has to go from studentsLoading to studentsFailed.
    if (loaded && next == inputs_) return;
    inputs_ = std::move(next);
    rebuild(table, std::move(column));
}

// Settles the view step by step, table first, then students, then starter forms, and stops at the
// first one that is not there. Only a run that reaches the end emits sourcesChanged() and
// considers a prefill.
void TransitFullFormController::rebuild(const AsyncValue<std::optional<TransitTable>>& table,
                                        std::optional<TransitColumn> resolved) {
    State next = state_;
    table_.reset();
    next.view = View::loading;
    if (table.hasError()) next.view = View::tableFailed;
    // With the table present, studentsLoading also serves as the sign to go on; every other view
    // ends the rebuild here.
    if (table.hasData()) next.view = table.data() ? View::studentsLoading : View::tableMissing;
    if (next.view != View::studentsLoading) {
        setState(next);
        return;
    }
    table_ = *table.data();
    next.column = std::move(resolved);
    // The ids were looked up under the former column's star choices, which may have changed.
    choiceIds_.clear();
    const auto& students = sources_->students();
    if (students.hasError()) next.view = View::studentsFailed;
    if (!students.hasData()) {
        setState(next);
        return;
    }
    students_ = inputs_.students;
    projection_ = inputs_.projection;
    // Loaded at most once, and a failure is kept as well: later rebuilds show templatesFailed
    // again without another try.
    if (!starters_) starters_ = services_.loadStarterTemplates();
    if (starters_->isFailure()) {
        log(QStringLiteral("starter forms | ") + starters_->error().message, kFullFormLog, LogLevel::warning);
        next.view = View::templatesFailed;
        setState(next);
        return;
    }
    const TransitColumn& column = *next.column;
    prepared_ = services_.preparedTemplates->prepared(starters_->value(), column.tp, table_->tableLanguage,
                                                      column.starChoiceSettings);
    next.classLabel = transitFullFormClassLabel(*table_, inputs_.className);
    next.view = View::ready;
    setState(next);
    // Sent separately because setState() stays silent when the view, column and label are equal,
    // although the students or the sheet's values may have changed.
    Q_EMIT sourcesChanged();
    decidePrefill();
}

// Reacts only to another template or a changed loaded flag. chooseValue() writes the fill before
// the sheet, so deciding on every fill change would take that moment for a difference and plan a
// prefill on each edit.
void TransitFullFormController::onFillChanged() {
    const InlineFillState& fill = services_.fill.state();
    std::pair<bool, QString> followed{fill.hasDraftLoaded, fill.formTemplate.id};
    if (followed == followedFill_) return;
    followedFill_ = std::move(followed);
    decidePrefill();
}

QString TransitFullFormController::sessionKey() const { return transitFullFormSessionKey(prepared_.id, route_); }

// Null for a TP column or an unknown subtopic. The pointer leads into table_, so it must not be
// kept across a rebuild.
const TransitSubtopic* TransitFullFormController::activeSubtopic() const {
    if (!table_ || route_.isTpColumn()) return nullptr;
    const auto found = std::find_if(table_->subtopics.cbegin(), table_->subtopics.cend(),
                                    [this](const TransitSubtopic& subtopic) { return subtopic.id == route_.columnId; });
    return found == table_->subtopics.cend() ? nullptr : &*found;
}

// Reads table_ without a check, so it may be called only once the view is ready.
QString TransitFullFormController::prefillSignature() const {
    return transitFullFormPrefillSignature(sessionKey(), state_.classLabel, *table_, activeSubtopic(), students_);
}

const FormField* TransitFullFormController::classSelectorField() const {
    const auto found = std::find_if(prepared_.fields.cbegin(), prepared_.fields.cend(),
                                    [](const FormField& field) { return field.type == FormFieldType::classSelector; });
    return found == prepared_.fields.cend() ? nullptr : &*found;
}

// The session may hold another template or still be loading its draft; writing then would put this
// column's values into the wrong form.
bool TransitFullFormController::fillHoldsTheForm() const {
    const InlineFillState& fill = services_.fill.state();
    return state_.view == View::ready && fill.formTemplate.id == prepared_.id && fill.hasDraftLoaded;
}

// Plans at most one prefill at a time. None is needed when the session and signature are those of
// the last run and the fill agrees with the sheet; the comparison of every student comes last,
// being the costliest.
void TransitFullFormController::decidePrefill() {
    if (prefillScheduled_ || !fillHoldsTheForm()) return;
    if (lastPrefillSessionKey_ == sessionKey() && lastPrefillSignature_ == prefillSignature() &&
        !hasClassSelectorDrift())
        return;
    prefillScheduled_ = true;
    // The conditions are checked again inside, because the session can change between the planning
    // and the end of the frame.
    services_.frames.afterFrame(this, [this] {
        prefillScheduled_ = false;
        // A session replaced meanwhile is prefilled once it is loaded (its change decides again).
        if (fillHoldsTheForm()) applyPrefill();
    });
}

// Tells whether a prefill would change a student's choice or note. It has to skip the same
// students and notes as prefillClassSelector(): a difference reported here but not written there
// would plan one prefill after another.
bool TransitFullFormController::hasClassSelectorDrift() const {
    const FormField* field = classSelectorField();
    if (!field || !state_.column) return false;
    const InlineFillState& fill = services_.fill.state();
    const std::optional<TransitSheet>& sheet = projection_.sourceSheet;
    for (const Student& student : students_) {
        // A student whose stored value names no choice is never prefilled, so it cannot agree.
        const std::optional<QString> choice = storedChoice(student.id);
        if (!choice) continue;
        if (fillChoice(student.id, field->id) != *choice) return true;
        // A note still waiting to be saved is newer than the sheet's and is no difference.
        if (pendingNotes_.contains(student.id)) continue;
        if (fill.studentNotes.value(student.id) != sheetNoteOf(sheet, student.id, state_.column->key)) return true;
    }
    return false;
}

// The field's own id wins as soon as it is present: a null there gives an empty text and the
// "field" entry is not tried.
QString TransitFullFormController::fillChoice(const QString& studentId, const QString& fieldId) const {
    // Read in place: the session's own lookup reads the class selector's settings on every call.
    const Json& values = services_.fill.state().studentValues;
    const auto row = values.find(studentId.toStdString());
    if (row == values.end() || !row->is_object()) return {};
    const auto own = row->find(fieldId.toStdString());
    if (own != row->end()) return valueText(*own);
    const auto alias = row->find(kFullFormSelectorKey.toStdString());
    return alias != row->end() ? valueText(*alias) : QString();
}

// None means either that there is no column yet or that the stored value names no option. Answers
// are kept by stored value, so 30 students sharing 4 values cost 4 lookups.
std::optional<QString> TransitFullFormController::storedChoice(const QString& studentId) const {
    if (!table_ || !state_.column) return std::nullopt;
    const QString stored = transitColumnStoredValue(*table_, sources_->sheet(), *state_.column, studentId);
    auto known = choiceIds_.constFind(stored);
    if (known == choiceIds_.cend())
        known = choiceIds_.insert(stored, resolveTransitStarChoiceIdForStoredValue(state_.column->starChoiceSettings, stored));
    return known.value();
}

// The way back from storedChoice(): the option's id becomes the value the sheet stores.
QString TransitFullFormController::storedValueFromChoice(const Json& choice) const {
    return state_.column ? transitStoredValueFromChoiceId(state_.column->starChoiceSettings, valueText(choice))
                         : QString();
}

// Writes the class, the common fields and the class selector into the fill. It relies on
// fillHoldsTheForm() having just been checked, since the table and the column are read without a
// test.
void TransitFullFormController::applyPrefill() {
    ++prefillCount_;
    // Read in place: the sources change only from the event loop, never inside the writes below.
    const TransitColumn& column = *state_.column;
    const TransitTable& table = *table_;
    // Must be worked out before the session key is stored at the end, or no session would ever
    // count as new.
    const bool newSession = lastPrefillSessionKey_ != sessionKey();
    InlineFillController& fill = services_.fill;
    fill.selectClass(table.classGroupId);

    TransitAutofillContext context;
    context.teacher = table.exportTeacherName.value_or(QString()).trimmed();
    // The subject set for exports wins; a blank one, even of spaces only, gives way to the table's
    // own. The teacher has no such second source.
    const QString exportedSubject = table.exportSubjectName.value_or(QString()).trimmed();
    context.subject = exportedSubject.isEmpty() ? table.subjectName.trimmed() : exportedSubject;
    context.className = state_.classLabel;
    // A class holds a few distinct values: each is looked up in the table's settings, resolved
    // once (a subtopic column's own), once.
    const Json subtopicSettings = column.tp ? table.resolvedSubtopicStarChoiceSettings() : column.starChoiceSettings;
    QHash<QString, bool> absent;
    for (const Student& student : students_) {
        // Inactive students count neither as active nor as present: of 32 students with 2 inactive
        // and 3 of the others absent, 30 are active and 27 present.
        if (!student.isActive) continue;
        ++context.activeCount;
        const QString stored = transitColumnStoredValue(table, sources_->sheet(), column, student.id);
        auto known = absent.constFind(stored);
        if (known == absent.cend())
            known = absent.insert(stored, isTransitStoredSubtopicAbsentValue(subtopicSettings, stored));
        if (!*known) ++context.presentCount;
    }
    const std::optional<TransitSheet>& sheet = sources_->sheet();
    context.sheet = &sheet;
    context.columnId = route_.columnId;
    context.subtopic = activeSubtopic();

    QMap<QString, TransitSharedFormValue> initialValues;
    // Each common field takes the first source that applies: a typed value still waiting, then the
    // value remembered in the sheet, then the autofill for its label.
    for (const FormField& field : prepared_.fields) {
        const QString label = field.label.value_or(QString()).trimmed();
        // A value the teacher typed that is not yet in the sheet stays as typed.
        if (label.isEmpty() || pendingCommonValues_.contains(field.id)) continue;
        // Only a subtopic column keeps common values in the sheet; commonValueChanged() draws the
        // same line.
        const bool remembers = !column.tp && field.type != FormFieldType::classSelector;
        if (remembers && sheet) {
            const std::string key = subtopicFullFormFieldStorageKey(route_.columnId, field.id).toStdString();
            const Json& shared = sheet->subtopicSharedFormValues;
            // The key's presence decides, not its content: a field the teacher emptied is
            // remembered as empty and is not filled again.
            if (shared.is_object() && shared.contains(key)) {
                fill.updateCommonValue(field.id, shared.at(key));
                continue;
            }
        }
        const std::optional<QString> value = autofillValueForLabel(label, context);
        // No autofill value leaves the field as it is, whereas an empty one is still written to
        // the fill.
        if (!value) continue;
        fill.updateCommonValue(field.id, Json(value->toStdString()));
        // An empty default is not stored, because a stored entry would win over the autofill on
        // later runs, when the table may have a value to offer.
        if (remembers && !value->isEmpty()) initialValues.insert(field.id, Json(value->toStdString()));
    }
    if (!initialValues.isEmpty() &&
        services_.tables.saveSubtopicFullFormValues(route_.tableId, route_.columnId, initialValues).isFailure())
        Q_EMIT notice(Notice::subtopicDefaultsFailed, {});
    if (const FormField* field = classSelectorField()) prefillClassSelector(*field, newSession);
    // Recorded even when storing the defaults failed, so that the same inputs do not start the
    // prefill over and over.
    lastPrefillSessionKey_ = sessionKey();
    lastPrefillSignature_ = prefillSignature();
}

// Brings the fill's choices and notes in line with the sheet, writing only what differs. A student
// whose stored value names no option is passed over entirely, note included.
void TransitFullFormController::prefillClassSelector(const FormField& field, bool newSession) {
    InlineFillController& fill = services_.fill;
    const TransitColumn& column = *state_.column;
    if (column.tp) {
        const std::vector<Student> students(students_.cbegin(), students_.cend());
        const ClassSelectorRecordsCompilerPayload payload = buildTransitFullFormTpPayload(
            *table_, sources_->sheet(), students, transitColumnPageSubtopics(*table_, column));
        // Compared first, so that an equal payload causes no write to the fill.
        if (fill.state().recordsCompilerPayload().toMap() != payload.toMap())
            fill.updateRecordsCompilerPayload(field.id, payload);
    }
    // Differences are collected before anything is written, so that the choices go into the fill
    // as one batch.
    InlineFillController::StudentValueWrites writes;
    QMap<QString, QString> notes;
    const std::optional<TransitSheet>& sheet = sources_->sheet();
    for (const Student& student : students_) {
        const std::optional<QString> choice = storedChoice(student.id);
        if (!choice) continue;
        if (fillChoice(student.id, field.id) != *choice) writes.append({student.id, Json(choice->toStdString())});
        if (pendingNotes_.contains(student.id)) continue;
        const QString note = sheetNoteOf(sheet, student.id, column.key);
        if (fill.state().studentNotes.value(student.id) != note) notes.insert(student.id, note);
    }
    if (!writes.isEmpty()) fill.updateStudentValues(field.id, writes);
    for (auto note = notes.cbegin(); note != notes.cend(); ++note) fill.updateStudentNote(note.key(), note.value());
    // The column's note images come into the draft once per session; later they only go out.
    if (!newSession) return;
    // From the column's entry into the draft. A failed copy is only logged and is not tried again
    // in this session, since the session key is stored all the same.
    const auto copied = services_.attachments.mirrorRecordAttachments(
        noteAttachmentFieldMap(transitColumnFieldId(column.key), students_, field.id),
        transitSubpageAttachmentEntryId(route_.tableId, column.key), fill.state().attachmentDraftRecordId());
    if (copied.isFailure()) log(QStringLiteral("prefill | the column's note images were not copied"), kFullFormLog);
}

// The fill's value comes first; an empty one is covered by the sheet's choice, so a cell shows the
// stored option even before the prefill has run. Null when neither has one.
Json TransitFullFormController::studentValue(const QString& studentId, const QString& fieldId) const {
    const Json own = services_.fill.getStudentValue(studentId, fieldId);
    if (!valueText(own).isEmpty()) return own;
    const std::optional<QString> choice = storedChoice(studentId);
    return choice ? Json(choice->toStdString()) : Json();
}

// The sheet's choices go along as a lookup by student, next to the fill's own values; a form
// without a class selector passes no field id.
Json TransitFullFormController::statisticsValues() const {
    const FormField* field = classSelectorField();
    return transitFullFormStatisticsValues(services_.fill.state().studentValues,
                                           field ? std::optional(field->id) : std::nullopt, students_,
                                           [this](const QString& studentId) { return storedChoice(studentId); });
}

// The fill is changed first so that the choice shows at once. A failed save is only announced: the
// fill is not set back.
void TransitFullFormController::chooseValue(const QString& studentId, const QString& fieldId, const Json& value) {
    services_.fill.updateStudentValue(studentId, fieldId, value);
    if (!state_.column) return;
    const TransitColumn& column = *state_.column;
    const QString stored = storedValueFromChoice(value);
    // Only this column's cell goes: the row's other cells stay as the store has them.
    const TransitStudentRow* row = transitStoredRow(sources_->sheet(), studentId);
    // Saving a subtopic cell also passes the row's present TP value, so that it goes back
    // unchanged; a student without a row sends an empty one.
    const QString rowTp = row ? row->tpValue : QString();
    const bool saved =
        column.tp ? services_.tables.saveRow(route_.tableId, studentId, {}, column.page.id, stored).isSuccess()
                  : services_.tables.saveRow(route_.tableId, studentId, {{column.columnId, stored}}, std::nullopt, rowTp)
                        .isSuccess();
    if (!saved) Q_EMIT notice(Notice::somethingWentWrong, {});
}

void TransitFullFormController::chooseValues(const QStringList& studentIds, const QString& fieldId,
                                             const Json& value) {
    if (studentIds.isEmpty()) return;
    services_.fill.bulkUpdateStudentValues(studentIds, fieldId, value);
    if (!state_.column) return;
    const QString stored = storedValueFromChoice(value);
    // One write covers the whole selection, and an id selected twice goes in once.
    QMap<QString, QString> values;
    for (const QString& studentId : studentIds) values.insert(studentId, stored);
    if (services_.tables.saveColumnValues(route_.tableId, state_.column->key, values).isFailure())
        Q_EMIT notice(Notice::somethingWentWrong, {});
}

// Unlike chooseValues(), each student brings a value of their own. For a student listed twice, the
// later value is the one sent to the sheet.
void TransitFullFormController::pasteValues(const QString& fieldId,
                                            const InlineFillController::StudentValueWrites& values) {
    if (values.isEmpty()) return;
    services_.fill.updateStudentValues(fieldId, values);
    if (!state_.column) return;
    QMap<QString, QString> stored;
    for (const auto& [studentId, value] : values) stored.insert(studentId, storedValueFromChoice(value));
    if (services_.tables.saveColumnValues(route_.tableId, state_.column->key, stored).isFailure())
        Q_EMIT notice(Notice::somethingWentWrong, {});
}

void TransitFullFormController::editNote(const QString& studentId, const QString& note) {
    services_.fill.updateStudentNote(studentId, note);
    pendingNotes_.insert(studentId, note);
    // Every keystroke replaces this student's timer, so the wait starts again without touching the
    // other students' timers.
    noteTimers_[studentId] =
        services_.timers.callAfter(kNoteSaveDelay, [this, studentId] { saveNote(studentId, false); });
}

// Called by the note's timer and by flushPendingWork(), which passes quiet to leave out the
// notice. With nothing waiting or no column yet it writes nothing, and a waiting note stays where
// it is.
void TransitFullFormController::saveNote(const QString& studentId, bool quiet) {
    noteTimers_.erase(studentId);
    const auto pending = pendingNotes_.constFind(studentId);
    if (pending == pendingNotes_.cend() || !state_.column) return;
    // Copied, because removing the entry ends the iterator's use.
    const QString sent = pending.value();
    pendingNotes_.remove(studentId);
    if (services_.tables.saveColumnNote(route_.tableId, state_.column->key, studentId, sent).isFailure() && !quiet)
        Q_EMIT notice(Notice::somethingWentWrong, {});
}

// The opposite direction to the prefill: note images go from the draft to the column's entry, with
// the field ids swapped to match.
void TransitFullFormController::noteAttachmentsChanged(const FormField& field) {
    if (!state_.column) return;
    const QString key = state_.column->key;
    const auto copied = services_.attachments.mirrorRecordAttachments(
        noteAttachmentFieldMap(field.id, students_, transitColumnFieldId(key)),
        services_.fill.state().attachmentDraftRecordId(), transitSubpageAttachmentEntryId(route_.tableId, key));
    if (copied.isFailure()) Q_EMIT notice(Notice::somethingWentWrong, {});
}

// Only notes the value for saving and leaves the fill alone. All fields share one timer, so
// editing a second field postpones the first one's save too; the latest value of each is sent
// together.
void TransitFullFormController::commonValueChanged(const FormField& field, const Json& value) {
    if (route_.isTpColumn() || field.type == FormFieldType::classSelector) return;
    pendingCommonValues_.insert(field.id, value);
    commonValueTimer_ = services_.timers.callAfter(kCommonValueSaveDelay, [this] { flushCommonValues(true); });
}

// Sends all waiting values in one write. Values put back after a failure get no timer of their
// own: they leave with the next edit's write or with flushPendingWork().
void TransitFullFormController::flushCommonValues(bool showError) {
    commonValueTimer_.reset();
    if (pendingCommonValues_.isEmpty()) return;
    // Emptied before the write, so that a value arriving meanwhile can be told from those sent.
    const QMap<QString, Json> sent = std::exchange(pendingCommonValues_, {});
    QMap<QString, TransitSharedFormValue> values;
    for (auto value = sent.cbegin(); value != sent.cend(); ++value) values.insert(value.key(), value.value());
    if (services_.tables.saveSubtopicFullFormValues(route_.tableId, route_.columnId, values).isSuccess()) return;
    // Kept for the next write, unless a newer value came meanwhile.
    for (auto value = sent.cbegin(); value != sent.cend(); ++value) {
        // If "A" was sent and failed while "B" came in for the same field, "B" stays.
        if (!pendingCommonValues_.contains(value.key())) pendingCommonValues_.insert(value.key(), value.value());
    }
    if (showError) Q_EMIT notice(Notice::somethingWentWrong, {});
}

void TransitFullFormController::flushPendingWork() {
    // keys() returns a list of its own, which the loop needs because saveNote() removes entries
    // from the map.
    for (const QString& studentId : pendingNotes_.keys()) saveNote(studentId, true);
    noteTimers_.clear();
    flushCommonValues(false);
}

// Checks the form and takes its snapshot now, then leaves the storing to finishSave(). The missing
// table and missing students are tested before the view, so that they get their own notices
// instead of the general one.
void TransitFullFormController::saveRecord(const InlineFillSubmissionMessages& messages) {
    if (state_.savingRecord) return;
    const auto table = sources_->table();
    if (!table.hasData() || !table.data()) {
        Q_EMIT notice(Notice::tableNotFound, {});
        return;
    }
    if (!sources_->students().hasData() || sources_->students().data().empty()) {
        Q_EMIT notice(Notice::studentsFailed, {});
        return;
    }
    if (state_.view != View::ready) {
        Q_EMIT notice(Notice::somethingWentWrong, {});
        return;
    }
    InlineFillController& fill = services_.fill;
    const InlineFillSubmissionReadiness readiness = fill.evaluateSubmissionReadiness(messages);
    // Applied before the outcome is tested, so that the fill also learns of a refusal and its
    // reasons.
    fill.applySubmissionReadiness(readiness);
    if (!readiness.isReady()) {
        Q_EMIT notice(Notice::saveFailed, readiness.blockingMessage.value_or(kFullFormSaveFailed));
        return;
    }
    State saving = state_;
    saving.savingRecord = true;
    setState(saving);
    InlineFillSubmissionSnapshotResult built = fill.buildSubmissionSnapshot(kFullFormClassNotFound);
    // A message stops the save even when a snapshot came with it. The flag has to be cleared on
    // this way out, or every later save would end at the first check.
    if (!built.snapshot || built.message) {
        State done = state_;
        done.savingRecord = false;
        setState(done);
        Q_EMIT notice(Notice::saveFailed, built.message.value_or(kFullFormSaveFailed));
        return;
    }
    // Stored on the next turn, so that the page shows the save running.
    QMetaObject::invokeMethod(
        this, [this, snapshot = *built.snapshot] { finishSave(snapshot); }, Qt::QueuedConnection);
}

// Works on the snapshot made when the save began, so edits in between do not reach the record. The
// record is filed under the saved form of the template, not under the one being filled.
void TransitFullFormController::finishSave(InlineFillSubmissionSnapshot snapshot) {
    const TransitColumn& column = *state_.column;
    const auto saved = services_.records.createSavedRecord(
        snapshot.recordFill(buildSavedFullFormTemplate(prepared_, column.tp)),
        transitFullFormSourceReference(route_.tableId, column));
    if (saved.isSuccess()) {
        // The record keeps the draft's images and files as they are now; the fill keeps its own.
        const auto copied = services_.attachments.mirrorRecordAttachments({}, snapshot.draftRecordId, saved.value().id);
        // The record counts as saved even when its attachments could not be copied; that is only
        // logged.
        if (copied.isFailure())
            log(QStringLiteral("saveRecord | the draft's attachments were not copied to record ") + saved.value().id,
                kFullFormLog, LogLevel::warning);
    } else {
        log(QStringLiteral("saveRecord | ") + toText(saved.error()), kFullFormLog, LogLevel::warning);
    }
    // Copied afresh, because the sources may have changed the state since the save began. The flag
    // falls before the notices go out, so a listener may start another save.
    State done = state_;
    done.savingRecord = false;
    setState(done);
    if (saved.isFailure()) {
        Q_EMIT notice(Notice::saveFailed, kFullFormSaveFailed);
        return;
    }
    Q_EMIT notice(Notice::recordSaved, {});
    Q_EMIT recordSaved(saved.value().id);
}

// Checks without building a record: a single assessment gives the readiness, which is also applied
// to the fill, and whether optional fields are still empty.
TransitFullFormController::PreviewCheck TransitFullFormController::checkPreview(
    const InlineFillSubmissionMessages& messages) {
    const InlineFillSubmissionAssessment assessment = services_.fill.evaluateSubmissionAssessment(messages);
    services_.fill.applySubmissionReadiness(assessment.readiness);
    return {assessment.readiness.isReady(), assessment.readiness.blockingMessage, assessment.hasEmptyOptionalFields};
}

QString TransitFullFormController::pdfFileName() const {
    // The name carries the time of the call, so two calls can give different names.
    return generatePdfFilename(services_.clock.now(), prepared_.title);
}

// Composes a record from the fill without storing it, using the form as it is filled and a source
// reference that names the table but no column. The caller's text for a missing class also serves
// when a snapshot fails without a message.
Result<SavedRecord, QString> TransitFullFormController::composePreviewRecord(const QString& missingClass) const {
    InlineFillSubmissionSnapshotResult built = services_.fill.buildSubmissionSnapshot(missingClass);
    if (!built.snapshot || built.message) return Failure(built.message.value_or(missingClass));
    SavedRecordComposeOptions options;
    options.sourceReference = kTransitTableSourcePrefix.toString() + route_.tableId;
    auto record = services_.records.composeSavedRecord(built.snapshot->recordFill(prepared_), options);
    if (record.isFailure()) return Failure(toText(record.error()));
    return Success(record.value());
}

// The text is taken by value because the coroutine can outlive the caller's string. Every failure
// gives none and leaves its reason in the log.
QCoro::Task<std::optional<QByteArray>> TransitFullFormController::previewPdf(QString missingClass) const {
    // Everything is taken from the form before the first wait.
    const auto record = composePreviewRecord(missingClass);
    const SavedRecordPdfExporter* exporter = services_.pdf;
    if (record.isFailure() || !exporter) {
        log(QStringLiteral("previewPdf | ") + (record.isFailure() ? record.error() : QStringLiteral("no exporter")),
            kFullFormLog, LogLevel::warning);
        co_return std::nullopt;
    }
    SavedRecordPdfOptions options;
    options.includeSummaryPage = false;
    // The composed record was never stored, so its images are looked up under the draft's id.
    options.attachmentRecordIdOverride = services_.fill.state().attachmentDraftRecordId();
    const auto pdf = co_await exporter->exportSingle(record.value(), options);
    if (pdf.isFailure()) {
        log(QStringLiteral("previewPdf | ") + toText(pdf.error()), kFullFormLog, LogLevel::warning);
        co_return std::nullopt;
    }
    co_return pdf.value().bytes;
}

// Problems with the fill are reported before a missing export service. Cancelling the save dialog
// ends in success, so the page has no error to show.
QCoro::Task<Result<Unit, QString>> TransitFullFormController::exportSpreadsheet(bool workbook,
                                                                               QString missingClass) const {
    const auto record = composePreviewRecord(missingClass);
    ExportService* exports = services_.exports;
    if (record.isFailure()) co_return Failure(record.error());
    if (!exports) co_return Failure(QStringLiteral("Export is not available."));
    QList<SavedRecord> records;
    records.append(record.value());
    // A starting value only: both branches below replace it.
    Result<ExportResult, ExportError> done = Failure(ExportError::cancelled());
    if (workbook) {
        XlsxExportOptions options;
        options.includeMetadata = true;
        options.includeSummarySheet = false;
        done = co_await exports->exportToXlsx(records, options);
    } else {
        done = co_await exports->exportToCsv(records, true);
    }
    if (done.isFailure() && !done.error().isCancelled()) co_return Failure(done.error().message());
    co_return Success(Unit{});
}

}  // namespace sk
