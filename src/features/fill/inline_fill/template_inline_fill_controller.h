#pragma once

#include "application/records/saved_record_reuse_payload.h"
#include "core/time/timer_source.h"
#include "domain/entities/form_template.h"
#include "domain/schema/form_flow_pages.h"
#include "state/forms/form_subpage_panel_state.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/providers/kit/value_notifier.h"

#include <QList>
#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace sk {

class AppNotificationService;
class AttachmentProcessingTracker;
class FormSubpagePanelRegistryNotifier;
class InlineFillController;
class InlineFillPdfPreviewController;

// What the fill view works through; everything outlives the controller.
struct TemplateInlineFillCollaborators {
    InlineFillController& fill;
    InlineFillPdfPreviewController& preview;
    FormSubpagePanelRegistryNotifier& outline;
    ValueNotifier<std::optional<SavedRecordReusePayload>>& reuseIntent;
    const AttachmentProcessingTracker& processing;
    AppNotificationService& notifications;
    TimerSource& timers;
    PostFrameScheduler& frames;
};

// What the host decides about the fill view, handed again whenever the host changes one of them.
struct TemplateInlineFillOptions {
    FormTemplate formTemplate;
    // A new value returns the view to its first page, with jumps and intents taken afresh.
    int resetToken = 0;
    // The view's key in the outline registry; none: "/forms/templates/<template id>".
    std::optional<QString> routePath;
    // Passed to the session with the template: reset even the same version, restore the draft.
    bool forceTemplateReset = false;
    bool loadDraft = true;
    // Whether the outline's preview entry may be chosen; the template page works it out, other
    // hosts leave it false. The view registers the route once with it.
    bool isPreviewAvailable = false;
};

// What only the screen can do for its controller.
class TemplateInlineFillScreen {
public:
    virtual ~TemplateInlineFillScreen() = default;
    // "Some optional fields are still empty. Continue anyway?": true only for Confirm.
    virtual bool confirmEmptyOptionalFields() = 0;
    // Brings the target's page heading, section heading or field into sight; false when the page
    // on screen has no view for it.
    virtual bool reveal(const FormSubpageJumpTarget& target) = 0;
    virtual void scrollToTop(int durationMs) = 0;
};

// The screen state of the paged fill of one form template over the program's one fill session:
// the title splash (at least 2500 ms, and until the session is hydrated), the page on screen, the
// outline of the form in the registry kept in step with that page, the outline's jump commands,
// the saved-record intents of its template, and the in-page PDF preview. The session's values and
// the preview's state stay in their own holders; this holds only what the screen adds.
//
// The template goes to the session in a queued call after construction (and after a host hands a
// template of another id or version), never inside it; a controller destroyed before then sets
// nothing. Registry calls, jumps and intents run after the frame, each once: a jump by its
// sequence number, an intent by its request id. Main thread only.
class TemplateInlineFillController final : public QObject {
    Q_OBJECT
public:
    enum class Content { splash, form, preview };

    static constexpr std::chrono::milliseconds kSplashMinimum{2500};
    static constexpr int kPageScrollMs = 180;
    static constexpr int kJumpScrollMs = 220;

    TemplateInlineFillController(TemplateInlineFillCollaborators collaborators, TemplateInlineFillOptions options,
                                 QObject* parent = nullptr);
    // Leaves nothing unwritten: pending edits go to the draft. The outline forgets the route.
    ~TemplateInlineFillController() override;

    void setScreen(TemplateInlineFillScreen* screen) { screen_ = screen; }
    // The host's new options: a template of another id or version restarts the splash and hands
    // the session the template again; that or a new reset token resets the screen state.
    void setOptions(TemplateInlineFillOptions options);
    const TemplateInlineFillOptions& options() const { return options_; }

    Content content() const;
    bool showsSplash() const;
    // The host's template title trimmed, or "Loading...".
    QString splashTitle() const;
    QString routePath() const;
    // The session's template, its fields shown (hideNotRequired applied), and their pages.
    const FormTemplate& formTemplate() const;
    const QList<FormField>& visibleFields() const { return visibleFields_; }
    const QList<FormFlowPage>& pages() const { return pages_; }
    int pageIndex() const { return pageIndex_; }
    const FormFlowPage& page() const { return pages_.at(pageIndex_); }
    bool isFirstPage() const { return pageIndex_ == 0; }
    bool isLastPage() const { return pageIndex_ + 1 == pages_.size(); }
    // "draft:" + the template id: the record id the fill's attachments belong to.
    QString attachmentRecordId() const;

    // Back, Next, and any page: the preview closes, the outline follows, the form scrolls up.
    void goToPage(int index);
    void back() { goToPage(pageIndex_ - 1); }
    void next() { goToPage(pageIndex_ + 1); }
    // The checks, the question about empty optional fields, then the preview; refused with a
    // warning while images or files of the fill are still being prepared or the fill is not ready.
    QCoro::Task<> openPreview();
    // "Back to Form".
    void closePreview();

signals:
    // What content() shows, the pages or the page on screen changed.
    void changed();
    // The template or visible fields changed: pages and their sections are different.
    void formChanged();

private:
    // What the screen follows of the session; edits of values are not part of it.
    struct SessionView {
        FormTemplate formTemplate;
        bool hideNotRequired = false;
        bool hasDraftLoaded = false;
        bool hasAttachmentDraftInitialized = false;
        bool operator==(const SessionView&) const = default;
    };

    SessionView sessionView() const;
    void onSessionChanged();
    void recompute();
    void scheduleSplashMinimum();
    void scheduleTemplateSync();
    void resetScreenState();
    void scheduleOutlineSync();
    void syncOutlineSelection();
    void takeJumpCommand();
    void handleJump(FormSubpageJumpCommand command);
    void takeReuseIntent();

    TemplateInlineFillCollaborators services_;
    TemplateInlineFillOptions options_;
    TemplateInlineFillScreen* screen_ = nullptr;
    std::unique_ptr<PlannedCall> splashTimer_;
    bool splashMinimumElapsed_ = false;
    SessionView session_;
    QList<FormField> visibleFields_;
    QList<FormFlowPage> pages_;
    int pageIndex_ = 0;
    int lastHandledJumpSequence_ = 0;
    std::optional<QString> lastAppliedReuseRequestId_;
    bool outlineSyncScheduled_ = false;
    bool registered_ = false;
};

}  // namespace sk
