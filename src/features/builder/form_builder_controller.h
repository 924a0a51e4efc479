#pragma once

#include "application/templates/form_template_dependency_usage.h"
#include "domain/entities/form_template.h"
#include "features/builder/builder_field_ids.h"
#include "features/builder/form_builder_state.h"
#include "features/builder/page_artwork.h"
#include "state/providers/kit/async_state.h"
#include "ui/router/page_leave_guard.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

class AppNotificationHostController;
class AttachmentProcessingService;
class AttachmentProcessingTracker;
class ClassSelectorRecordsCompilerService;
class CustomHeaderAssetService;
class Clock;
class FormNoteAssetService;
class FormSubpagePanelRegistryNotifier;
class FormTemplateDependencyService;
class FormTemplateService;
class PlannedCall;
class PostFrameScheduler;
class TimerSource;
class UuidSource;

// What the form builder works with; all outlive the controller.
struct FormBuilderCollaborators {
    FormTemplateService& templates;
    FormTemplateDependencyService& dependencies;
    const ClassSelectorRecordsCompilerService& compilers;
    // The templates on this device, for the check of records compiler sources.
    AsyncState<std::vector<FormTemplate>>& storedTemplates;
    AttachmentProcessingTracker& media;
    FormSubpagePanelRegistryNotifier& outline;
    AppNotificationHostController& notifications;
    TimerSource& timers;  // the edit splash's minimum
    const Clock& clock;   // field ids and the times of the checked template
    PostFrameScheduler& frames;
    // Goes to a location in place of the current one.
    std::function<void(const QString& location)> navigate;
    // A save stored the template: what reads it once must read it again.
    std::function<void(const QString& templateId)> templateSaved;
    // The Form Note's pictures: prepared, then stored at once; and the ids of new blocks.
    const AttachmentProcessingService& imagePreparation;
    const FormNoteAssetService& noteImages;
    // The custom header's block pictures, stored at once as well.
    const CustomHeaderAssetService& headerImages;
    UuidSource& ids;
};

// The picture file the teacher picks for a Form Note image block, or none when cancelled.
using PickFormNoteImageFile = std::function<std::optional<QString>()>;

// What a header or footer artwork pick asks of the screen: the picture file (its path, or none
// when cancelled), then its crop (the cropped PNG, or none when cancelled). Each returns once the
// teacher has answered.
struct ArtworkPickPrompts {
    std::function<std::optional<QString>()> pickFile;
    std::function<std::optional<QByteArray>(const QByteArray& picture)> crop;
};

// A picked picture after its crop, with the name of the file it came from.
struct CroppedPicture {
    QString fileName;
    QByteArray bytes;
};

// What the controller asks of the screen during a save, a delete or before the builder is left:
// the questions the teacher answers and the views only the screen has. Each call returns once it
// is done (the dialogs are modal).
class FormBuilderPrompts {
public:
    virtual ~FormBuilderPrompts() = default;
    // Every field card hands over what is still being typed (the edits reach the controller
    // before this returns).
    virtual void commitPendingFieldEdits() = 0;
    // The basic info inputs show why the name or the code cannot be saved.
    virtual void showInputProblems() = 0;
    // "Unsaved Changes": true for "Discard Changes".
    virtual bool confirmDiscardChanges() = 0;
    // "Delete Field": true for "Delete".
    virtual bool confirmDeleteField() = 0;
    // The forms whose Records Compiler the save would break; the save has stopped.
    virtual void showSaveBlocked(const std::vector<FormTemplateDependencyUsage>& usages) = 0;
    // Every Link ID is taken.
    virtual void showLinkLimit() = 0;
};

