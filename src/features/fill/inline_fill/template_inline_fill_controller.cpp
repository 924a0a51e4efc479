/*
 * Keeps the screen state of a paged form fill: which of splash, preview and form shows, which page
 * is current, and what the outline registry has selected. Session changes pass through a snapshot,
 * session_, from which the visible fields and pages are derived; changed then tells the view to
 * redraw. Jump commands, saved-record intents and outline registration are put off until after a
 * frame, and each remembers what it has already taken or scheduled so that repeated signals do no
 * double work. A route must be registered before its jumps are taken, and session_ must be current
 * before recompute runs.
 */
#include "features/fill/inline_fill/template_inline_fill_controller.h"

#include "features/fill/inline_fill/inline_fill_texts.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/fill/inline_fill_controller.h"
#include "state/fill/inline_fill_pdf_preview.h"
#include "state/forms/form_subpage_outline.h"
#include "state/forms/form_subpage_panel_registry.h"
#include "state/notifications/app_notification_service.h"
#include "ui/notifications/media_processing_warning.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace sk {

// The texts are looked up at each call, so messages built for a new check follow the current
// language. The validator texts are wrapped in functions that ignore their argument and return the
// fixed string.
InlineFillSubmissionMessages inlineFillSubmissionMessages() {
    const auto translated = [](QString text) {
        return [text](const QString&) -> std::optional<QString> { return text; };
    };
    return {InlineFillTexts::selectClassFirst(), InlineFillTexts::finishRequiredFields(),
            InlineFillTexts::selectRecordType(), InlineFillTexts::selectAtLeastOneRecord(),
            {translated(InlineFillTexts::fieldRequired()), translated(InlineFillTexts::invalidFormat()),
             translated(InlineFillTexts::invalidRegexPattern())}};
}

TemplateInlineFillController::TemplateInlineFillController(TemplateInlineFillCollaborators collaborators,
                                                           TemplateInlineFillOptions options, QObject* parent)
    : QObject(parent), services_(collaborators), options_(std::move(options)) {
    connect(&services_.fill, &InlineFillController::changed, this, &TemplateInlineFillController::onSessionChanged);
    // Opening or closing the preview alters content(), and the outline sync afterwards selects the
    // current page again once the preview is closed.
    connect(&services_.preview, &InlineFillPdfPreviewController::changed, this, [this] {
        Q_EMIT changed();
        scheduleOutlineSync();
    });
    connect(&services_.outline, &FormSubpagePanelRegistryNotifier::changed, this,
            &TemplateInlineFillController::takeJumpCommand);
    connect(&services_.reuseIntent, &ProviderState::changed, this, &TemplateInlineFillController::takeReuseIntent);
    // The snapshot has to be taken before recompute, which reads session_ and not the live
    // session.
    session_ = sessionView();
    recompute();
    scheduleSplashMinimum();
    scheduleTemplateSync();
}

TemplateInlineFillController::~TemplateInlineFillController() {
    // The flush below publishes a state; the screen going away hears nothing of it.
    disconnect(&services_.fill, nullptr, this, nullptr);
    // Leaving loses nothing: what the teacher typed since the last autosave is written now.
    services_.fill.flushAutosave();
    // A controller destroyed before its first outline sync has registered nothing, so there is no
    // route to remove.
    if (registered_) services_.outline.unregister(routePath());
}

void TemplateInlineFillController::setOptions(TemplateInlineFillOptions options) {
    // Both comparisons need the old options, so they are made before options_ is overwritten. A
    // new reset token alone, say 3 to 4 with the same template, returns to the first page but
    // neither restarts the splash nor sends the template again.
    const bool templateChanged = options.formTemplate.id != options_.formTemplate.id ||
                                 options.formTemplate.version != options_.formTemplate.version;
    const bool reset = templateChanged || options.resetToken != options_.resetToken;
    if (options.routePath != options_.routePath && registered_) {
        // routePath() still gives the old key here, because options_ is replaced further down.
        // Clearing registered_ also holds back jump commands until the next outline sync registers
        // the new key.
        services_.outline.unregister(routePath());
        registered_ = false;
    }
    options_ = std::move(options);
    if (reset) resetScreenState();
    if (templateChanged) {
        scheduleSplashMinimum();
        scheduleTemplateSync();
    }
    recompute();
    Q_EMIT changed();
    scheduleOutlineSync();
}

