/*
 * Draws the paged fill of a form as one of three views inside a content switch: the title splash,
 * the PDF preview or the form page. The controller decides which one; its changed signal runs
 * showState, which brings the widgets into line, and formChanged marks the page for rebuilding
 * first. In the other direction the controller calls back through the screen interface to ask a
 * question, reveal a target or scroll. The host's buttons move between the last form page and the
 * preview, so showState also has to notice where they are.
 */
#include "features/fill/inline_fill/template_inline_fill.h"

#include "features/fill/inline_fill/inline_fill_content_switch.h"
#include "features/fill/inline_fill/inline_fill_page_view.h"
#include "features/fill/inline_fill/inline_fill_preview_pane.h"
#include "features/fill/inline_fill/inline_fill_texts.h"
#include "state/fill/inline_fill_controller.h"
#include "state/fill/inline_fill_pdf_preview.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/loading/form_title_splash.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace sk {

// The initializers read seams_ and host_ rather than the parameters, which have been moved from by
// then. This relies on both members being declared ahead of controller_ and bottomActions_.
TemplateInlineFill::TemplateInlineFill(TemplateInlineFillOptions options, TemplateInlineFillSeams seams,
                                       TemplateInlineFillHostParts host, QWidget* parent)
    : QWidget(parent), seams_(std::move(seams)), host_(std::move(host)),
      controller_(std::make_unique<TemplateInlineFillController>(seams_.services, std::move(options))),
      switch_(new InlineFillContentSwitch(seams_.animation, this)), bottomActions_(host_.bottomActions),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), this)) {
    setObjectName(QStringLiteral("TemplateInlineFill"));
    page_ = new InlineFillPageView({*controller_, seams_.commonFieldView,
                                    [this](const FormField& field, const Json& value) { writeCommonValue(field, value); },
                                    seams_.environment, seams_.headerImages, composedBlocks(), seams_.animation},
                                   switch_);
    preview_ = new InlineFillPreviewPane(switch_);
    page_->hide();
    preview_->hide();
    // The page owns the buttons from the start; they stay hidden until a page or the preview is
    // handed them.
    if (bottomActions_) {
        bottomActions_->setParent(page_);
        bottomActions_->hide();
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(switch_);

    escape_->setContext(Qt::WidgetWithChildrenShortcut);
    // An open preview takes Escape for itself and the host is not told; during the splash and the
    // form the key goes to the host.
    connect(escape_, &QShortcut::activated, this, [this] {
        if (controller_->content() == TemplateInlineFillController::Content::preview)
            controller_->closePreview();
        else if (host_.onEscape)
            host_.onEscape();
    });
    connect(preview_, &InlineFillPreviewPane::closeRequested, controller_.get(), &TemplateInlineFillController::closePreview);
    connect(preview_, &InlineFillPreviewPane::retryRequested, this, [this] { controller_->openPreview(); });
    connect(controller_.get(), &TemplateInlineFillController::formChanged, this, [this] { pageDirty_ = true; });
    connect(controller_.get(), &TemplateInlineFillController::changed, this, &TemplateInlineFill::showState);
    controller_->setScreen(this);
    showState();
}

TemplateInlineFill::~TemplateInlineFill() {
    // controller_ is destroyed after this body has run, and its destructor still flushes the
    // session, so its pointer to this view is cleared beforehand.
    controller_->setScreen(nullptr);
    // The controller writes pending edits as it goes; the views it would update go first.
    disconnect(controller_.get(), nullptr, this, nullptr);
}

QWidget* TemplateInlineFill::currentView() const { return switch_->currentView(); }

void TemplateInlineFill::setBottomRoom(int room) { page_->setBottomRoom(room); }

// Runs while page_ is still being constructed, so it may use nothing but seams_ and host_. The
// wrappers capture the builders by value and the session by reference, not this view.
SharedFormFieldHostViews TemplateInlineFill::composedBlocks() {
    SharedFormFieldHostViews views = seams_.blocks;
    InlineFillController& fill = seams_.services.fill;
    const auto replaced = [&fill](InlineFillBlockBuilder replacement,
                                  std::function<QWidget*(const FormField&, int)> standard) {
        if (!replacement) return standard;
        return std::function<QWidget*(const FormField&, int)>(
            [&fill, replacement, standard](const FormField& field, int ordinal) -> QWidget* {
                // The state is read at each call, so a rebuilt block sees current values. A null
                // from the host's builder falls back to the standard one, and without that there
                // is no block.
                if (QWidget* made = replacement(field, ordinal, fill.state(), fill)) return made;
                return standard ? standard(field, ordinal) : nullptr;
            });
    };
    // The old builder is copied into the wrapper before the assignment replaces it, so the wrapper
    // calls the standard builder and not itself.
    views.classSelectorBuilder = replaced(host_.classSelectorBlockBuilder, views.classSelectorBuilder);
    views.statisticsBuilder = replaced(host_.statisticsBlockBuilder, views.statisticsBuilder);
    return views;
}

void TemplateInlineFill::showState() {
    using Content = TemplateInlineFillController::Content;
    const Content content = controller_->content();
    reportSplash(content == Content::splash);
    if (content == Content::splash) {
        // A host may hand over another template while the splash shows; the splash with the old
        // title is then replaced.
        if (splash_ && splash_->title() != controller_->splashTitle()) {
            splash_->deleteLater();
            splash_ = nullptr;
        }
        if (!splash_) {
            // A splash is picked once per widget, so repeated changes during loading do not
            // advance the sequence.
            splash_ = new FormTitleSplash(controller_->splashTitle(), installedColorScheme().surface,
                                          FormTitleSplash::nextPick(seams_.splashes), switch_, seams_.animation);
            pageDirty_ = true;
        }
        switch_->showView(splash_);
        return;
    }
    if (content == Content::preview) {
        // The preview is handed the buttons here, which can take them out of the page; actionsAway
        // below detects that on the way back.
        preview_->showState(seams_.services.preview.state(), bottomActions_);
        switch_->showView(preview_);
    } else {
        // The page is rebuilt only for a reason, so unrelated changes leave its inputs alone. With
        // three pages, closing the preview on index 2 finds the index unchanged but the buttons
        // gone, so actionsAway forces showPage; on index 0 the buttons are not needed and the page
        // stays as it was.
        const bool actionsAway = bottomActions_ && controller_->isLastPage() && !page_->isAncestorOf(bottomActions_);
        const bool actionsHere = bottomActions_ && page_->isAncestorOf(bottomActions_) && bottomActions_->isVisible();
        if (pageDirty_ || shownPageIndex_ != controller_->pageIndex() || actionsAway ||
            (actionsHere && !controller_->isLastPage())) {
            pageDirty_ = false;
            shownPageIndex_ = controller_->pageIndex();
            page_->showPage(bottomActions_);
        }
        switch_->showView(page_);
    }
    // Dropped after the switch has been given its next view, and through deleteLater, so the
    // widget outlives this call.
    if (splash_) {
        splash_->deleteLater();
        splash_ = nullptr;
    }
}

// The optional starts empty and so differs from both true and false: the first state is reported
// even when no splash shows, later ones only when they differ from the last.
void TemplateInlineFill::reportSplash(bool visible) {
    if (lastReportedSplash_ == visible) return;
    lastReportedSplash_ = visible;
    if (!host_.onSplashTransitionChanged) return;
    const QPointer<TemplateInlineFill> self(this);
    seams_.services.frames.afterFrame(this, [self, visible] {
        if (self) self->host_.onSplashTransitionChanged(visible);
    });
}

void TemplateInlineFill::writeCommonValue(const FormField& field, const Json& value) {
    // The session is written before the host is told, so a host callback runs after the update.
    seams_.services.fill.updateCommonValue(field.id, value);
    if (host_.onCommonValueChanged) host_.onCommonValueChanged(field, value);
}

bool TemplateInlineFill::confirmEmptyOptionalFields() {
    QuestionDialog dialog({InlineFillTexts::exportTitle(), InlineFillTexts::emptyOptionalFields(),
                           InlineFillTexts::cancel(), InlineFillTexts::confirm()},
                          this);
    // Closing the dialog in some other way than confirming counts as a refusal.
    return seams_.desktop.runModal(dialog) == QDialog::Accepted;
}

bool TemplateInlineFill::reveal(const FormSubpageJumpTarget& target) {
    if (controller_->content() != TemplateInlineFillController::Content::form) showState();
    return page_->reveal(target, TemplateInlineFillController::kJumpScrollMs);
}

void TemplateInlineFill::scrollToTop(int durationMs) { page_->scrollToTop(durationMs); }

void TemplateInlineFill::changeEvent(QEvent* event) {
    // This only sets the flag; the page is rebuilt the next time showState reaches the form.
    if (event->type() == QEvent::LanguageChange) pageDirty_ = true;
    QWidget::changeEvent(event);
}

}  // namespace sk