// The decisions of the form builder ("/forms/new" and "/forms/templates/<id>/edit"): the working
// copy of one template in a value State until Save stores it, its loading with the edit splash of
// at least 2200 ms, the unsaved-changes flag (set by the first edit after loading; never by the
// screen's own switches), the field operations of builder_fields, the outline registration and the
// outline's commands (each taken up once by its sequence number), leaving, and the save.
//
// Save runs one at a time: from its first step to its end `isSaving` holds, Save is disabled and
// Cancel does nothing. It commits the cards' typing, then refuses, with nothing written, for a bad
// name or code, media work of the builder's scope, Form Note images not ready, the template's own
// checks and records compiler sources missing on this device (the first three problems shown),
// and, for a stored form, dependent forms the change would break or a failed lookup of them.
// Only then does it create or update the template, tell the teacher, and open
// "/forms/templates/<id>". A new form is the stored one after its first save; a press queued
// behind a save that stored the form stores nothing and goes nowhere until the next edit. Logs
// under "FormBuilderScreen". Main thread only.
class FormBuilderController final : public QObject {
    Q_OBJECT
public:
    static inline const QString kLogComponent = QStringLiteral("FormBuilderScreen");
    static constexpr int kEditSplashMinimumMs = 2200;

    // `templateId` none: a new form.
    FormBuilderController(FormBuilderCollaborators collaborators, std::optional<QString> templateId,
                          QObject* parent = nullptr);
    ~FormBuilderController() override;

    const FormBuilderState& state() const { return state_; }
    const std::optional<QString>& templateId() const { return templateId_; }
    bool isEditing() const { return templateId_.has_value(); }
    // "/forms/new" or "/forms/templates/<id>/edit": the key of the app bar buttons and the outline.
    const QString& routePath() const { return routePath_; }
    // The edit splash shows: a stored form not loaded yet, or its 2200 ms not passed.
    bool showsSplash() const;
    bool cancelEnabled() const { return !state_.isSaving; }

    // A new form is ready at once; a stored one starts its splash and loads after the frame.
    void start();
    // The load error page's "Try Again".
    void retryLoad();

    // The basic info card and the layout options; each but the view switches is an unsaved change.
    void setTitle(const QString& title);
    void setCode(const QString& code);
    void setDescription(const QString& description);
    void setAuthorName(const QString& authorName);
    void setColor(std::optional<std::uint32_t> color);
    void togglePinned();
    void toggleHeader();
    void toggleFooter();
    void togglePageNumbers();
    void toggleShowFormTitleInPdf();
    void setOneLineExportHeight(double points);
    void togglePreviewMode();
    void toggleBasicInfoExpanded();
    void setFormInfoDrawerOpen(bool open);
    // The "Form Style" dialog's choice; an end colour counts only with a start colour.
    void setBackgroundStyle(std::optional<std::uint32_t> startColor, std::optional<std::uint32_t> endColor);

    // The Form Note editor's operations. Each finds its block by id in the current note (a block
    // gone meanwhile changes nothing) and is an unsaved change only when the note changed. New
    // blocks get UUID v4 ids and go to the end.
    void addFormNoteTextBlock();
    void addFormNoteImageBlock();
    void addFormNoteDividerBlock();
    void addFormNoteSpacerBlock();
    void moveFormNoteBlockUp(const QString& blockId);
    void moveFormNoteBlockDown(const QString& blockId);
    // `newIndex` counts the places before the block is taken out.
    void reorderFormNoteBlocks(qsizetype oldIndex, qsizetype newIndex);
    void duplicateFormNoteBlock(const QString& blockId);
    void deleteFormNoteBlock(const QString& blockId);
    // The editor's edits of a block's texts or height: the block of its id becomes it.
    void replaceFormNoteBlock(const FormNoteBlock& block);
    // Picks a picture for the image block and stores it at once: the block shows processing while
    // the picture is prepared (in a background worker), then ready with the stored image. The work
    // is tracked as "form-note-image:" + block id in the builder's scope, so Save and leaving
    // wait for it. One selection at a time: a request while one runs (the picker open included)
    // is ignored. A cancelled pick changes nothing; a failure puts the block back as it was and
    // tells the teacher; a block deleted or replaced meanwhile wins and the picture is dropped.
    QCoro::Task<> selectFormNoteImage(FormNoteImageBlock block, PickFormNoteImageFile pick);
    const FormNoteAssetService& noteImages() const { return collaborators_.noteImages; }
    const CustomHeaderAssetService& headerImages() const { return collaborators_.headerImages; }
    // The records compiler's rules, by which the cards preview a compiling class selector.
    const ClassSelectorRecordsCompilerService& compilers() const { return collaborators_.compilers; }