TemplateInlineFillController::Content TemplateInlineFillController::content() const {
    // The splash wins over an open preview, so a preview state left from earlier stays out of
    // sight while the session loads.
    if (showsSplash()) return Content::splash;
    if (services_.preview.state().isOpen) return Content::preview;
    return Content::form;
}

bool TemplateInlineFillController::showsSplash() const {
    // The minimum time and the loading must both be over. A session ready after 400 ms still waits
    // for 2500 ms; one that needs 4000 ms keeps the splash until then.
    return !splashMinimumElapsed_ || !session_.hasDraftLoaded || !session_.hasAttachmentDraftInitialized;
}

QString TemplateInlineFillController::splashTitle() const {
    const QString title = options_.formTemplate.title.trimmed();
    return title.isEmpty() ? InlineFillTexts::loading() : title;
}

QString TemplateInlineFillController::routePath() const {
    return options_.routePath.value_or(formTemplatePageRoutePath(options_.formTemplate.id));
}

// This is the session's template, while splashTitle and routePath use the host's. The two can
// differ until the queued template sync has run.
const FormTemplate& TemplateInlineFillController::formTemplate() const { return services_.fill.state().formTemplate; }

QString TemplateInlineFillController::attachmentRecordId() const {
    return services_.fill.state().attachmentDraftRecordId();
}

TemplateInlineFillController::SessionView TemplateInlineFillController::sessionView() const {
    const InlineFillState& state = services_.fill.state();
    return {state.formTemplate, state.hideNotRequired, state.hasDraftLoaded, state.hasAttachmentDraftInitialized};
}

void TemplateInlineFillController::onSessionChanged() {
    // Comes before the early returns below, since an intent may be waiting for a change that those
    // returns would filter out.
    takeReuseIntent();
    // Values and notes edited: the template and the flags this view follows stayed.
    if (services_.fill.lastChange().onlyContent()) return;
    SessionView next = sessionView();
    if (next == session_) return;
    // Compared before the move into session_, which would leave nothing to compare with. A change
    // of the loading flags alone redraws the view without marking the form as different.
    const bool formChanged =
        next.formTemplate != session_.formTemplate || next.hideNotRequired != session_.hideNotRequired;
    session_ = std::move(next);
    recompute();
    // Must precede changed: the view marks its page dirty on this signal and rebuilds it on the
    // next. The explicit this-> is needed because the local bool hides the signal's name.
    if (formChanged) Q_EMIT this->formChanged();
    Q_EMIT changed();
    scheduleOutlineSync();
}

void TemplateInlineFillController::recompute() {
    visibleFields_ = filterFieldsForFillVisibility(session_.formTemplate.fields, session_.hideNotRequired);
    pages_ = buildFormFlowPages(visibleFields_);
    // Hiding fields may take the page on screen away: the last page left is shown instead.
    pageIndex_ = std::clamp(pageIndex_, 0, std::max(0, int(pages_.size()) - 1));
}

void TemplateInlineFillController::scheduleSplashMinimum() {
    splashMinimumElapsed_ = false;
    // Storing the new handle destroys the one from an earlier splash. When the time is up changed
    // is sent even if the session is still loading; content() then simply stays on the splash.
    splashTimer_ = services_.timers.callAfter(kSplashMinimum, [this] {
        splashMinimumElapsed_ = true;
        Q_EMIT changed();
        scheduleOutlineSync();
    });
}

void TemplateInlineFillController::scheduleTemplateSync() {
    // Queued: the session changes outside the construction (or the host's update) of the view.
    QTimer::singleShot(0, this, [this] {
        services_.fill.setTemplate(options_.formTemplate, options_.forceTemplateReset, options_.loadDraft);
    });
}

