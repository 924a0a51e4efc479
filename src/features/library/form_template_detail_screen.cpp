/*
 * Chooses what the template page shows from the state of its sources: a skeleton while loading, a
 * message when there is no form, or the fill page. Signals from the sources lead to
 * showTemplate(), which builds the fill page and its controller at the first template and hands
 * later ones to them. The sources and seams kept here are used by that page through references, so
 * it has to be destroyed before them. Questions about leaving are passed on to the page's
 * controller once it exists.
 */
#include "features/library/form_template_detail_screen.h"

#include "features/library/form_template_detail_texts.h"
#include "state/fill/inline_fill_controller.h"
#include "state/fill/template_inline_fill_sources.h"
#include "state/forms/form_template_detail_sources.h"
#include "ui/cards/content_card.h"
#include "ui/lists/empty_state.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/loading/skeleton_tiles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace sk {

FormTemplateDetailScreen::FormTemplateDetailScreen(std::unique_ptr<FormTemplateDetailSources> sources,
                                                   FormTemplateDetailScreenSeams seams, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), seams_(std::move(seams)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_);
    skeleton_ = buildSkeleton();
    stack_->addWidget(skeleton_);
    connect(sources_.get(), &FormTemplateDetailSources::templateChanged, this, &FormTemplateDetailScreen::showTemplate);
    connect(sources_.get(), &FormTemplateDetailSources::linkIdsChanged, this, [this] {
        // Ids that arrive before the page exists are not kept here; showTemplate() reads the
        // current ones when it creates the page.
        if (content_) content_->setLinkIds(sources_->linkIds());
    });
    // The signal only reports later changes, so a template that is already there at construction
    // has to be picked up by this call.
    showTemplate();
}

// Left to Qt, child widgets are deleted in the QWidget destructor, which runs after this class's
// members are gone. The explicit delete puts the page first, while sources_ and seams_ still
// exist.
FormTemplateDetailScreen::~FormTemplateDetailScreen() {
    // The page (and its fill, which writes pending edits) goes before the sources it reads.
    delete content_;
}

QWidget* FormTemplateDetailScreen::currentView() const { return stack_->currentWidget(); }