    // The header and footer artwork cards; each change is an unsaved change. The padding and
    // the divider length are rounded to whole steps within 5..50 px and 35..100 %.
    void toggleArtworkCustom(PageBand band);
    void toggleArtworkImagePick(PageBand band);
    void toggleArtworkFirstPageOnly(PageBand band);
    void toggleArtworkDivider(PageBand band);
    void toggleArtworkPadding(PageBand band);
    void setArtworkPaddingPx(PageBand band, double px);
    void setArtworkDividerLengthPercent(PageBand band, double percent);
    void setArtworkDividerColor(PageBand band, std::optional<std::uint32_t> color);
    void removeArtworkImage(PageBand band);
    // The custom header editor's settings, sanitised; an unsaved change when they differ.
    void setCustomHeaderSettings(const CustomHeaderSettings& settings);
    // Picks, crops (square) and stores the picture of the side image block at `position`, then
    // names it as the block's "asset". Tracked as "custom-header:" + block id in the builder's
    // scope, so Save and leaving wait for it; one pick per block at a time. A cancelled pick or
    // crop changes nothing; a store error tells its message ("Image file is too large (max 2
    // MB)", "Storage error. Please try again.", else "Failed to pick image. Please try again.")
    // and changes nothing. A block whose type or id changed meanwhile is left as it is.
    QCoro::Task<> pickCustomHeaderImage(HeaderContentBlockPosition position, ArtworkPickPrompts prompts);
    // The custom footer editor's settings, sanitised; an unsaved change when they differ.
    void setCustomFooterSettings(const CustomFooterSettings& settings);
    // Picks, crops (square) and prepares the default picture of the footer image slot of the
    // field id, then keeps it inside the slot's options as its one "defaultImages" entry (the
    // bytes as base64, with the thumbnail), replacing an earlier one. Tracked as "custom-footer:"
    // + field id in the builder's scope, so Save and leaving wait for it; one pick per slot at a
    // time. A cancelled pick or crop changes nothing; a failed preparation tells "Failed to pick
    // image. Please try again." and keeps the earlier picture. A slot no longer an image is left.
    QCoro::Task<> pickCustomFooterImage(QString fieldId, ArtworkPickPrompts prompts);
    bool isPickingArtwork(PageBand band) const;
    // Picks, crops and keeps the band's picture: the file, its bytes (read in a background
    // worker), the crop, then the cropped PNG as the band's picture, unless it is longer than
    // 2,097,152 bytes ("Image file is too large (max 2 MB)", nothing kept). The work is tracked
    // as "builder-header-image" or "builder-footer-image" in the builder's scope, so Save and
    // leaving wait for it; one pick per band at a time (a second request is ignored). A
    // cancelled pick or crop changes nothing; an unreadable file or any other failure tells
    // "Failed to pick image. Please try again." and keeps the picture there was.
    QCoro::Task<> pickArtworkImage(PageBand band, ArtworkPickPrompts prompts);

    // Adds a field of the type right after the anchor (the field nearest the middle of the
    // editor), at the end without one; answers its id.
    QString addField(FormFieldType type, const std::optional<QString>& anchorFieldId);
    void duplicateField(const QString& fieldId);
    // Asks first.
    void deleteField(const QString& fieldId, FormBuilderPrompts& prompts);
    // Indexes as a reorderable list counts them (before the moved field is taken out).
    void reorderFields(qsizetype oldIndex, qsizetype newIndex);
    // One place up (-1) or down (+1); nothing past either end.
    void moveField(const QString& fieldId, int step);
    void setDraggingField(const std::optional<QString>& fieldId);

