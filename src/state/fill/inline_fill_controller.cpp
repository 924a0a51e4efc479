/*
 * Holds the running fill session and carries it to its draft and back. The state is replaced
 * through setState or changed in place, and edits raise a counter and restart the autosave timer.
 * setTemplate puts on a fresh session and leaves reading the draft and matching the attachments to
 * hydrate after a frame, where an epoch number makes an overtaken load end without effect. Edits
 * of a session being replaced are either written at once or wait in `replacedDraft_`, and a stored
 * draft that could not be read is not written over.
 */
#include "state/fill/inline_fill_controller.h"

#include "application/errors/any_error.h"
#include "state/providers/template_service_providers.h"
#include "core/logging/log.h"
#include "domain/schema/form_field_sanitizer.h"
#include "state/fill/fill_defaults.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"

#include <utility>


namespace sk {
namespace {

const QString kControllerLog = QStringLiteral("InlineFillController");

QString flagText(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }

QString setTemplateLogLine(const FormTemplate& formTemplate) {
    return QStringLiteral("InlineFill: setTemplate called for ") + formTemplate.id +
           QStringLiteral(" (version=") + QString::number(formTemplate.version) +
           QStringLiteral(", header={enabled:") + flagText(formTemplate.headerEnabled) +
           QStringLiteral(", custom:") + flagText(formTemplate.customHeaderEnabled) +
           QStringLiteral(", pick:") + flagText(formTemplate.headerImagePickEnabled) +
           QStringLiteral("}, footer={enabled:") + flagText(formTemplate.footerEnabled) +
           QStringLiteral(", custom:") + flagText(formTemplate.customFooterEnabled) +
           QStringLiteral(", pick:") + flagText(formTemplate.footerImagePickEnabled) + QStringLiteral("})");
}

// The draft of a session: copied from a state that stays, moved out of one being replaced.
template <typename FillState>
SaveFormDraftInput draftInputOf(FillState&& state) {
    // Each forward touches a single member, so using it repeatedly is sound: with a state given as
    // an rvalue these members are moved out one by one, while the template's id and version are
    // copied and stay.
    return SaveFormDraftInput{
        .templateId = state.formTemplate.id,
        .templateVersion = state.formTemplate.version,
        .selectedClassId = std::forward<FillState>(state).selectedClassId,
        .commonValues = std::forward<FillState>(state).commonValues,
        .valuesByStudentId = std::forward<FillState>(state).studentValues,
        .notesByStudentId = std::forward<FillState>(state).studentNotes,
        .inputStatesByStudentId = std::forward<FillState>(state).studentInputStates,
    };
}

// Fields that fail sanitising do not keep the form from opening: the template is then used with
// its fields as given.
FormTemplate withSanitizedFields(const FormTemplate& formTemplate) {
    FormTemplate sanitized = formTemplate;
    auto fields = sanitizeFormFields(formTemplate.fields);
    if (fields.isSuccess()) {
        sanitized.fields = std::move(fields.value());
    } else {
        log(QStringLiteral("InlineFill: fields taken unsanitised | templateId=") + formTemplate.id,
            kControllerLog, LogLevel::warning, toText(fields.error()));
    }
    return sanitized;
}

}  // namespace

InlineFillController::InlineFillController(Services services) : services_(services) {
    state_.formTemplate = emptyFillTemplate(services_.clock.now());
}

// The last chance to write what the timer has not. The draft goes straight to the service and not
// through saveDraft, which would emit `changed` while the controller is being destroyed. A session
// without edits of its own may still have the draft of the one it replaced to write.
InlineFillController::~InlineFillController() {
    autosave_.reset();
    if (!state_.hasChanges) {
        writeReplacedDraft();
        return;
    }
    if (state_.isSaving || draftWritesBlocked()) return;
    const auto written = services_.drafts.saveDraft(draftInput());
    if (written.isFailure())
        log(QStringLiteral("InlineFill: draft not written on close | templateId=") + state_.formTemplate.id,
            kControllerLog, LogLevel::warning, toText(written.error()));
}

// An equal state is dropped without a signal, so callers need not test whether their next state
// differs. The new state is stored before the signal because listeners read it back from the
// controller.
void InlineFillController::setState(InlineFillState next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

void InlineFillController::showError(const QString& status) {
    InlineFillState next = state_;
    next.statusMessage = status;
    next.isError = true;
    setState(std::move(next));
}

void InlineFillController::publishEdit(InlineFillState next) {
    next.hasChanges = true;
    // Counted even when the new state turns out equal, since saveDraft compares this number to
    // learn whether an edit came during its write.
    ++editCount_;
    setState(std::move(next));
    scheduleAutoSave();
}

// For edits already made on `state_` itself. The parameter `changed` hides the signal of that
// name, hence the `this->` below; when it is false the edit still counts and still restarts the
// autosave.
void InlineFillController::publishEditInPlace(InlineFillChange change, bool changed) {
    // The first edit after a write also turns `hasChanges` on: that is told as any change.
    const bool flagged = !state_.hasChanges;
    state_.hasChanges = true;
    ++editCount_;
    if (changed || flagged) {
        // The change describes this one signal. It is emptied afterwards so that a later `changed`
        // for the whole session is not mistaken for this small edit and ignored by a field's view.
        lastChange_ = flagged ? InlineFillChange{} : std::move(change);
        Q_EMIT this->changed();
        lastChange_ = {};
    }
    scheduleAutoSave();
}

// --- The draft ---

void InlineFillController::scheduleAutoSave() {
    // The new timer takes the place of the pending one, so the delay starts anew with each edit
    // and the draft is written once the edits pause.
    autosave_ = services_.timers.callAfter(kAutosaveDelay, [this, noted = state_.formTemplate.id] {
        if (state_.formTemplate.id != noted) return;
        if (state_.hasChanges) {
            saveDraft();
        } else {
            // Without edits in the current session there can still be a draft that the replaced
            // one left waiting.
            writeReplacedDraft();
        }
    });
}

void InlineFillController::cancelAutoSave() { autosave_.reset(); }

// A write needs a template id to belong to, and it must not replace a stored draft that could not
// be read. An unset `unreadableDraftTemplateId_` equals no id and blocks nothing.
bool InlineFillController::draftWritesBlocked() const {
    return state_.formTemplate.id.isEmpty() || unreadableDraftTemplateId_ == state_.formTemplate.id;
}

SaveFormDraftInput InlineFillController::draftInput() const { return draftInputOf(state_); }

// Writes the session's draft and returns whether this write succeeded. A call that comes while a
// save is running, for instance from a listener of the signal below, just leaves a note and
// returns false; the running save takes it up at its end.
bool InlineFillController::saveDraft() {
    if (state_.isSaving) {
        draftSaveRequested_ = true;
        return false;
    }
    if (draftWritesBlocked()) {
        if (unreadableDraftTemplateId_ == state_.formTemplate.id) showError(kDraftLoadFailedStatus);
        return false;
    }
    const QString templateId = state_.formTemplate.id;
    // If the count is 7 here and 8 after the write, `hasChanges` stays on, because the eighth edit
    // may not be in the draft just written.
    const std::uint64_t editsWritten = editCount_;
    // Told in place: the session is not copied and compared whole for its save flags, and the
    // flag's turn from false to true, and back, is always a change.
    state_.isSaving = true;
    state_.statusMessage = kSavingDraftStatus;
    state_.isError = false;
    Q_EMIT changed();

    const auto written = services_.drafts.saveDraft(draftInput());
    // A save of the old template that ends after another was set belongs to nobody's state.
    if (state_.formTemplate.id != templateId) return false;
    state_.isSaving = false;
    if (written.isFailure()) {
        log(QStringLiteral("InlineFill: draft save failed | templateId=") + templateId, kControllerLog,
            LogLevel::warning, toText(written.error()));
        state_.statusMessage = kDraftSaveFailedStatus;
        state_.isError = true;
    } else {
        // The session's own draft holds everything the session it replaced left waiting.
        replacedDraft_.reset();
        state_.hasChanges = editCount_ != editsWritten;
        state_.statusMessage = kDraftSavedStatus;
        state_.isError = false;
        state_.lastSavedAt = services_.clock.now().toLocal();
    }
    Q_EMIT changed();
    // The note is cleared before the repeat, so it is served once. The repeat is skipped when the
    // write above already took in everything, and its outcome does not alter the result returned
    // here.
    if (draftSaveRequested_) {
        draftSaveRequested_ = false;
        if (state_.hasChanges) saveDraft();
    }
    return written.isSuccess();
}

// Decides where the unsaved edits of the old session go. With edits in template A, opening B
// writes them at once, and so does opening A with its draft restored, since that draft is about to
// be read. Opening A without its draft leaves them in `replacedDraft_`, which therefore stays
// filled only for the template that remains open.
void InlineFillController::settleReplacedSession(const QString& nextTemplateId, bool restoreDraft) {
    // Opened again without its draft, the template's next draft is written by the next session;
    // writing this one first would only be written over (a full form prefills every opening).
    const bool waits = nextTemplateId == state_.formTemplate.id && !restoreDraft;
    if (state_.hasChanges) {
        // A save still running, or a draft that may not be written, keeps its own course.
        if (state_.isSaving || draftWritesBlocked()) {
            saveDraft();
            return;
        }
        // This empties the members of `state_` that go into the draft, so it may be done only
        // because setTemplate puts on a whole new state right afterwards.
        replacedDraft_ = draftInputOf(std::move(state_));
    }
    if (!waits) writeReplacedDraft();
}

void InlineFillController::writeReplacedDraft() {
    if (!replacedDraft_) return;
    // Taken out before the write, so that a call arriving meanwhile finds nothing to write a
    // second time.
    SaveFormDraftInput input = std::move(*replacedDraft_);
    replacedDraft_.reset();
    const QString templateId = input.templateId;
    const auto written = services_.drafts.saveDraft(std::move(input));
    if (written.isFailure())
        log(QStringLiteral("InlineFill: draft save failed | templateId=") + templateId, kControllerLog,
            LogLevel::warning, toText(written.error()));
}

// Writes now what the timer would have written later. The result speaks of the session's own
// edits: true when none is left unwritten, also when there were none, and false when the save
// failed, was blocked or was merely noted.
bool InlineFillController::flushAutosave() {
    cancelAutoSave();
    if (state_.hasChanges) {
        saveDraft();
    } else {
        writeReplacedDraft();
    }
    return !state_.hasChanges;
}

// Deletes the draft in a fixed order: links that a saved record waits for are moved to it, the
// remaining links are deleted, then the draft itself, and last the session is reset. A step that
// fails ends the call with an error status and leaves the entered values in the session, though
// steps already done are not taken back.
bool InlineFillController::clearDraft() {
    cancelAutoSave();
    const QString templateId = state_.formTemplate.id;
    // Links a saved record still waits for are moved to it, never deleted with the draft.
    if (unfinishedSave_ && unfinishedSave_->templateId == templateId) {
        const auto moved = services_.attachments.reassignRecordAttachments(unfinishedSave_->draftRecordId,
                                                                           unfinishedSave_->savedRecordId);
        if (moved.isFailure()) {
            showError(kDraftAttachmentsClearFailedStatus);
            return false;
        }
        unfinishedSave_.reset();
    }
    const auto links = services_.attachments.deleteRecordAttachments(state_.attachmentDraftRecordId());
    if (links.isFailure()) {
        showError(kDraftAttachmentsClearFailedStatus);
        return false;
    }
    const auto draft = services_.drafts.clearDraft(templateId);
    if (draft.isFailure()) {
        log(QStringLiteral("InlineFill: draft not deleted | templateId=") + templateId, kControllerLog,
            LogLevel::warning, toText(draft.error()));
        showError(kDraftClearFailedStatus);
        return false;
    }
    replacedDraft_.reset();
    // The draft that could not be read is gone with it.
    if (unreadableDraftTemplateId_ == templateId) unreadableDraftTemplateId_.reset();
    // Raising the epoch ends a load or seeding still under way, which would otherwise put its
    // values onto the emptied session.
    const std::uint64_t epoch = ++hydrationEpoch_;
    InlineFillState next = resetFillState(state_.formTemplate);
    next.commonValues = initialCommonValues(next);
    setState(std::move(next));
    // The links were deleted above, so the default attachments are seeded again. The task is not
    // awaited: it runs on by itself and tests the epoch after its waits.
    initializeAttachmentDraft(epoch, true, AttachmentDraftPass::clearedDraft);
    return true;
}

// --- The template and its loading ---

void InlineFillController::setTemplate(const FormTemplate& formTemplate, bool forceReset, bool restoreDraft) {
    FormTemplate sanitized = withSanitizedFields(formTemplate);
    // The same id and version mean the same template: setting it again keeps the session and its
    // edits unless `forceReset` is given.
    const bool current =
        state_.formTemplate.id == sanitized.id && state_.formTemplate.version == sanitized.version;
    if (forceReset || !current) {
        // Pending edits of the session being replaced go to its own draft first.
        settleReplacedSession(sanitized.id, restoreDraft);
        cancelAutoSave();
        const std::uint64_t epoch = ++hydrationEpoch_;
        log(setTemplateLogLine(sanitized), kControllerLog);
        InlineFillState next = resetFillState(std::move(sanitized));
        next.commonValues = initialCommonValues(next);
        setState(std::move(next));
        // The timer was cancelled above together with the old session's, so a draft still waiting
        // needs a new one.
        if (replacedDraft_) scheduleAutoSave();
        // The epoch is captured now and compared after the frame: if setTemplate ran again in
        // between, this load finds itself out of date and does nothing.
        services_.frames.afterFrame(this, [this, epoch, restoreDraft] {
            hydrate(epoch, restoreDraft, AttachmentDraftPass::firstHydration);
        });
        return;
    }
    // Both parts of the loading are done. If one is missing, for example because the attachment
    // pass has not ended yet, the loading is started over under a new epoch.
    if (state_.hasDraftLoaded && state_.hasAttachmentDraftInitialized) return;
    // A draft about to be read holds what a replaced session left waiting.
    if (restoreDraft) writeReplacedDraft();
    const std::uint64_t epoch = ++hydrationEpoch_;
    services_.frames.afterFrame(this, [this, epoch, restoreDraft] {
        hydrate(epoch, restoreDraft, AttachmentDraftPass::rehydration);
    });
}

// The part of setTemplate that runs after the frame. The draft comes before the attachments,
// because the attachment pass compares the stored links with the values the draft has put on.
void InlineFillController::hydrate(std::uint64_t epoch, bool restoreDraft, AttachmentDraftPass pass) {
    if (!isCurrentHydrationEpoch(epoch)) return;
    const bool first = pass == AttachmentDraftPass::firstHydration;
    const QString templateId = state_.formTemplate.id;
    if (restoreDraft) {
        try {
            loadDraft();
            if (first) log(QStringLiteral("InlineFill: draft loaded for ") + templateId, kControllerLog);
        } catch (...) {
            const QString error = AnyError(std::current_exception()).textForm();
            log((first ? QStringLiteral("InlineFill: draft load failed: ")
                       : QStringLiteral("InlineFill: draft rehydrate failed: ")) +
                    error,
                kControllerLog, LogLevel::warning, error);
            // An exception counts like a failed read: the stored draft stays as it is and is not
            // written over.
            rememberUnreadableDraft();
        }
    } else if (!state_.hasDraftLoaded) {
        // Told in place: the session is not copied and compared whole for one flag.
        state_.hasDraftLoaded = true;
        Q_EMIT changed();
    }
    initializeAttachmentDraft(epoch, true, pass);
}

// Puts the stored draft onto the session. Its common and student values replace the initial ones
// as a whole and are not merged with them; a template without a draft keeps its initial values.
// The chosen class is replaced only when the draft names one.
void InlineFillController::loadDraft() {
    const auto stored = services_.drafts.getDraft(state_.formTemplate.id);
    if (stored.isFailure()) {
        log(QStringLiteral("InlineFill: draft unreadable, kept as stored | templateId=") +
                state_.formTemplate.id,
            kControllerLog, LogLevel::warning, toText(stored.error()));
        rememberUnreadableDraft();
        return;
    }
    // A read that succeeds lifts the block that an earlier failure put on writing this template's
    // draft.
    if (unreadableDraftTemplateId_ == state_.formTemplate.id) unreadableDraftTemplateId_.reset();
    InlineFillState next = state_;
    next.hasDraftLoaded = true;
    if (const auto& draft = stored.value()) {
        if (draft->selectedClassId) next.selectedClassId = draft->selectedClassId;
        next.commonValues = draft->commonValues.is_object() ? draft->commonValues : Json::object();
        next.studentValues = draft->valuesByStudentId.is_object() ? draft->valuesByStudentId : Json::object();
        next.studentNotes = draft->notesByStudentId;
        next.studentInputStates = draft->inputStatesByStudentId;
        next.lastSavedAt = draft->updatedAt;
    }
    setState(std::move(next));
}

// The draft counts as loaded although nothing was read, which lets the session go on. The
// remembered id keeps saveDraft from replacing the stored draft until a later read succeeds or
// clearDraft removes it.
void InlineFillController::rememberUnreadableDraft() {
    unreadableDraftTemplateId_ = state_.formTemplate.id;
    InlineFillState next = state_;
    next.hasDraftLoaded = true;
    next.statusMessage = kDraftLoadFailedStatus;
    next.isError = true;
    setState(std::move(next));
}

// --- Small edits ---

void InlineFillController::ensureStudentDefaults(const QList<Student>& students) {
    StudentDefaults defaults = withStudentDefaults(state_, students, state_.studentValues);
    // A second call with the same students finds the keys in place and stops here, so it neither
    // marks an edit nor restarts the autosave.
    if (!defaults.changed) return;
    InlineFillState next = state_;
    next.studentValues = std::move(defaults.studentValues);
    publishEdit(std::move(next));
}

// A matter of display that is not part of the draft, so it goes through setState and does not mark
// the session as edited.
void InlineFillController::toggleHideNotRequired() {
    InlineFillState next = state_;
    next.hideNotRequired = !next.hideNotRequired;
    setState(std::move(next));
}

void InlineFillController::updateRecordsCompilerPayload(const QString& fieldId,
                                                        const ClassSelectorRecordsCompilerPayload& payload) {
    InlineFillState next = state_;
    if (payload.hasPersistedState()) {
        next.commonValues[fieldId.toStdString()] = payload.toMap();
    } else {
        // A payload with nothing to keep removes the key, so the field reads as untouched and not
        // as holding an empty payload.
        next.commonValues.erase(fieldId.toStdString());
    }
    log(QStringLiteral("Updated Records Compiler payload for field ") + fieldId + QStringLiteral(" with ") +
            QString::number(payload.records.size()) + QStringLiteral(" records (") +
            payload.sourceRecordIds().join(QStringLiteral(", ")) + QStringLiteral(")"),
        QStringLiteral("RecordsCompiler"));
    publishEdit(std::move(next));
}

const NotifierProvider<InlineFillController> inlineFillControllerProvider(
    "inlineFillControllerProvider", [](Ref& ref) {
        // Read, not watched: the session lives for the run and is never built again.
        return std::make_unique<InlineFillController>(InlineFillController::Services{
            .drafts = ref.read(formDraftServiceProvider),
            .attachments = ref.read(attachmentServiceProvider),
            .headerImages = ref.read(customHeaderAssetServiceProvider),
            .students = ref.read(studentServiceProvider),
            .groups = ref.read(groupServiceProvider),
            .classes = ref.read(classGroupServiceProvider),
            .templates = ref.read(formTemplateServiceProvider),
            .compiler = ref.read(classSelectorRecordsCompilerServiceProvider),
            .records = ref.read(savedRecordServiceProvider),
            .timers = ref.read(timerSourceProvider),
            .clock = ref.read(clockProvider),
        });
    });

}  // namespace sk