void TemplateInlineFillController::resetScreenState() {
    const QPointer<TemplateInlineFillController> self(this);
    // Just the preview's cancel waits for the frame; page, jump and intent memory are reset at
    // once, so setOptions can recompute and announce the new state right after.
    services_.frames.afterFrame(this, [self] {
        if (self) self->services_.preview.cancel();
    });
    pageIndex_ = 0;
    // Forgetting the last sequence and request id lets a command or intent that is still pending
    // be taken again.
    lastHandledJumpSequence_ = 0;
    lastAppliedReuseRequestId_.reset();
    if (screen_) screen_->scrollToTop(0);
}

void TemplateInlineFillController::scheduleOutlineSync() {
    // Several changes within one frame share a single registration.
    if (outlineSyncScheduled_) return;
    outlineSyncScheduled_ = true;
    services_.frames.afterFrame(this, [this] {
        // Cleared first, so a change raised by the work below can schedule another sync.
        outlineSyncScheduled_ = false;
        services_.outline.registerRoute(routePath(), visibleFields_, FormSubpagePanelMode::fill,
                                        {.includePreviewEntry = true, .isPreviewAvailable = options_.isPreviewAvailable});
        registered_ = true;
        // While the preview is open the outline's selection is left alone.
        if (!services_.preview.state().isOpen) syncOutlineSelection();
        // A command or intent may have come in before the route was registered or the session was
        // ready, when it was passed over; this is its next chance.
        takeJumpCommand();
        takeReuseIntent();
    });
}

void TemplateInlineFillController::syncOutlineSelection() {
    if (pages_.isEmpty()) {
        // page() would index an empty list here, so the selection is cleared instead.
        services_.outline.setSelectedEntry(routePath(), std::nullopt);
        return;
    }
    const QString pageId = page().id;
    const QList<FormSubpageOutlineEntry> entries =
        buildFormSubpageOutlineEntries(visibleFields_, true, InlineFillTexts::exportTitle());
    auto chosen = std::find_if(entries.begin(), entries.end(), [&](const FormSubpageOutlineEntry& entry) {
        return entry.kind == FormSubpageOutlineEntryKind::page && entry.pageId == pageId;
    });
    // If the page has no entry of its own kind, the first other entry on it stands for it, leaving
    // out the preview entry. If that fails too, nothing is selected.
    if (chosen == entries.end())
        chosen = std::find_if(entries.begin(), entries.end(), [&](const FormSubpageOutlineEntry& entry) {
            return entry.kind != FormSubpageOutlineEntryKind::preview && entry.pageId == pageId;
        });
    services_.outline.setSelectedEntry(routePath(),
                                       chosen == entries.end() ? std::nullopt : std::optional<QString>(chosen->id));
}

void TemplateInlineFillController::goToPage(int index) {
    if (pages_.isEmpty()) return;
    services_.preview.cancel();
    // Clamping lets back() and next() pass an index outside the form: on the first page -1 becomes
    // 0, on the last of three pages 3 becomes 2.
    pageIndex_ = std::clamp(index, 0, int(pages_.size()) - 1);
    // Sent before the scroll, so the view has already switched to the new page when scrollToTop
    // reaches it.
    Q_EMIT changed();
    syncOutlineSelection();
    if (screen_) screen_->scrollToTop(kPageScrollMs);
}

// Runs on each registry change and after each outline sync, so the same command is seen
// repeatedly; its sequence number tells whether it has been taken.
void TemplateInlineFillController::takeJumpCommand() {
    if (!registered_) return;
    const std::optional<FormSubpagePanelState> route = services_.outline.stateFor(routePath());
    if (!route || !route->jumpCommand || route->jumpCommand->sequence == lastHandledJumpSequence_) return;
    const FormSubpageJumpCommand command = *route->jumpCommand;
    // Recorded now and not in the callback, otherwise a registry change before the frame would
    // queue the same jump twice.
    lastHandledJumpSequence_ = command.sequence;
    services_.frames.afterFrame(this, [this, command] {
        handleJump(command);
    });
}

