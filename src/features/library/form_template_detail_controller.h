#pragma once

#include "core/time/clock.h"
#include "core/time/timestamp.h"
#include "domain/entities/form_template.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace sk {

class AppNotificationService;
class AttachmentProcessingTracker;
class FormSubpagePanelRegistryNotifier;
class InlineFillController;
class InlineFillPdfPreviewController;
class PendingFieldAttachmentsController;
class UsageStatsService;

// What the template page decides through; everything outlives the controller.
struct FormTemplateDetailCollaborators {
    InlineFillController& fill;
    InlineFillPdfPreviewController& preview;
    const AttachmentProcessingTracker& processing;
    FormSubpagePanelRegistryNotifier& outline;
    PendingFieldAttachmentsController& pendingAttachments;
    AppNotificationService& notifications;
    UsageStatsService& usage;
    const Clock& clock;
    std::function<void(const QString& route)> navigate;
    // Whether the save celebration may play (animations on, no accessible navigation).
    std::function<bool()> animationsEnabled = [] { return true; };
};

// The questions only the page can ask.
class FormTemplateDetailQuestions {
public:
    virtual ~FormTemplateDetailQuestions() = default;
    // "Discard this record?": true only for "Discard Changes".
    virtual bool confirmDiscardDraft() = 0;
    // "Some optional fields are still empty. Continue anyway?": true only for "Confirm".
    virtual bool confirmSaveWithEmptyOptionalFields() = 0;
};

// What the page shows, worked out from the fill session, the image and file work of its draft and
// the PDF preview.
struct FormTemplateDetailActions {
    bool mediaBusy = false;
    bool previewOpen = false;
    bool previewGenerating = false;
    bool actionsAvailable = false;  // not media busy, not saving, no preview being made
    bool saveBlocked = false;       // saving, media busy, or a preview generating or open
    bool readyForSave = false;      // changes, and the save not blocked
    bool mayLeave = false;          // no changes and no media work
    bool hideNotRequired = false;   // the fill shows only the required fields
    // The action row: compact (Save Record alone) while the preview is open.
    bool compact = false;
    bool cancelDisabled = false;
    bool exportDisabled = false;
    bool saveDisabled = false;

    bool operator==(const FormTemplateDetailActions&) const = default;
};

// The decisions of the template page, where a teacher fills one form and keeps it as a saved
// record: which actions are open, every way out (kept as the draft, or discarded after asking),
// the checks before a save, the save's outcome and where it leads, the once-per-fill usage event
// and the rule of the save celebration. The fill session itself is InlineFillController's.
//
// Every refusal is a notification: image or file work of the draft still running ("Please wait
// until image and file processing finishes."), the PDF preview open or generating ("Close the PDF
// preview before saving this record."), a fill that is not ready (its blocking message or the
// general one), the session's own save error. Main thread only; a controller destroyed while it
// waits does nothing more.
class FormTemplateDetailController final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kCelebrationSpacingMicros = 8'000'000;

    FormTemplateDetailController(FormTemplateDetailCollaborators collaborators, FormTemplate formTemplate,
                                 QObject* parent = nullptr);
    ~FormTemplateDetailController() override;

    void setQuestions(FormTemplateDetailQuestions* questions) { questions_ = questions; }
    // The template as the stream delivers it now.
    void setTemplate(FormTemplate formTemplate);
    const FormTemplate& formTemplate() const { return template_; }
    // "/forms/templates/<id>": the page's key in the app bar and the outline registries.
    QString routePath() const;

    const FormTemplateDetailActions& actions() const { return actions_; }
    const std::function<void(const QString& route)>& navigate() const { return services_.navigate; }

    // Export: the outline's preview entry, which opens the fill's in-page preview.
    void openPreview();
    // Save Record from the action row: closes an open preview first.
    QCoro::Task<> requestSave();
    // The checks (and the question about empty optional fields), then the save.
    QCoro::Task<> confirmSave();
    // Cancel: after "Discard this record?", the draft deleted and back to "/forms".
    QCoro::Task<> cancelFill();
    // Leaves for `route` keeping what was typed as the draft; false (with the media warning) while
    // image or file work of the draft runs.
    bool flushAndNavigate(const QString& route);
    // Before the page goes (a back, another section, the window closing): false with the media
    // warning while image or file work of the draft runs; else the preview closed, what was typed
    // written to the draft now, and true.
    bool prepareToLeave();
    void toggleHideNotRequired();

signals:
    // actions() changed.
    void changed();
    // A celebration may start now (the spacing and animation rules passed).
    void celebrate();

private:
    void refresh();
    bool warnIfMediaBusy();
    bool warnIfPreviewBlocks();
    QCoro::Task<> save();
    bool shouldCelebrate();
    QString draftRecordId() const;

    FormTemplateDetailCollaborators services_;
    FormTemplate template_;
    FormTemplateDetailQuestions* questions_ = nullptr;
    FormTemplateDetailActions actions_;
    bool hasRecordedFormFill_ = false;
    std::optional<Timestamp> lastCelebrationAt_;
};

}  // namespace sk
