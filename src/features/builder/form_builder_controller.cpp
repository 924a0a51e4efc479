/*
 * Keeps the working copy of a form template while it is built, from loading through editing to
 * validation and storing. Methods copy state_, change the copy and pass it to edit() if the form's
 * content changes, or to setState() if only the view or progress does; setState() then emits
 * changed(). Changes to the field list also go to the outline, whose jump and reorder commands
 * come back after a frame. Prompts and callbacks may end the controller's life, so a QPointer is
 * tested after them before members are used again.
 */
#include "features/builder/form_builder_controller.h"

#include "application/templates/form_template_dependency_service.h"
#include "application/templates/form_template_service.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"
#include "domain/schema/form_field_sanitizer.h"
#include "domain/schema/form_template_validation.h"
#include "domain/schema/layout_sanitizers.h"
#include "features/builder/builder_field_operations.h"
#include "features/builder/builder_save_inputs.h"
#include "features/builder/form_builder_texts.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/forms/form_subpage_panel_registry.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/notifications/app_notification_service.h"
#include "ui/field_settings/field_type_selector.h"
#include "ui/notifications/media_processing_warning.h"

#include <QPointer>

namespace sk {
namespace {

QLatin1String loggedFlag(bool flag) { return flag ? QLatin1String("true") : QLatin1String("false"); }

// bandText(true, false, true) gives "{enabled:true, custom:false, pick:true}".
QString bandText(bool enabled, bool custom, bool pick) {
    return QStringLiteral("{enabled:%1, custom:%2, pick:%3}").arg(loggedFlag(enabled), loggedFlag(custom), loggedFlag(pick));
}

// "header={...}, footer={...}" of a stored template, as the load and the save log it.
QString storedBandsText(const FormTemplate& stored) {
    return QStringLiteral("header=%1, footer=%2")
        .arg(bandText(stored.headerEnabled, stored.customHeaderEnabled, stored.headerImagePickEnabled),
             bandText(stored.footerEnabled, stored.customFooterEnabled, stored.footerImagePickEnabled));
}

// Clears the saving flag however the save ends, unless the controller went with it.
struct SavingEnd {
    // Becomes null when the controller is destroyed. The destructor then skips `clear`, which
    // holds a plain pointer to the controller.
    QPointer<FormBuilderController> controller;
    std::function<void()> clear;
    ~SavingEnd() {
        if (controller) clear();
    }
};

}  // namespace

// The later initialisers read templateId_ and mediaScope_, not the parameter, which has been moved
// from. Members are initialised in the order of their declaration, so those two must be declared
// before the members that use them. The holder name ends in the object's address in hexadecimal,
// which keeps two builders open on the same template from sharing one hold on images.
FormBuilderController::FormBuilderController(FormBuilderCollaborators collaborators,
                                             std::optional<QString> templateId, QObject* parent)
    : QObject(parent),
      collaborators_(std::move(collaborators)),
      templateId_(std::move(templateId)),
      routePath_(templateId_ ? formBuilderRoutePath(*templateId_) : kNewFormBuilderRoutePath),
      mediaScope_(AttachmentProcessingScope::formBuilder(templateId_)),
      noteImageHolder_(QStringLiteral("%1@%2").arg(mediaScope_).arg(quintptr(this), 0, 16)),
      fieldIds_(collaborators_.clock) {
    // Written directly and without a signal, since nobody can be connected to this object yet.
    state_.mediaProcessing = mediaProcessingBlocksAction(collaborators_.media.state(), mediaScope_);
    connect(&collaborators_.media, &ProviderState::changed, this, &FormBuilderController::followMedia);
    // The commands are taken after the frame and not inside the outline's own signal, because
    // handling them writes to the outline again by clearing the command and registering the
    // fields.
    connect(&collaborators_.outline, &ProviderState::changed, this, [this] {
        collaborators_.frames.afterFrame(this, [this] { takeOutlineCommands(); });
    });
}

// routePath_ keeps its value from construction even after a first save has set templateId_, so
// this removes the same entry that registerOutline() made.
FormBuilderController::~FormBuilderController() {
    collaborators_.outline.unregister(routePath_);
    collaborators_.templates.releaseFormNoteImages(noteImageHolder_);
}

// Both conditions have to be met before the splash goes: a load that finishes early still waits
// for the minimum time, and a slow load keeps the splash beyond it. A new form has nothing to load
// and shows none.
bool FormBuilderController::showsSplash() const {
    return isEditing() && (!state_.isLoaded || !state_.editSplashMinimumElapsed);
}

// A new form counts as loaded at once. For an existing one the splash state is set first and the
// read waits until after the frame, so the page can show the splash before the read begins.
void FormBuilderController::start() {
    if (!isEditing()) {
        FormBuilderState next = state_;
        next.isLoaded = true;
        setState(std::move(next));
        registerOutline();
        return;
    }
    scheduleEditSplashMinimum();
    collaborators_.frames.afterFrame(this, [this] { loadExistingTemplate(); });
}

// The error is cleared and the form marked as not loaded before starting over, which brings back
// the splash with a fresh minimum time.
void FormBuilderController::retryLoad() {
    FormBuilderState next = state_;
    next.loadError.reset();
    next.isLoaded = false;
    setState(std::move(next));
    start();
}

void FormBuilderController::scheduleEditSplashMinimum() {
    FormBuilderState next = state_;
    next.editSplashMinimumElapsed = false;
    setState(std::move(next));
    splashTimer_ = collaborators_.timers.callAfter(std::chrono::milliseconds(kEditSplashMinimumMs), [this] {
        // Copies the state when the timer fires, not when it was set. A copy taken earlier would
        // overwrite whatever the load has put into state_ meanwhile.
        FormBuilderState elapsed = state_;
        elapsed.editSplashMinimumElapsed = true;
        setState(std::move(elapsed));
    });
}

// Needs templateId_ to be set, which is why start() comes here only when editing.
void FormBuilderController::loadExistingTemplate() {
    const auto loaded = collaborators_.templates.getFormTemplate(*templateId_);
    FormBuilderState next = state_;
    if (!loaded.isSuccess()) {
        log(QStringLiteral("FormBuilder load failed (templateId=%1)").arg(*templateId_), kLogComponent,
            LogLevel::warning, toText(loaded.error()));
        next.loadError = loaded.error();
        // A failed load also counts as loaded, so the splash can end and the error can show.
        // loadError is what then keeps save() and registerOutline() from treating the empty state
        // as a form.
        next.isLoaded = true;
        setState(std::move(next));
        collaborators_.outline.unregister(routePath_);
        return;
    }
    const FormTemplate& stored = loaded.value();
    log(QStringLiteral("FormBuilder load template (templateId=%1, version=%2, %3)")
            .arg(stored.id, QString::number(stored.version), storedBandsText(stored)),
        kLogComponent);
    next.title = stored.title;
    // A missing optional text becomes an empty string here, so the state does not tell a missing
    // value from an empty one.
    next.code = stored.code.value_or(QString());
    next.description = stored.description.value_or(QString());
    next.authorName = stored.authorName.value_or(QString());
    next.fields = stored.fields;
    next.formNote = stored.formNote;
    next.isPinned = stored.isPinned;
    next.tags = stored.tags;
    next.color = stored.color;
    next.page = pageSetupOf(stored);
    next.version = stored.version;
    next.createdAt = stored.createdAt;
    next.updatedAt = stored.updatedAt;
    next.revisionHistory = effectiveRevisionHistory(stored);
    next.hasUnsavedChanges = false;
    next.isLoaded = true;
    // The ids already in use are reported before the fields are shown, and so before addField() or
    // duplicateField() can ask for a new one.
    fieldIds_.noteExisting(stored.fields);
    // This goes through setState() and not edit(), since a freshly loaded form has no unsaved
    // changes.
    setState(std::move(next));
    registerOutline();
}

// The single way to replace state_ once the controller is built. An equal state sends no signal,
// so callers need not compare first. The image holds are renewed before the old state is
// overwritten, because the comparison needs both.
void FormBuilderController::setState(FormBuilderState next) {
    if (next == state_) return;
    // Other saves clean up unnamed template images: the ones of this working copy are spared.
    if (next.formNote != state_.formNote) collaborators_.templates.holdFormNoteImages(noteImageHolder_, next.formNote);
    if (next.page.header.customSettings != state_.page.header.customSettings)
        collaborators_.templates.holdCustomHeaderImages(noteImageHolder_, next.page.header.customSettings);
    state_ = std::move(next);
    Q_EMIT changed();
}

// For changes to the form's content. The comparison comes before the flag is set: otherwise
// setting a title to the text it already has would mark the form as unsaved. Before loading is
// done the flag is left alone.
void FormBuilderController::edit(FormBuilderState next) {
    if (next == state_) return;
    if (next.isLoaded) next.hasUnsavedChanges = true;
    setState(std::move(next));
}

void FormBuilderController::setFields(QList<FormField> fields) {
    FormBuilderState next = state_;
    next.fields = std::move(fields);
    edit(std::move(next));
    // Registers state_.fields after edit() has replaced it, so the outline gets the new list and
    // not the previous one.
    registerOutline();
}

// Returns -1 for an unknown id; callers test for that before they use the index.
qsizetype FormBuilderController::indexOf(const QString& fieldId) const {
    for (qsizetype i = 0; i < state_.fields.size(); ++i)
        if (state_.fields[i].id == fieldId) return i;
    return -1;
}

void FormBuilderController::setTitle(const QString& title) {
    FormBuilderState next = state_;
    next.title = title;
    edit(std::move(next));
}

void FormBuilderController::setCode(const QString& code) {
    FormBuilderState next = state_;
    next.code = code;
    edit(std::move(next));
}

void FormBuilderController::setDescription(const QString& description) {
    FormBuilderState next = state_;
    next.description = description;
    edit(std::move(next));
}

void FormBuilderController::setAuthorName(const QString& authorName) {
    FormBuilderState next = state_;
    next.authorName = authorName;
    edit(std::move(next));
}

void FormBuilderController::setColor(std::optional<std::uint32_t> color) {
    FormBuilderState next = state_;
    next.color = color;
    edit(std::move(next));
}

void FormBuilderController::togglePinned() {
    FormBuilderState next = state_;
    next.isPinned = !next.isPinned;
    edit(std::move(next));
}

void FormBuilderController::toggleHeader() {
    FormBuilderState next = state_;
    next.page.header.enabled = !next.page.header.enabled;
    edit(std::move(next));
}

void FormBuilderController::toggleFooter() {
    FormBuilderState next = state_;
    next.page.footer.enabled = !next.page.footer.enabled;
    edit(std::move(next));
}

void FormBuilderController::togglePageNumbers() {
    FormBuilderState next = state_;
    next.page.pageNumbersEnabled = !next.page.pageNumbersEnabled;
    edit(std::move(next));
}

void FormBuilderController::toggleShowFormTitleInPdf() {
    FormBuilderState next = state_;
    next.page.showFormTitleInPdf = !next.page.showFormTitleInPdf;
    edit(std::move(next));
}

void FormBuilderController::setOneLineExportHeight(double points) {
    FormBuilderState next = state_;
    // Sanitised before edit() compares, so a height that comes down to the current value does not
    // mark the form as unsaved.
    next.page.oneLineExportHeightPt = sanitizeTemplateOneLineExportHeightPt(points);
    edit(std::move(next));
}

// Preview, the open panels and the field being dragged belong to the view, not to the stored form.
// They use setState(), so changing them does not lead to a question about unsaved changes.
void FormBuilderController::togglePreviewMode() {
    FormBuilderState next = state_;
    next.isPreviewMode = !next.isPreviewMode;
    setState(std::move(next));
}

void FormBuilderController::toggleBasicInfoExpanded() {
    FormBuilderState next = state_;
    next.isBasicInfoExpanded = !next.isBasicInfoExpanded;
    setState(std::move(next));
}

void FormBuilderController::setFormInfoDrawerOpen(bool open) {
    FormBuilderState next = state_;
    next.isFormInfoDrawerOpen = open;
    setState(std::move(next));
}

// The position is worked out once from the anchor and used for both the new field and the
// insertion, so the two agree. The returned id lets the caller find the new card.
QString FormBuilderController::addField(FormFieldType type, const std::optional<QString>& anchorFieldId) {
    const qsizetype index = builder_fields::resolveInsertionIndex(state_.fields, anchorFieldId);
    const FormField field = builder_fields::createDefaultField(fieldIds_.next(), type, index);
    setFields(builder_fields::insertField(state_.fields, index, field));
    return field.id;
}

void FormBuilderController::duplicateField(const QString& fieldId) {
    const qsizetype index = indexOf(fieldId);
    if (index < 0) return;
    // A class selector is not copied, since a form may hold only one; the user gets a warning and
    // the fields stay as they are.
    if (state_.fields[index].type == FormFieldType::classSelector) {
        notifyWarning(singleClassSelectorMessage());
        return;
    }
    setFields(builder_fields::duplicateField(state_.fields, index, fieldIds_.next()));
}

void FormBuilderController::deleteField(const QString& fieldId, FormBuilderPrompts& prompts) {
    if (indexOf(fieldId) < 0) return;
    const QPointer<FormBuilderController> alive(this);
    if (!prompts.confirmDeleteField() || !alive) return;
    // The index is looked up again after the question, because the fields may have moved or gone
    // while it was open. An index from before could delete a different field.
    const qsizetype index = indexOf(fieldId);
    if (index >= 0) setFields(builder_fields::deleteField(state_.fields, index));
}

void FormBuilderController::reorderFields(qsizetype oldIndex, qsizetype newIndex) {
    const QList<FormField> moved = builder_fields::reorderFields(state_.fields, oldIndex, newIndex);
    // A move that ends in the same order is dropped here, as setFields() would otherwise register
    // the outline again for nothing.
    if (moved != state_.fields) setFields(moved);
}

// With the field at index 2, a step of -1 asks for position 1 and a step of 1 asks for 2 + 1 + 1 =
// 4.
void FormBuilderController::moveField(const QString& fieldId, int step) {
    const qsizetype index = indexOf(fieldId);
    if (index < 0) return;
    // A step down lands after the next field: counted before the moved one is taken out.
    reorderFields(index, step < 0 ? index + step : index + step + 1);
}

void FormBuilderController::setDraggingField(const std::optional<QString>& fieldId) {
    FormBuilderState next = state_;
    next.draggingFieldId = fieldId;
    setState(std::move(next));
}

// This and the edits below name the field by id, because its index changes with each insert, move
// or deletion. An id that is no longer in the form is ignored.
void FormBuilderController::editLabel(const QString& fieldId, const QString& label) {
    const qsizetype index = indexOf(fieldId);
    if (index >= 0) setFields(builder_fields::applyLabel(state_.fields, index, label));
}

void FormBuilderController::editDescription(const QString& fieldId, const std::optional<QString>& text) {
    const qsizetype index = indexOf(fieldId);
    if (index >= 0) setFields(builder_fields::applyDescription(state_.fields, index, text));
}

void FormBuilderController::editMoreInfo(const QString& fieldId, const std::optional<QString>& text) {
    const qsizetype index = indexOf(fieldId);
    if (index >= 0) setFields(builder_fields::applyMoreInfo(state_.fields, index, text));
}

void FormBuilderController::editDefaultValue(const QString& fieldId, const std::optional<Json>& value) {
    const qsizetype index = indexOf(fieldId);
    if (index >= 0) setFields(builder_fields::applyDefaultValue(state_.fields, index, value));
}

void FormBuilderController::editRequired(const QString& fieldId, bool required) {
    const qsizetype index = indexOf(fieldId);
    if (index >= 0) setFields(builder_fields::applyRequired(state_.fields, index, required));
}

// An options change may also touch the page setup. Both go into one state, so listeners see a
// single change and not the new fields with the old bands. As this bypasses setFields(), the
// outline has to be registered here.
void FormBuilderController::editOptions(const QString& fieldId, const Json& options) {
    const qsizetype index = indexOf(fieldId);
    if (index < 0) return;
    builder_fields::OptionsEdit changed = builder_fields::applyOptions(state_.fields, index, options);
    FormBuilderState next = state_;
    next.fields = std::move(changed.fields);
    if (changed.switchesOffHeaderAndFooter) {
        // Only the enabled switches are cleared; the custom settings of both bands stay in the
        // state.
        next.page.header.enabled = false;
        next.page.footer.enabled = false;
    }
    edit(std::move(next));
    registerOutline();
}

void FormBuilderController::registerOutline() {
    // While loading or after a failed load the field list is not the form's, so nothing is
    // registered.
    if (!state_.isLoaded || state_.loadError) return;
    collaborators_.outline.registerRoute(routePath_, state_.fields, FormSubpagePanelMode::builder);
}

// Handles at most one jump and one reorder that the outline has left for this route. `route` is a
// copy, so the reorder part can still be read after the jump has been cleared.
void FormBuilderController::takeOutlineCommands() {
    const std::optional<FormSubpagePanelState> route = collaborators_.outline.stateFor(routePath_);
    if (!route) return;
    if (route->jumpCommand && route->jumpCommand->sequence != lastHandledJumpSequence_) {
        const FormSubpageJumpCommand jump = *route->jumpCommand;
        // The sequence number is noted before anything is done with the command. Emitting and
        // clearing can cause further outline changes, and a later call that still finds this
        // command must not run it twice.
        lastHandledJumpSequence_ = jump.sequence;
        // A jump to a field that has since been deleted sends no signal, but the command is still
        // cleared below.
        if (jump.target.fieldId && indexOf(*jump.target.fieldId) >= 0) Q_EMIT jumpRequested(*jump.target.fieldId);
        collaborators_.outline.clearJumpCommand(routePath_, jump.sequence);
    }
    if (route->reorderCommand && route->reorderCommand->sequence != lastHandledReorderSequence_) {
        const FormSubpageReorderCommand reorder = *route->reorderCommand;
        lastHandledReorderSequence_ = reorder.sequence;
        // This goes the same way as a move made in the builder, so it marks the form as unsaved
        // and returns the new order to the outline.
        reorderFields(reorder.oldIndex, reorder.newIndex);
        collaborators_.outline.clearReorderCommand(routePath_, reorder.sequence);
    }
}

// Media progress is not part of the form, so it is set without marking unsaved changes.
void FormBuilderController::followMedia() {
    FormBuilderState next = state_;
    next.mediaProcessing = mediaProcessingBlocksAction(collaborators_.media.state(), mediaScope_);
    setState(std::move(next));
}

void FormBuilderController::notifyWarning(const QString& message) {
    AppNotificationService(collaborators_.notifications).showWarning(message);
}

void FormBuilderController::notifyError(const QString& message) {
    AppNotificationService(collaborators_.notifications).showError(message);
}

// Running media work is tested first and keeps the user here even if nothing is unsaved. After
// that an unchanged form leaves without a question, and a changed one leaves only if the user
// agrees to discard.
LeaveAnswer FormBuilderController::confirmLeave(FormBuilderPrompts& prompts) {
    if (state_.mediaProcessing) {
        AppNotificationService notices(collaborators_.notifications);
        showMediaProcessingBlockedWarning(notices);
        return LeaveAnswer::stay;
    }
    if (!state_.hasUnsavedChanges) return LeaveAnswer::leave;
    const QPointer<FormBuilderController> alive(this);
    // If the controller was destroyed while the question was open, the method returns at once
    // without using any member.
    if (!prompts.confirmDiscardChanges() || !alive) return LeaveAnswer::stay;
    // The hold must go before the clean-up, because images that are held are spared by it.
    collaborators_.templates.releaseFormNoteImages(noteImageHolder_);
    // Pictures of the Form Note and the custom header are stored as soon as they are picked.
    for (const auto& cleanup : {&FormTemplateService::cleanupOrphanedFormNoteAssets,
                                &FormTemplateService::cleanupOrphanedCustomHeaderAssets}) {
        const auto cleaned = (collaborators_.templates.*cleanup)();
        // A failed clean-up is only logged. It neither stops the second one nor keeps the user on
        // the page.
        if (!cleaned.isSuccess())
            log(QStringLiteral("FormBuilder discard clean-up failed (templateId=%1)").arg(templateId_.value_or("new")),
                kLogComponent, LogLevel::warning, toText(cleaned.error()));
    }
    FormBuilderState next = state_;
    // With the flag cleared, a second request to leave does not ask again about changes already
    // discarded.
    next.hasUnsavedChanges = false;
    setState(std::move(next));
    // The builder still shows the discarded form, whose pictures were just removed.
    return LeaveAnswer::discard;
}

void FormBuilderController::cancel(FormBuilderPrompts& prompts) {
    if (state_.isSaving) return;
    const QPointer<FormBuilderController> alive(this);
    // Both "leave" and "discard" go on to the list of forms; only "stay" keeps the page. The test
    // of `alive` comes after the question and guards the use of collaborators_.
    if (confirmLeave(prompts) != LeaveAnswer::stay && alive) collaborators_.navigate(QStringLiteral("/forms"));
}

// Wraps runSave() in the saving flag. The flag is set before anything else runs, so a press that
// arrives while a prompt is open is turned away by the first test. A form that is still loading or
// failed to load is not saved either, since its state would replace the stored one.
void FormBuilderController::save(FormBuilderPrompts& prompts) {
    if (state_.isSaving || !state_.isLoaded || state_.loadError) return;
    // A press queued behind the save that stored the form: that save is on its way to the form's page.
    if (storedAndLeaving_ && !state_.hasUnsavedChanges) return;
    FormBuilderState saving = state_;
    saving.isSaving = true;
    setState(std::move(saving));
    // Its destructor runs on every way out of this method, so runSave() can return early wherever
    // it needs to. The callback copies the state at that time and thereby keeps what runSave()
    // changed.
    const SavingEnd end{this, [this] {
                            FormBuilderState next = state_;
                            next.isSaving = false;
                            setState(std::move(next));
                        }};
    runSave(prompts);
}

void FormBuilderController::runSave(FormBuilderPrompts& prompts) {
    const QPointer<FormBuilderController> alive(this);
    // Text still waiting in the cards is brought into state_ first, because all the checks below
    // read from there.
    prompts.commitPendingFieldEdits();
    if (!alive) return;
    if (builder_save::nameProblem(state_.title) || builder_save::codeProblem(state_.code)) {
        prompts.showInputProblems();
        return;
    }
    if (state_.mediaProcessing) {
        AppNotificationService notices(collaborators_.notifications);
        showMediaProcessingBlockedWarning(notices);
        return;
    }
    if (state_.hasProcessingFormNoteImages()) return notifyWarning(FormBuilderTexts::noteImagesProcessing());
    if (state_.hasIncompleteFormNoteImages()) return notifyWarning(FormBuilderTexts::noteImageIncomplete());

    FormBuilderState ordered = state_;
    // The calls run from the inside out: field order, class selector, links of the class
    // dropdowns, then statistics fields. The result is set with setState(), so this tidying alone
    // does not mark the form as unsaved if the save stops later.
    ordered.fields = builder_fields::syncStatisticsFields(builder_fields::synchronizeClassesDropdownLinks(
        builder_fields::sanitizeClassSelectorFields(builder_fields::updateFieldOrders(state_.fields))));
    setState(std::move(ordered));
    const auto sanitized = sanitizeFormFields(state_.fields);
    if (!sanitized.isSuccess()) return notifyError(FormBuilderTexts::templateError(FormTemplateError::validationFailed));
    // Refers into `sanitized`, which lives until the end of the method. The checks and the write
    // below use this list, while state_ keeps the ordered one.
    const QList<FormField>& fields = sanitized.value();

    const StoredBandFlags header = storedFlagsOf(state_.page.header);
    const StoredBandFlags footer = storedFlagsOf(state_.page.footer);
    log(QStringLiteral("FormBuilder save requested (templateId=%1, editing=%2, header=%3, footer=%4)")
            .arg(templateId_.value_or(QStringLiteral("null")), loggedFlag(isEditing()),
                 bandText(header.enabled, header.customEnabled, header.imagePickEnabled),
                 bandText(footer.enabled, footer.customEnabled, footer.imagePickEnabled)),
        kLogComponent);

    // A template made only for checking; validation and the dependency check see the form as it
    // would be after the save, before anything is written.
    const FormTemplate preview =
        builder_save::validationTemplate(state_, fields, templateId_, collaborators_.clock.now());
    QStringList problems = validateFormTemplate(preview);
    const AsyncValue<std::vector<FormTemplate>>& stored = collaborators_.storedTemplates.value();
    // If the stored templates have not been loaded, a null pointer is passed and not an empty
    // list, so the check can tell "unknown" from "none".
    problems += builder_save::recordsCompilerSourceProblems(
        fields, stored.hasData() ? &stored.data() : nullptr, collaborators_.compilers);
    // At most three problems are shown, one per line: of five found, the first three appear. Any
    // problem stops the save.
    if (!problems.isEmpty()) return notifyError(problems.mid(0, 3).join(QLatin1Char('\n')));

    // Only a form that is already stored can be used as a source by others, so a new one skips
    // this check.
    if (templateId_) {
        const auto broken = collaborators_.dependencies.getBrokenRecordsCompilerSourceUsageForUpdate(preview, *templateId_);
        if (!broken.isSuccess()) {
            // Without knowing which forms depend on this one, a save could break them unseen.
            log(QStringLiteral("FormBuilder dependency check failed (templateId=%1)").arg(*templateId_), kLogComponent,
                LogLevel::warning, toText(broken.error()));
            return notifyError(FormBuilderTexts::templateError(FormTemplateError::storageError));
        }
        // Lists the forms that the change would break and stops, leaving the working copy and its
        // unsaved flag as they are.
        if (!broken.value().empty()) {
            prompts.showSaveBlocked(broken.value());
            return;
        }
    }

    const auto written = templateId_
                             ? collaborators_.templates.updateFormTemplate(
                                   builder_save::updateInputOf(state_, fields, *templateId_))
                             : collaborators_.templates.createFormTemplate(builder_save::createInputOf(state_, fields));
    if (!written.isSuccess()) {
        // The link limit has a prompt of its own; other errors become a notification. In both
        // cases the form stays open and unsaved, and its images stay held.
        if (written.error() == FormTemplateError::connectionLinkLimitReached) return prompts.showLinkLimit();
        return notifyError(FormBuilderTexts::templateError(written.error()));
    }
    const FormTemplate& saved = written.value();
    log(QStringLiteral("FormBuilder save success (templateId=%1, version=%2, %3)")
            .arg(saved.id, QString::number(saved.version), storedBandsText(saved)),
        kLogComponent);
    // Released only after the write succeeded. Doing it earlier would let another save clean up
    // images that a failed save still needs.
    collaborators_.templates.releaseFormNoteImages(noteImageHolder_);
    // From now on this is the stored form: a later save updates it rather than making another.
    templateId_ = saved.id;
    // Together with the cleared unsaved flag this makes save() ignore a press that was already
    // queued. A new edit sets the flag again, and the form can then be saved once more.
    storedAndLeaving_ = true;
    FormBuilderState next = state_;
    next.hasUnsavedChanges = false;
    next.isFormInfoDrawerOpen = false;
    setState(std::move(next));
    AppNotificationService(collaborators_.notifications).showSuccess(FormBuilderTexts::formSaved());
    if (collaborators_.templateSaved) collaborators_.templateSaved(saved.id);
    // Navigation comes last because it can end the controller. The callback before it may have
    // done so already, hence the test; `saved` belongs to this method and is still valid.
    if (alive) collaborators_.navigate(QStringLiteral("/forms/templates/") + saved.id);
}

}  // namespace sk
