// Saving the fill as a saved record: readiness, the snapshot, the stored record, its attachments
// moved from the draft record, and a fresh fill of the same template.

#include "core/logging/log.h"
#include "state/fill/fill_defaults.h"
#include "state/fill/inline_fill_controller.h"

#include <utility>

namespace sk {
namespace {

const QString kRecordSaveLog = QStringLiteral("inline_fill.controller");

const QString kFailedToSaveRecordMessage = QStringLiteral("Failed to save record");
const QString kClassNotFoundMessage = QStringLiteral("Failed to save record: Class not found");
const QString kClassNotFoundStatus = QStringLiteral("Error: Class not found");

// The sentences that block the whole fill are fixed here, while the texts for single fields come
// from the caller.
InlineFillSubmissionMessages recordSaveMessages(const FieldValidationMessages& fieldMessages) {
    return InlineFillSubmissionMessages{
        .classSelectionRequiredMessage = QStringLiteral("Please select a class first"),
        .validationBlockedMessage = QStringLiteral("Please fix validation errors"),
        .recordTypeRequiredMessage = QStringLiteral("Please select a record type"),
        .recordsRequiredMessage = QStringLiteral("Please select at least one record"),
        .fieldMessages = fieldMessages,
    };
}

// Renders the map for the log in key order, for example {age=Required, name=Too long}; an empty
// map gives {}.
QString errorsText(const QMap<QString, QString>& errors) {
    QStringList pieces;
    for (auto error = errors.cbegin(); error != errors.cend(); ++error) pieces << error.key() + QLatin1Char('=') + error.value();
    return QLatin1Char('{') + pieces.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// The same form one level deeper, for example {s1={age=Required}}.
QString studentErrorsText(const QMap<QString, QMap<QString, QString>>& errors) {
    QStringList pieces;
    for (auto error = errors.cbegin(); error != errors.cend(); ++error) pieces << error.key() + QLatin1Char('=') + errorsText(error.value());
    return QLatin1Char('{') + pieces.join(QStringLiteral(", ")) + QLatin1Char('}');
}

InlineFillSaveResult failedWith(const QString& message) { return InlineFillSaveResult{.errorMessage = message}; }

}  // namespace

QCoro::Task<InlineFillSaveResult> InlineFillController::saveRecord(FieldValidationMessages fieldMessages) {
    return saveRecord(recordSaveMessages(fieldMessages));
}

// Checks, snapshots and stores the fill, then leaves everything that follows the stored record to
// finishSave. A failure up to the storing gives a result without a record id; a failure to move
// the attachments gives both an id and a message, which tells the caller that the record exists.
QCoro::Task<InlineFillSaveResult> InlineFillController::saveRecord(InlineFillSubmissionMessages messages) {
    // Refuses a second save while one is under way, without touching the state.
    if (state_.isSaving) co_return failedWith(kAlreadySavingMessage);
    // A record stored by an earlier save whose attachments stayed under the draft: only its
    // remaining steps run, so the record is never stored twice.
    if (unfinishedSave_ && unfinishedSave_->templateId == state_.formTemplate.id) {
        // Copied out, because finishSave resets or overwrites the member.
        const UnfinishedSave unfinished = *unfinishedSave_;
        setSaving();
        auto finishing = finishSave(unfinished);
        co_return co_await finishing;
    }
    log(QStringLiteral("saveRecord:start | templateId=") + state_.formTemplate.id + QStringLiteral(", selectedClassId=") +
            state_.selectedClassId.value_or(QStringLiteral("null")) + QStringLiteral(", commonValues=") +
            QString::number(state_.commonValues.size()) + QStringLiteral(", studentValues=") +
            QString::number(state_.studentValues.size()),
        kRecordSaveLog);

    const InlineFillSubmissionReadiness readiness = evaluateSubmissionReadiness(messages);
    // Applied whether or not the fill is ready, so the state always receives the outcome of the
    // latest check.
    applySubmissionReadiness(readiness);
    if (!readiness.isReady()) {
        const QString blocking = readiness.blockingMessage.value_or(kFailedToSaveRecordMessage);
        log(QStringLiteral("saveRecord:blocked | blockingMessage=") + blocking + QStringLiteral(", validationErrors=") +
                errorsText(readiness.validationErrors) + QStringLiteral(", studentValidationErrors=") +
                studentErrorsText(readiness.studentValidationErrors),
            kRecordSaveLog);
        co_return failedWith(blocking);
    }
    // From here on each way out has to end the saving state, through endSaving or through the
    // fresh state in finishSave. With isSaving left on, every later save would be refused at the
    // top.
    setSaving();

    const InlineFillSubmissionSnapshotResult built = buildSubmissionSnapshot(kClassNotFoundMessage);
    if (!built.snapshot) {
        const QString message = built.message.value_or(kFailedToSaveRecordMessage);
        log(QStringLiteral("saveRecord:snapshotFailed | error=") + message, kRecordSaveLog, LogLevel::warning);
        // The fill shows this status, while the caller gets the snapshot's own message if it has
        // one.
        endSaving(kClassNotFoundStatus, true);
        co_return failedWith(message);
    }
    const SavedRecordFill fill = built.snapshot->recordFill(state_.formTemplate);
    // Both the source id and its save time are needed; with only one of them the fill is stored as
    // an ordinary new record.
    const bool editedCopy = state_.editingSourceRecordId && state_.editingSourceRecordSavedAt;
    const auto stored = editedCopy ? services_.records.createEditedSavedRecord(fill, *state_.editingSourceRecordId,
                                                                               *state_.editingSourceRecordSavedAt)
                                   : services_.records.createSavedRecord(fill);
    if (stored.isFailure()) {
        log(QStringLiteral("saveRecord:createFailed | error=") + toText(stored.error()), kRecordSaveLog,
            LogLevel::warning, toText(stored.error()));
        endSaving(kRecordSaveFailedStatus, true);
        co_return failedWith(kFailedToSaveRecordMessage);
    }
    // Holds all that the remaining steps need, so they can be run again later without reading the
    // fill's values. The draft id is the one the snapshot was taken with.
    auto finishing = finishSave(UnfinishedSave{.templateId = state_.formTemplate.id,
                                               .draftRecordId = fill.draftAttachmentRecordId,
                                               .savedRecordId = stored.value().id,
                                               .savedAsEditedCopy = editedCopy});
    co_return co_await finishing;
}

void InlineFillController::setSaving() {
    InlineFillState next = state_;
    next.isSaving = true;
    next.statusMessage = kSavingRecordStatus;
    next.isError = false;
    setState(std::move(next));
}

// Ends a save that did not complete; a completed one gets a fresh state from finishSave instead.
void InlineFillController::endSaving(const QString& status, bool isError) {
    InlineFillState next = state_;
    next.isSaving = false;
    next.statusMessage = status;
    next.isError = isError;
    setState(std::move(next));
    // A draft write asked for while the record was being saved runs now.
    if (std::exchange(draftSaveRequested_, false) && state_.hasChanges) saveDraft();
}

// Runs the steps after the record is stored, for a new save and for one taken up again. Only the
// attachment move can stop it; later failures are logged and the save still counts as done.
QCoro::Task<InlineFillSaveResult> InlineFillController::finishSave(UnfinishedSave save) {
    const auto moved = services_.attachments.reassignRecordAttachments(save.draftRecordId, save.savedRecordId);
    if (moved.isFailure()) {
        log(QStringLiteral("saveRecord:attachmentFinalizationFailed | savedRecordId=") + save.savedRecordId,
            kRecordSaveLog, LogLevel::warning, toText(moved.error()));
        // Remembered with its template, so the next saveRecord on the same template starts again
        // at the move above.
        unfinishedSave_ = save;
        endSaving(kAttachmentsNotFinalizedMessage, true);
        co_return InlineFillSaveResult{.savedRecordId = save.savedRecordId,
                                       .errorMessage = kAttachmentsNotFinalizedMessage,
                                       .savedAsEditedCopy = save.savedAsEditedCopy};
    }
    // Forgotten only after the move succeeded; from here on there is nothing to take up again.
    unfinishedSave_.reset();
    // Comes after the move, when the attachments already belong to the record.
    if (const auto sized = services_.records.refreshVasoRecFileSize(save.savedRecordId); sized.isFailure())
        log(QStringLiteral("saveRecord:sizeRefreshFailed | savedRecordId=") + save.savedRecordId, kRecordSaveLog,
            LogLevel::warning, toText(sized.error()));
    deleteDraftAfterSave(save);

    // Starts from the template alone, so the chosen class, the values and the link to an edited
    // source record do not carry over into the next fill.
    InlineFillState next = resetFillState(state_.formTemplate);
    next.statusMessage = kRecordSavedStatus;
    next.lastSavedAt = services_.clock.now().toLocal();
    next.hasDraftLoaded = true;
    // Worked out from next, which must already hold the template.
    next.commonValues = initialCommonValues(next);
    // A write still waiting was meant for the fill just saved. Dropped before the new state is
    // published, it cannot write a draft again after the deletion above.
    draftSaveRequested_ = false;
    setState(std::move(next));
    // Uses the current epoch without advancing it, so a refill that starts meanwhile makes this
    // seeding outdated.
    auto seeding = initializeAttachmentDraft(hydrationEpoch_, true, AttachmentDraftPass::clearedDraft);
    co_await seeding;
    co_return InlineFillSaveResult{.savedRecordId = save.savedRecordId, .savedAsEditedCopy = save.savedAsEditedCopy};
}

void InlineFillController::deleteDraftAfterSave(const UnfinishedSave& save) {
    // The edits a replaced session left waiting go with the draft they would have been written to.
    if (replacedDraft_ && replacedDraft_->templateId == save.templateId) replacedDraft_.reset();
    // The record stands whatever happens here; a draft left behind only offers the saved values
    // again, so one retry, then a warning.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const auto cleared = services_.drafts.clearDraft(save.templateId);
        // Success on either attempt ends the loop; a first failure is silent, and only the second
        // is logged.
        if (cleared.isSuccess()) return;
        if (attempt == 2)
            log(QStringLiteral("saveRecord:draftNotDeleted | templateId=") + save.templateId +
                    QStringLiteral(", savedRecordId=") + save.savedRecordId,
                kRecordSaveLog, LogLevel::warning, toText(cleared.error()));
    }
}

}  // namespace sk