// Its strings are fixed and not translated, so a language change leaves nothing to rebuild here,
// unlike the empty state.
QWidget* FormTemplateDetailScreen::buildSkeleton() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    QFont headline = font();
    headline.setPixelSize(22);
    auto* head = new QWidget;
    auto* headLayout = new QVBoxLayout(head);
    headLayout->addWidget(new AppSkeletonTextBlock({QStringLiteral("Placeholder form title"),
                                                    QStringLiteral("Placeholder subtitle")},
                                                   headline, 6));
    headLayout->addWidget(new AppSkeletonChipRow(3));
    headLayout->addWidget(new AppSkeletonTextBlock({QStringLiteral("Placeholder description of the form"),
                                                    QStringLiteral("Placeholder second line")},
                                                   font(), 4));
    layout->addWidget(new ContentCard(head));
    auto* fields = new QWidget;
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->addWidget(new AppSkeletonTextBlock({QStringLiteral("Placeholder section")}, headline, 6));
    fieldsLayout->addWidget(new AppSkeletonTextBlock({QStringLiteral("Placeholder field label and value"),
                                                      QStringLiteral("Placeholder field label and value")},
                                                     font(), 12));
    auto* buttons = new QHBoxLayout;
    for (const QString& text : {QStringLiteral("Save"), QStringLiteral("Preview")}) {
        auto* button = new QPushButton(text);
        // These only hold the place of the real buttons: nothing is connected to them, so they
        // must not look pressable.
        button->setEnabled(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    fieldsLayout->addLayout(buttons);
    layout->addWidget(new ContentCard(fields));
    layout->addStretch(1);
    return new AppSkeletonizer(column, true);
}

// The order of the checks matters: a deletion is looked for first, then loading, then a missing
// form, and only what is left has a template to show.
void FormTemplateDetailScreen::showTemplate() {
    const AsyncValue<std::optional<FormTemplate>> value = sources_->formTemplate();
    // Two levels of absence meet here. Data holding nullopt means the form is known not to exist,
    // while no data at all means loading or an error; both give an empty `shown`.
    const std::optional<FormTemplate> shown = value.hasData() ? value.data() : std::nullopt;
    // Tells a form deleted while on screen, which redirects, from a route whose form was never
    // found, which gets the empty state.
    if (shown) hasSeenTemplate_ = true;
    if (hasSeenTemplate_ && value.hasData() && !shown) {
        // Deleted while shown: back to the library, once.
        if (redirectScheduled_) return;
        // Never reset, so further deliveries without a template do not navigate again.
        redirectScheduled_ = true;
        // Run from the event loop and not inside the sources' signal, since navigating may take
        // this page down. With `this` as context, the call is dropped if the page is gone by then.
        QTimer::singleShot(0, this, [this] { seams_.navigate(QStringLiteral("/forms")); });
        return;
    }
    if (value.isLoading()) {
        stack_->setCurrentWidget(skeleton_);
        return;
    }
    if (!shown) {
        // Without an error the sources did answer, and the answer was that there is no such form.
        showEmptyState(value.hasError());
        return;
    }
    if (content_) {
        content_->setTemplate(*shown);
        return;
    }
    TemplateInlineFillSources& fill = sources_->fill();
    // Filled by position, so the order must follow the struct's fields. The notifications entry is
    // a reference to the copy held in seams_, one more reason for the controller to go before this
    // object's members.
    FormTemplateDetailCollaborators services{fill.fill(),
                                             fill.preview(),
                                             fill.processing(),
                                             fill.outline(),
                                             sources_->pendingAttachments(),
                                             seams_.notifications,
                                             seams_.usage,
                                             seams_.clock,
                                             seams_.navigate,
                                             seams_.animationsEnabled};
    // The fill seam is called here for the first time, when a template is known; nothing of the
    // fill is built for a missing form.
    content_ = new FormTemplateFillPage(std::make_unique<FormTemplateDetailController>(std::move(services), *shown),
                                        seams_.fill(*sources_), {seams_.appBar, seams_.desktop, seams_.celebrate, seams_.templates,
                                         seams_.dependencies, seams_.notifications, seams_.packages});
    content_->setLinkIds(sources_->linkIds());
    stack_->addWidget(content_);
    stack_->setCurrentWidget(content_);
}

void FormTemplateDetailScreen::showEmptyState(bool failed) {
    // A repeated delivery of the same kind reuses the view. It is rebuilt when there is none yet
    // or when "error" changes to "not found" or back.
    if (!empty_ || emptyFailed_ != failed) {
        emptyFailed_ = failed;
        EmptyState::Options options;
        options.materialIcon = failed ? QStringLiteral("error_outline") : QStringLiteral("description");
        options.title = failed ? FormTemplateDetailTexts::errorLoadingTemplate() : FormTemplateDetailTexts::formNotFound();
        options.action = {FormTemplateDetailTexts::backToForms(), [this] { seams_.navigate(QStringLiteral("/forms")); }};
        auto* made = new EmptyState(options);
        made->setObjectName(QStringLiteral("TemplateDetailEmpty"));
        if (empty_) {
            // QStackedWidget::removeWidget() only takes the view out of the stack and does not
            // delete it, so the deletion has to follow.
            stack_->removeWidget(empty_);
            empty_->deleteLater();
        }
        empty_ = made;
        stack_->addWidget(empty_);
    }
    stack_->setCurrentWidget(empty_);
}

QCoro::Task<LeaveAnswer> FormTemplateDetailScreen::canLeave() {
    if (!content_) co_return LeaveAnswer::leave;
    FormTemplateDetailController& decisions = content_->controller();
    // With no changes and no media work there is nothing to write, so the preview and autosave are
    // left alone.
    if (decisions.actions().mayLeave) co_return LeaveAnswer::leave;
    // Refused only while image or file work runs; otherwise what was typed is kept as the draft.
    co_return decisions.prepareToLeave() ? LeaveAnswer::leave : LeaveAnswer::stay;
}

// Takes the same path as canLeave() but has no answer to give back, so the result is dropped.
// Before the first template there is nothing to write.
void FormTemplateDetailScreen::flushPendingWork() {
    if (content_) content_->controller().prepareToLeave();
}

void FormTemplateDetailScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && empty_) {
        // The empty state's texts were fixed when it was made. With the pointer cleared,
        // showEmptyState() finds none and builds it in the new language if it is still the view to
        // show.
        delete empty_;
        empty_ = nullptr;
        showTemplate();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
