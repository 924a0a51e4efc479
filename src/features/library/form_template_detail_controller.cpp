/*
 * Works out which actions of a form fill are open and carries the fill through saving, discarding
 * or leaving. Change signals from the fill session, the preview and the attachment tracker lead to
 * refresh(), which derives one set of flags and emits changed() when that set differs from the
 * last. A save passes through requestSave(), confirmSave() and save() in that order, with a
 * possible question in between, and ends by navigating to the stored record. The ways out that
 * keep the draft share prepareToLeave(), which refuses while media work runs.
 */
#include "features/library/form_template_detail_controller.h"

#include "application/usage/usage_stats_service.h"
#include "core/logging/log.h"
#include "features/fill/inline_fill/template_inline_fill_controller.h"
#include "features/fill/inline_fill/inline_fill_texts.h"
#include "features/library/form_template_detail_texts.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/attachments/pending_field_attachments.h"
#include "state/fill/inline_fill_controller.h"
#include "state/fill/inline_fill_pdf_preview.h"
#include "state/forms/form_subpage_panel_registry.h"
#include "state/notifications/app_notification_service.h"
#include "ui/notifications/media_processing_warning.h"

#include <QPointer>

namespace sk {
namespace {

QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

// What a fill of the template shows of its header and footer, for the developer.
void logTemplateState(const QString& label, const FormTemplate& form) {
    // For a template t1 at version 3 with only its plain header on, the text begins
    // "TemplateDetail init (templateId=t1, version=3, header={enabled:true, custom:false,
    // pick:false}, footer={enabled:false".
    log(QStringLiteral("TemplateDetail ") + label + QStringLiteral(" (templateId=") + form.id +
            QStringLiteral(", version=") + QString::number(form.version) + QStringLiteral(", header={enabled:") +
            flag(form.headerEnabled) + QStringLiteral(", custom:") + flag(form.customHeaderEnabled) +
            QStringLiteral(", pick:") + flag(form.headerImagePickEnabled) + QStringLiteral("}, footer={enabled:") +
            flag(form.footerEnabled) + QStringLiteral(", custom:") + flag(form.customFooterEnabled) +
            QStringLiteral(", pick:") + flag(form.footerImagePickEnabled) + QStringLiteral("})"),
        QStringLiteral("FormTemplateDetailScreen"));
}

}  // namespace

FormTemplateDetailController::FormTemplateDetailController(FormTemplateDetailCollaborators collaborators,
                                                           FormTemplate formTemplate, QObject* parent)
    : QObject(parent), services_(std::move(collaborators)), template_(std::move(formTemplate)) {
    connect(&services_.fill, &ProviderState::changed, this, &FormTemplateDetailController::refresh);
    connect(&services_.preview, &ProviderState::changed, this, &FormTemplateDetailController::refresh);
    connect(&services_.processing, &ProviderState::changed, this, &FormTemplateDetailController::refresh);
    logTemplateState(QStringLiteral("init"), template_);
    // The flags start out false, so this first pass gives actions() real values before anyone can
    // have connected to changed().
    refresh();
}

FormTemplateDetailController::~FormTemplateDetailController() = default;

void FormTemplateDetailController::setTemplate(FormTemplate formTemplate) {
    // Compared before the move below replaces template_. A delivery with the same id and version,
    // such as one with only a new title, is stored without a log line.
    if (formTemplate.id != template_.id || formTemplate.version != template_.version)
        logTemplateState(QStringLiteral("update"), formTemplate);
    template_ = std::move(formTemplate);
    refresh();
}

QString FormTemplateDetailController::routePath() const { return QStringLiteral("/forms/templates/") + template_.id; }

// The id comes from the fill session and not from template_, so it names the draft the session
// holds at this moment. For template t1 it is "draft:t1", used both for the media check and for
// clearing pending attachments.
QString FormTemplateDetailController::draftRecordId() const {
    return QStringLiteral("draft:") + services_.fill.state().formTemplate.id;
}

// Derives the whole set anew from the current states instead of patching single flags, so the
// order in which the three sources signal does not matter.
void FormTemplateDetailController::refresh() {
    const InlineFillState& fill = services_.fill.state();
    const InlineFillPdfPreviewState& preview = services_.preview.state();
    FormTemplateDetailActions next;
    next.mediaBusy = mediaProcessingBlocksAction(services_.processing.state(),
                                                 AttachmentProcessingScope::recordFill(draftRecordId()));
    next.previewOpen = preview.isOpen;
    next.previewGenerating = preview.status == InlineFillPdfPreviewStatus::generating;
    next.actionsAvailable = !next.mediaBusy && !fill.isSaving && !next.previewGenerating;
    next.saveBlocked = fill.isSaving || next.mediaBusy || preview.blocksSaving();
    next.readyForSave = fill.hasChanges && !next.saveBlocked;
    next.mayLeave = !fill.hasChanges && !next.mediaBusy;
    next.hideNotRequired = fill.hideNotRequired;
    next.compact = next.previewOpen;
    next.cancelDisabled = next.previewOpen;
    next.exportDisabled = !next.actionsAvailable || next.previewOpen;
    // An open preview alone does not disable saving, because requestSave() closes it first. With
    // the preview open and done generating, and nothing being saved or processed, this is false
    // even when blocksSaving() has made saveBlocked true.
    next.saveDisabled = next.previewOpen ? (fill.isSaving || next.mediaBusy || next.previewGenerating)
                                         : next.saveBlocked;
    const bool becameReady = next.readyForSave && !actions_.readyForSave;
    // No usage event is lost here: a turn to ready makes the two sets differ, so becameReady is
    // false whenever this returns.
    if (next == actions_) return;
    // Stored before the usage call and the signal, so a listener that reads actions() gets the new
    // flags.
    actions_ = next;
    // Each fill counts once, until a save starts the next one.
    if (becameReady && !hasRecordedFormFill_) {
        hasRecordedFormFill_ = true;
        services_.usage.recordFormFilled(template_.id, template_.title);
    }
    Q_EMIT changed();
}

bool FormTemplateDetailController::warnIfMediaBusy() {
    if (!actions_.mediaBusy) return false;
    showMediaProcessingBlockedWarning(services_.notifications);
    return true;
}

// Reads the preview's own state and not the stored flags, so the cancel() that requestSave() makes
// just before is taken into account.
bool FormTemplateDetailController::warnIfPreviewBlocks() {
    if (!services_.preview.state().blocksSaving()) return false;
    services_.notifications.showWarning(FormTemplateDetailTexts::closePreviewBeforeSaving());
    return true;
}

// The request is keyed by routePath(), the same string the page hands to the fill in its options;
// the two must stay equal.
void FormTemplateDetailController::openPreview() { services_.outline.requestPreviewJump(routePath()); }

void FormTemplateDetailController::toggleHideNotRequired() { services_.fill.toggleHideNotRequired(); }

QCoro::Task<> FormTemplateDetailController::requestSave() {
    if (!services_.preview.state().isOpen) {
        co_await confirmSave();
        co_return;
    }
    // Closed at once, so the checks that follow find it closed.
    services_.preview.cancel();
    co_await confirmSave();
}

QCoro::Task<> FormTemplateDetailController::confirmSave() {
    if (warnIfMediaBusy() || warnIfPreviewBlocks()) co_return;
    const InlineFillSubmissionAssessment assessment =
        services_.fill.evaluateSubmissionAssessment(inlineFillSubmissionMessages());
    // Handed back to the session on both outcomes, ready or not, before the method decides whether
    // to stop.
    services_.fill.applySubmissionReadiness(assessment.readiness);
    if (!assessment.readiness.isReady()) {
        services_.notifications.showWarning(
            assessment.readiness.blockingMessage.value_or(InlineFillTexts::finishRequiredFields()));
        co_return;
    }
    // Without a questions object the answer counts as no, so a fill with empty optional fields is
    // not saved unasked.
    if (assessment.hasEmptyOptionalFields && (!questions_ || !questions_->confirmSaveWithEmptyOptionalFields()))
        co_return;
    co_await save();
}

QCoro::Task<> FormTemplateDetailController::save() {
    // Checked a second time because the question in confirmSave() can stay open for a while, and
    // media work or a preview may have started meanwhile.
    if (warnIfMediaBusy() || warnIfPreviewBlocks()) co_return;
    QPointer<FormTemplateDetailController> self(this);
    // Held in a local: temporaries inside a co_await expression are not safe with this compiler.
    auto saving = services_.fill.saveRecord(inlineFillSubmissionMessages());
    const InlineFillSaveResult result = co_await std::move(saving);
    // The controller may be destroyed while the save is awaited. Past this point members are used
    // again, so the guard has to come first.
    if (!self) co_return;
    // The stored id decides the outcome, not the message: no id means failure, an id with a
    // message means stored with a warning, and an id alone means full success.
    if (!result.savedRecordId) {
        services_.notifications.showError(result.errorMessage.value_or(FormTemplateDetailTexts::failedToSave()));
        co_return;
    }
    hasRecordedFormFill_ = false;
    if (result.errorMessage) {
        // Stored, but not finished (its attachments wait): said as it is, and the record opens.
        services_.notifications.showWarning(*result.errorMessage);
    } else {
        // Asked only after a full success, so a save that ends in a warning neither plays the
        // celebration nor uses up its spacing.
        if (shouldCelebrate()) Q_EMIT celebrate();
        services_.notifications.showSuccess(result.savedAsEditedCopy ? FormTemplateDetailTexts::editedCopySaved()
                                                                     : FormTemplateDetailTexts::recordSaved(),
                                            {.title = FormTemplateDetailTexts::goodJob()});
    }
    services_.navigate(QStringLiteral("/records/") + *result.savedRecordId);
}

// A true answer also records the time, so call it once per save. After a celebration at 0 s, a
// save at 5 s is turned down without moving the mark, and one at 8 s plays because the comparison
// is strict.
bool FormTemplateDetailController::shouldCelebrate() {
    if (!services_.animationsEnabled()) return false;
    const Timestamp now = services_.clock.now();
    if (lastCelebrationAt_ &&
        now.microsecondsSinceEpoch() - lastCelebrationAt_->microsecondsSinceEpoch() < kCelebrationSpacingMicros)
        return false;
    lastCelebrationAt_ = now;
    return true;
}

QCoro::Task<> FormTemplateDetailController::cancelFill() {
    if (warnIfMediaBusy()) co_return;
    if (!questions_ || !questions_->confirmDiscardDraft()) co_return;
    // Taken before clearDraft(), so the attachments are cleared under the id the draft had,
    // whatever the clearing does to the session's state.
    const QString recordId = draftRecordId();
    services_.preview.cancel();
    // If the draft could not be cleared, its pending attachments stay and the page does not move,
    // though the preview is closed by then.
    if (!services_.fill.clearDraft()) co_return;
    services_.pendingAttachments.clearForRecord(recordId);
    services_.navigate(QStringLiteral("/forms"));
}

bool FormTemplateDetailController::prepareToLeave() {
    if (warnIfMediaBusy()) return false;
    services_.preview.cancel();
    services_.fill.flushAutosave();
    return true;
}

bool FormTemplateDetailController::flushAndNavigate(const QString& route) {
    // The route is followed only after the draft has been flushed; a refusal leaves the page where
    // it is.
    if (!prepareToLeave()) return false;
    services_.navigate(route);
    return true;
}

}  // namespace sk
