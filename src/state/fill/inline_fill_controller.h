#pragma once

#include "application/assets/custom_header_asset_service.h"
#include "application/attachments/attachment_service.h"
#include "application/classes/class_group_service.h"
#include "application/classes/student_service.h"
#include "application/groups/group_service.h"
#include "application/records/form_draft_service.h"
#include "application/records/saved_record_reuse_payload.h"
#include "application/records/saved_record_service.h"
#include "application/templates/form_template_service.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"
#include "state/fill/inline_fill_results.h"
#include "state/fill/inline_fill_state.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider_state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace sk {

class ClassSelectorRecordsCompilerService;

// The status lines the session writes into InlineFillState::statusMessage, for screens that show
// them in the teacher's language.
inline const QString kSavingDraftStatus = QStringLiteral("Saving draft...");
inline const QString kDraftSavedStatus = QStringLiteral("Draft saved");
inline const QString kDraftSaveFailedStatus = QStringLiteral("Error saving draft");
// The stored draft cannot be read; shown while the session refuses to write over it.
inline const QString kDraftLoadFailedStatus = QStringLiteral("Error loading draft");
inline const QString kDraftClearFailedStatus = QStringLiteral("Error clearing draft");
inline const QString kDraftAttachmentsClearFailedStatus = QStringLiteral("Error clearing draft attachments");
inline const QString kRecordAttachmentsPrepareFailedStatus =
    QStringLiteral("Error preparing record attachments");
inline const QString kSavingRecordStatus = QStringLiteral("Saving record...");
inline const QString kRecordSavedStatus = QStringLiteral("Record saved");
inline const QString kRecordSaveFailedStatus = QStringLiteral("Error saving record");
// What saveRecord answers while a draft or record save runs.
inline const QString kAlreadySavingMessage = QStringLiteral("Already saving");
// The record is stored, but its attachments are still under the draft record (status line and
// answer alike).
inline const QString kAttachmentsNotFinalizedMessage =
    QStringLiteral("Record saved, but attachments could not be finalized");
// What applySavedRecordIntent answers when an edit copy's attachments cannot be copied.
inline const QString kRecordAttachmentsEditFailedMessage =
    QStringLiteral("Unable to load this record's attachments for editing");

// What one `changed` of the session was about, for a view that shows one part of it. `any` may be
// anything (the state was replaced); the others name the only part that changed: one common value
// (with its validation error), or per-student values of one field (with those students' errors of
// it and their input states), or one student's note. Read it while `changed` is delivered: once
// every listener has run it is `any` again.
struct InlineFillChange {
    enum class Scope { any, commonValue, studentValues, studentNote };
    Scope scope = Scope::any;
    QString fieldId;
    QStringList studentIds;

    // The change may touch what a view of the common values, the class or the template shows.
    bool mayAffectCommonField(const QString& id) const {
        return scope == Scope::any || (scope == Scope::commonValue && fieldId == id);
    }
    // Nothing but values and notes changed: the template, the class and the flags stayed.
    bool onlyContent() const { return scope != Scope::any; }
};

// The one fill session of the program, shared by every view that fills a form: the template being
// filled, its common and per-student values, notes, the chosen class, and the per-template draft
// that keeps an unsaved fill (with its attachments, linked to InlineFillState::attachmentDraftRecordId)
// across screens and runs. Views show state() and call the intents below; `changed` follows every
// real change of the state.
//
// Drafts. Every edit of the content (values, notes, class, compiled records, an applied intent)
// sets `hasChanges` and restarts one 1500 ms timer; when it fires the draft is written, so a burst
// of edits writes one draft 1500 ms after the last. A change counter decides `hasChanges` after a
// write, so an edit made while a write runs stays pending; a write asked for while another runs
// (autosave, flush) runs once after it. Pending edits are not dropped: setTemplate writes the old
// template's draft under its id before it resets (the same template opened again without its
// draft, at the next session's autosave, whose own draft takes their place when it has edits),
// and destroying the controller (the container goes before the store closes) writes them too. A stored draft that could not be read is never
// overwritten: the status line says "Error loading draft" and no draft of that template is written
// (edits stay pending) until a later read succeeds or clearDraft removes it.
//
// Loading. setTemplate resets the session at once and loads the draft and the attachment draft in
// a queued call; each loading step carries the hydration epoch it started with and writes nothing
// once a later setTemplate, clearDraft or intent has moved the epoch on, so a late load of
// template A never writes into template B. Default images of attachment fields are checked in a
// background worker; `hasDraftLoaded` and `hasAttachmentDraftInitialized` both true mean the
// session is ready to be shown.
//
// The services answer at once; the timer source and the clock are the injected seams. Logs carry
// ids and value types, never what a teacher typed. Main thread only.
class InlineFillController final : public ProviderState {
public:
    // What the session works through; everything must outlive the controller.
    struct Services {
        FormDraftService& drafts;
        AttachmentService& attachments;
        const CustomHeaderAssetService& headerImages;
        StudentService& students;
        GroupService& groups;
        ClassGroupService& classes;
        FormTemplateService& templates;
        const ClassSelectorRecordsCompilerService& compiler;
        SavedRecordService& records;
        TimerSource& timers;
        const Clock& clock;
        // Runs the draft's loading once the frame that set the template is done.
        PostFrameScheduler& frames = QueuedPostFrameScheduler::instance();
    };