    // What the field cards report.
    void editLabel(const QString& fieldId, const QString& label);
    void editDescription(const QString& fieldId, const std::optional<QString>& text);
    void editMoreInfo(const QString& fieldId, const std::optional<QString>& text);
    void editDefaultValue(const QString& fieldId, const std::optional<Json>& value);
    void editRequired(const QString& fieldId, bool required);
    void editOptions(const QString& fieldId, const Json& options);

    // Whether the builder may be left now: not while media work of its scope runs (the teacher
    // is told); with unsaved changes only when they are discarded, which also removes the stored
    // images no saved template uses (then `discard`: the builder must not be shown again).
    LeaveAnswer confirmLeave(FormBuilderPrompts& prompts);
    // The app bar's Cancel: leaves for "/forms" once confirmLeave agrees; nothing while saving.
    void cancel(FormBuilderPrompts& prompts);
    void save(FormBuilderPrompts& prompts);

signals:
    void changed();
    // The outline asked to bring a field into view.
    void jumpRequested(const QString& fieldId);

private:
    void setState(FormBuilderState next);
    // Takes the change and, once loaded, marks the form changed.
    void edit(FormBuilderState next);
    // A new field list (after an operation), marked changed, with the outline re-registered.
    void setFields(QList<FormField> fields);
    qsizetype indexOf(const QString& fieldId) const;
    void scheduleEditSplashMinimum();
    void loadExistingTemplate();
    void registerOutline();
    void takeOutlineCommands();
    void followMedia();
    // The save after its first step; false when it stopped.
    void runSave(FormBuilderPrompts& prompts);
    void notifyWarning(const QString& message);
    void notifyError(const QString& message);
    void updateFormNote(FormNote note);
    void setSelectingFormNoteImage(bool selecting);
    // The selection after its guard, with the picture work tracked.
    QCoro::Task<> storePickedFormNoteImage(FormNoteImageBlock earlier, PickFormNoteImageFile pick);
    // The block of the id back as `earlier`, when it is still being processed.
    void restoreFormNoteImage(const FormNoteImageBlock& earlier);
    // The band changed by `change`, as an unsaved change.
    template <class Change>
    void editBand(PageBand band, Change change);
    void setPickingArtwork(PageBand band, bool picking);
    // The pick after its guard, with the work tracked.
    QCoro::Task<> storePickedArtwork(PageBand band, ArtworkPickPrompts prompts);
    // The picked file read in a background worker, then cropped; none when cancelled or when the
    // file cannot be read (the teacher is told) or the controller went away.
    QCoro::Task<std::optional<CroppedPicture>> pickCroppedPicture(ArtworkPickPrompts prompts);
    // A picture pick as one tracked task under `label`: `setPicking` marks it on, then off once it
    // ends; a failure inside is logged as "<what> pick failed" and told to the teacher.
    QCoro::Task<> runTrackedPick(QString label, QString what, std::function<void(bool)> setPicking,
                                 std::function<QCoro::Task<>()> work);
    void setPickingHeaderBlock(const QString& blockId, bool picking);
    QCoro::Task<> storePickedHeaderImage(HeaderContentBlock block, ArtworkPickPrompts prompts);
    void setPickingFooterSlot(const QString& fieldId, bool picking);
    QCoro::Task<> storePickedFooterImage(QString fieldId, ArtworkPickPrompts prompts);

    FormBuilderCollaborators collaborators_;
    std::optional<QString> templateId_;
    QString routePath_;
    QString mediaScope_;
    // The key under which the template service spares the working copy's Form Note images.
    QString noteImageHolder_;
    BuilderFieldIds fieldIds_;
    FormBuilderState state_;
    std::unique_ptr<PlannedCall> splashTimer_;
    int lastHandledJumpSequence_ = 0;
    int lastHandledReorderSequence_ = 0;
    // A save stored the form and went to its page; until the next edit, Save stores nothing more.
    bool storedAndLeaving_ = false;
};

}  // namespace sk