void TemplateInlineFillController::handleJump(FormSubpageJumpCommand command) {
    const auto cleared = [this, sequence = command.sequence] {
        services_.outline.clearJumpCommand(routePath(), sequence);
    };
    // The command is cleared even when there is no page to jump to, so it does not stay pending.
    if (pages_.isEmpty()) return cleared();
    if (command.target.kind == FormSubpageJumpTargetKind::preview) {
        // The preview runs as a coroutine; the command is cleared without waiting for its checks
        // or its result.
        openPreview();
        return cleared();
    }
    services_.preview.cancel();
    // A target beyond the form lands on the last page: index 5 of three pages becomes 2.
    const int index = std::clamp(command.target.pageIndex, 0, int(pages_.size()) - 1);
    const bool pageChanged = index != pageIndex_;
    pageIndex_ = index;
    if (pageChanged) Q_EMIT changed();
    // The new page's views are laid out by the next frame.
    const QPointer<TemplateInlineFillController> self(this);
    services_.frames.afterFrame(this, [self, command, cleared] {
        // cleared holds a plain this, so this check must come before it is called.
        if (!self) return;
        // A target without a view on the page falls back to the top of the page and selects the
        // page in the outline. After a successful reveal the selection is left as it is.
        if (!self->screen_ || !self->screen_->reveal(command.target)) {
            if (self->screen_) self->screen_->scrollToTop(kJumpScrollMs);
            self->syncOutlineSelection();
        }
        cleared();
    });
}

void TemplateInlineFillController::takeReuseIntent() {
    const std::optional<SavedRecordReusePayload>& intent = services_.reuseIntent.state();
    const InlineFillState& state = services_.fill.state();
    // Applied once the session holds this template's loaded draft, so the loading does not
    // overwrite the record's values afterwards.
    if (!intent || intent->templateId != state.formTemplate.id || intent->templateId.isEmpty() ||
        !state.hasDraftLoaded || !state.hasAttachmentDraftInitialized || intent->requestId == lastAppliedReuseRequestId_)
        return;
    // Remembered before the frame, since session changes call this method again while the intent
    // is still set. The payload is copied because intent refers to the notifier's own value.
    lastAppliedReuseRequestId_ = intent->requestId;
    const SavedRecordReusePayload payload = *intent;
    services_.frames.afterFrame(this, [this, payload] {
        // Another form may have taken the session before the frame: the record is not its.
        if (services_.fill.state().formTemplate.id != payload.templateId) return;
        const std::optional<QString> error = services_.fill.applySavedRecordIntent(payload);
        // Cleared whether or not the record could be applied, so a refused one is reported once
        // and not tried again.
        services_.reuseIntent.clear();
        if (error) services_.notifications.showError(*error);
    });
}

QCoro::Task<> TemplateInlineFillController::openPreview() {
    // Guards the two places where this controller may be destroyed midway: the modal question and
    // the awaited preview.
    const QPointer<TemplateInlineFillController> self(this);
    if (mediaProcessingBlocksAction(services_.processing.state(),
                                    AttachmentProcessingScope::recordFill(attachmentRecordId()))) {
        showMediaProcessingBlockedWarning(services_.notifications);
        co_return;
    }
    const InlineFillSubmissionMessages messages = inlineFillSubmissionMessages();
    const InlineFillSubmissionAssessment assessment = services_.fill.evaluateSubmissionAssessment(messages);
    // The result goes to the session before it is checked, so a failed check reaches it as well as
    // a successful one.
    services_.fill.applySubmissionReadiness(assessment.readiness);
    if (!assessment.readiness.isReady()) {
        services_.notifications.showWarning(
            assessment.readiness.blockingMessage.value_or(InlineFillTexts::finishRequiredFields()));
        co_return;
    }
    // Without a screen nobody can answer the question, which counts as a refusal.
    if (assessment.hasEmptyOptionalFields && (!screen_ || !screen_->confirmEmptyOptionalFields())) co_return;
    if (!self) co_return;
    const InlineFillPdfPreviewMessages failures{InlineFillTexts::classNotFoundForPreview(),
                                                InlineFillTexts::previewFailed(), InlineFillTexts::notReadyForPreview()};
    // Held in a local: temporaries inside a co_await expression are not safe with this compiler.
    auto running = services_.preview.openPreview(failures);
    co_await std::move(running);
    if (self && self->screen_) self->screen_->scrollToTop(kPageScrollMs);
}

void TemplateInlineFillController::closePreview() {
    // Cancelled first, then the outline goes back to the entry of the page on screen.
    services_.preview.cancel();
    syncOutlineSelection();
}

}  // namespace sk