    static constexpr std::chrono::milliseconds kAutosaveDelay{1500};
    // A default image above this size, or one that does not decode, is not copied into a fill.
    static constexpr qsizetype kMaxDefaultImageBytes = 2'097'152;

    explicit InlineFillController(Services services);
    // Writes pending edits to the draft (without publishing a state).
    ~InlineFillController() override;

    const InlineFillState& state() const { return state_; }
    // What the `changed` being delivered is about.
    const InlineFillChange& lastChange() const { return lastChange_; }

    // --- Template, defaults and the draft ---

    // Takes the template (fields sanitised; a template whose fields cannot be sanitised is taken as
    // it is, with a warning). A template of another id or version, or any template with
    // `forceReset`, resets the session: pending edits of the old template are written to its draft,
    // the autosave is cancelled, the state becomes the reset state with the common defaults, and
    // once the frame is done the draft is loaded (with `restoreDraft`; otherwise `hasDraftLoaded` is
    // just set) and then the attachment draft. The loaded template again is left alone once hydrated,
    // and hydrated again (epoch advanced) while it is not.
    void setTemplate(const FormTemplate& formTemplate, bool forceReset = false, bool restoreDraft = true);
    // Gives the students missing per-student defaults (fill_defaults.h); when anything was added,
    // `hasChanges` and the autosave.
    void ensureStudentDefaults(const QList<Student>& students);
    // Cancels the autosave and, when there are changes, writes the draft now. True when no edit is
    // left unwritten (a write that failed, was refused or waits for a running one leaves it false).
    bool flushAutosave();
    // Deletes the draft's attachments (those a saved record still waits for, see saveRecord, are
    // moved to it instead) and the draft, then starts the same template afresh (defaults
    // again, default attachments seeded again in the background; `hasDraftLoaded` stays false as
    // after any reset, so setting the template again looks the draft up). False, with the status
    // line "Error clearing draft attachments" or "Error clearing draft" and nothing else changed,
    // when either cannot be deleted (or moved).
    bool clearDraft();
    // Flips `hideNotRequired`; no change of the content, no autosave.
    void toggleHideNotRequired();
    // Stores the class selector's compiled records (its stored form when it holds anything, else
    // the value is removed), `hasChanges`, autosave.
    void updateRecordsCompilerPayload(const QString& fieldId,
                                      const ClassSelectorRecordsCompilerPayload& payload);

    // --- Editing ---

    // Nothing when the value equals the stored one by content (a missing entry counts as null):
    // no state, no timer. Otherwise stores it, removes the field's validation error, `hasChanges`,
    // autosave.
    void updateCommonValue(const QString& fieldId, const Json& value);
    // Stores a copy of the value under every key of studentValueKeysForFieldId, removes the
    // student's error of the field id (and the student's error map once empty), marks the
    // student's class selector input touched now (UTC; only with a class selector), `hasChanges`,
    // autosave.
    void updateStudentValue(const QString& studentId, const QString& fieldId, const Json& value);
    // updateStudentValue for each student in one state; nothing at all for an empty list.
    void bulkUpdateStudentValues(const QStringList& studentIds, const QString& fieldId, const Json& value);
    // Student id -> the value it gets, in order (a student listed twice keeps its last value).
    using StudentValueWrites = QList<std::pair<QString, Json>>;
    // Each student its own value of the field, as updateStudentValue writes it, all in one state
    // and one autosave (a pasted column); nothing at all for an empty list.
    void updateStudentValues(const QString& fieldId, const StudentValueWrites& writes);
    // The stored value under the field id (a stored null included), else under its alias, else the
    // starting value of the per-student field of that id; null when there is none.
    Json getStudentValue(const QString& studentId, const QString& fieldId) const;
    // Stores the note as given, or removes it when it is blank; `hasChanges`, autosave.
    void updateStudentNote(const QString& studentId, const QString& note);
    // Opens or closes a note row; screen state only (no `hasChanges`, no autosave).
    void setStudentNoteRowExpanded(const QString& rowKey, bool expanded);
    // Nothing when the class is already chosen. Otherwise gives the class's active students (read
    // from the student service) their defaults, drops a compiling class selector's records (they
    // belong to the previous class), chooses the class, `hasChanges`, autosave. Values of other
    // classes' students stay.
    void selectClass(const QString& classId);
    // Cancels the pending autosave; pending edits stay pending (flushAutosave writes them).
    void cancelAutoSave();

    // Refills the session from a saved record (a reuse, or an edit of a copy) in place of its
    // content: the epoch advances, the autosave is cancelled, the payload's values are taken as
    // the template's fields normalise them (attachment values and linked classes dropdowns left
    // out; per-student values, notes and input states only for the class's active students, read
    // from the student service), and the student defaults are added. An edit copy's attachments
    // are copied first under a staging record id, then the draft's old links are deleted and the
    // copies moved in; when that fails the draft's values and links stay, the status line says
    // "Error preparing record attachments" and the answer is kRecordAttachmentsEditFailedMessage.
    // A reuse deletes the draft's links. The attachment draft is then matched again in the
    // background (defaults seeded for a reuse only), and the autosave restarts after it. Answers
    // none on success.
    std::optional<QString> applySavedRecordIntent(const SavedRecordReusePayload& payload);

    // --- Checking and saving ---

    // Checks every rule and collects every message: a required class that is missing (the only
    // rule that stops at once, with empty maps), each common and per-student field's value, and a
    // compiling class selector without records (the record-type text while no available source
    // form is configured, else the records text). Not ready gives `validationBlockedMessage`.
    // Without `messages` every text is "_inline_fill_invalid". Changes nothing.
    InlineFillSubmissionReadiness evaluateSubmissionReadiness(
        const std::optional<InlineFillSubmissionMessages>& messages = std::nullopt);
    // The inputs show the readiness's field and student errors.
    void applySubmissionReadiness(const InlineFillSubmissionReadiness& readiness);
    // The readiness, and for a ready fill whether an optional field is still empty (so that the
    // caller may ask to continue anyway).
    InlineFillSubmissionAssessment evaluateSubmissionAssessment(
        const std::optional<InlineFillSubmissionMessages>& messages = std::nullopt);
    // A field that is not required holds no meaningful value (its default counting), among the
    // common fields and, with a class, every active student's fields.
    bool hasEmptyOptionalFields();
    // What a saved record is composed from: the chosen class's active students with their values
    // (under alias keys too; untouched checkboxes false), the common values normalised (a linked
    // classes dropdown holds the class name), trimmed notes that are not blank, the active
    // students' input states, and the draft record id. No snapshot, with `classNotFoundMessage`,
    // when the chosen class cannot be read.
    InlineFillSubmissionSnapshotResult buildSubmissionSnapshot(const QString& classNotFoundMessage);

    // Saves the fill as a new saved record (an edited copy when the fill edits a saved record):
    // readiness with the fixed English texts and the caller's field messages (errors shown), the
    // snapshot, the stored record, its attachments moved from the draft record, its size measured
    // again, the draft deleted (retried once), and a fresh fill of the same template with its
    // defaults and default attachments ("Record saved"). Failures come back as the answer's
    // message and the status line, never thrown. A stored record whose attachments could not be
    // moved is answered with its id and kAttachmentsNotFinalizedMessage; the fill keeps its values,
    // and the next call only moves the attachments and finishes, never storing a second record.
    QCoro::Task<InlineFillSaveResult> saveRecord(FieldValidationMessages fieldMessages = {});
    // The same with the readiness texts in the caller's language.
    QCoro::Task<InlineFillSaveResult> saveRecord(InlineFillSubmissionMessages messages);

private:
    // Which loading pass matches the attachment draft, for its log lines and what follows it.
    enum class AttachmentDraftPass { firstHydration, rehydration, clearedDraft, savedRecordIntent };

    // A stored record whose attachments still have to leave the draft record.
    struct UnfinishedSave {
        QString templateId;
        QString draftRecordId;
        QString savedRecordId;
        bool savedAsEditedCopy = false;
    };

    void setState(InlineFillState next);
    // The status line reports the failure; nothing else changes.
    void showError(const QString& status);
    // Publishes an edit of the content: `hasChanges`, a new change count, the autosave restarted.
    void publishEdit(InlineFillState next);
    // The same for an edit already made to the state in place, told as `change` when anything
    // did change (`changed` says so).
    void publishEditInPlace(InlineFillChange change, bool changed);
    void scheduleAutoSave();
    // Writes the draft of the state and publishes the outcome; false when nothing was written.
    bool saveDraft();
    // Before a session is replaced by `nextTemplateId`: its pending edits handed over rather than
    // copied, nothing published (the next state follows at once), and written now, unless the
    // same template is opened again without its draft: then they wait for the next session's
    // autosave, flush or close, and its own draft, written first, takes their place.
    void settleReplacedSession(const QString& nextTemplateId, bool restoreDraft);
    // Writes the edits a replaced session left waiting, if any, quietly.
    void writeReplacedDraft();
    bool draftWritesBlocked() const;
    SaveFormDraftInput draftInput() const;
    bool isCurrentHydrationEpoch(std::uint64_t epoch) const { return epoch == hydrationEpoch_; }

    // The queued loading step of setTemplate.
    void hydrate(std::uint64_t epoch, bool restoreDraft, AttachmentDraftPass pass);
    void loadDraft();
    void rememberUnreadableDraft();
    // Matches every attachment field's value with the draft's links and, with `seedDefaults`,
    // copies default attachments (and custom header images) into fields that have none.
    QCoro::Task<> initializeAttachmentDraft(std::uint64_t epoch, bool seedDefaults, AttachmentDraftPass pass);
    QCoro::Task<Json> seedDefaultAttachments(std::uint64_t epoch, FormField field);
    Json seedCustomHeaderImage(const FormField& field);

    // The values of updateStudentValue for each student, in one state.
    void writeStudentValues(const QStringList& studentIds, const QString& fieldId, const Json& value);
    void writeStudentValues(const QString& fieldId, const StudentValueWrites& writes);
    QList<Student> activeStudentsOf(const QString& classId);
    // The session's class selector configuration (InlineFillState::classSelectorConfig), parsed
    // again only when the selector's options changed: parsing them costs more than comparing them.
    const std::optional<ClassSelectorFieldConfig>& classSelectorConfig() const;
    // The item values of a group-backed dropdown's live group (an empty list when it cannot be
    // read or is deleted); null for other fields.
    Json resolvedChoicesFor(const FormField& field);
    // Marks the students' class selector input touched now (without a class selector nothing);
    // true when that changed anything.
    bool touch(const QStringList& studentIds);
    enum class EditCopyAttachments { moved, failed, overtaken };
    // The edit copy's attachments moved into the draft through a staging record. Overtaken when
    // another form or refill (a newer epoch than `epoch`) took the session while they were
    // copied: the copies are deleted and the draft is left as it is.
    EditCopyAttachments moveEditCopyAttachments(const SavedRecordReusePayload& payload, std::uint64_t epoch);

    // What the readiness check and the snapshot read.
    QList<Student> studentsOfFill();
    // The student's value under the field's keys, in key order; null when none.
    Json resolvedStudentFieldValue(const Json& values, const FormField& field) const;
    // A linked classes dropdown's value: the chosen class's name, else its stored value, else the
    // class id; null without a class.
    Json linkedClassesDropdownValue(const FormField& field);
    Json submittedCommonValue(const FormField& field);
    Json submittedValuesByStudent(const QList<Student>& activeStudents) const;
    Json submittedCommonValues(const std::optional<QString>& className);
    QMap<QString, QString> submittedNotes() const;

    // The steps of saveRecord.
    void setSaving();
    void endSaving(const QString& status, bool isError);
    // The attachments moved, the size refreshed, the draft deleted and the fresh fill.
    QCoro::Task<InlineFillSaveResult> finishSave(UnfinishedSave save);
    void deleteDraftAfterSave(const UnfinishedSave& save);

    Services services_;
    InlineFillState state_;
    InlineFillChange lastChange_;
    std::unique_ptr<PlannedCall> autosave_;
    std::uint64_t hydrationEpoch_ = 0;
    std::uint64_t editCount_ = 0;
    bool draftSaveRequested_ = false;
    // The template whose stored draft could not be read.
    std::optional<QString> unreadableDraftTemplateId_;
    // The edits a replaced session of the current template left waiting (settleReplacedSession).
    std::optional<SaveFormDraftInput> replacedDraft_;
    std::optional<UnfinishedSave> unfinishedSave_;
    // The options last parsed by classSelectorConfig() and what they gave.
    mutable std::optional<std::pair<Json, std::optional<ClassSelectorFieldConfig>>> selectorConfig_;
};

// The one fill session, kept for the run.
extern const NotifierProvider<InlineFillController> inlineFillControllerProvider;

}  // namespace sk
