/*
 * Lays out the page on which a form is filled and connects its widgets to the controller that
 * decides. Button presses go to the controller, whose changed() signal comes back to showActions()
 * and updates the action row, the export button, the drawer and the app bar. The page is also the
 * one that asks the questions the controller and the drawer actions need, as modal dialogs. The
 * export button and the drawer lie over the form outside any layout, so they are placed by hand.
 * While the title splash shows, the drawer stays closed and the app bar buttons have no handler.
 */
#include "features/library/form_template_fill_page.h"

#include "features/fill/inline_fill/inline_fill_texts.h"
#include "features/library/form_template_detail_texts.h"
#include "features/library/template_fill_action_row.h"
#include "state/fill/inline_fill_controller.h"
#include "state/shell/deferred_app_bar_actions.h"
#include "domain/text/title_format.h"
#include "ui/dialogs/dependency_impact_dialog.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "ui/sheets/form_revision_history_sheet.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/decor/form_background_body.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

constexpr int kTitlePixelSize = 22;
constexpr int kFabMargin = 16;
constexpr int kFabHeight = 56;

}  // namespace

FormTemplateFillPage::FormTemplateFillPage(std::unique_ptr<FormTemplateDetailController> controller,
                                           TemplateInlineFillSeams fill, FormTemplateFillPageSeams seams,
                                           QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      seams_(std::move(seams)),
      drawerActions_({seams_.templates, seams_.dependencies, seams_.notifications, *this, controller_->navigate(),
                     seams_.packages}) {
    // Without this the controller takes each question as answered no: discarding would do nothing,
    // and a fill with empty optional fields could not be saved.
    controller_->setQuestions(this);
    FormTemplateDetailController& decisions = *controller_;
    actions_ = new TemplateFillActionRow(
        {[&decisions] { decisions.cancelFill(); }, [&decisions] { decisions.openPreview(); },
         [&decisions] { decisions.requestSave(); }});

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(column);
    title_->setObjectName(QStringLiteral("TemplateFillTitle"));
    title_->setWordWrap(true);
    title_->setContentsMargins(12, 8, 12, 0);
    QFont titleFont = title_->font();
    titleFont.setPixelSize(kTitlePixelSize);
    title_->setFont(titleFont);
    layout->addWidget(title_);

    TemplateInlineFillHostParts host;
    host.bottomActions = actions_;
    host.onSplashTransitionChanged = [this](bool showing) {
        // A repeated report changes nothing, so it stops before touching the drawer or the app
        // bar.
        if (showing == splashShowing_) return;
        splashShowing_ = showing;
        // The drawer cannot stay open over the splash.
        if (showing) setInfoDrawerOpen(false);
        syncAppBar();
    };
    fill_ = new TemplateInlineFill(fillOptions(), std::move(fill), std::move(host), column);
    layout->addWidget(fill_, 1);

    background_ = new FormBackgroundBody(column, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background_);

    // A child of the page itself and in no layout, so it can float over the form; placeExportFab()
    // sets its geometry.
    exportFab_ = new QPushButton(this);
    exportFab_->setObjectName(QStringLiteral("form-fill-pdf-view-fab-") + controller_->formTemplate().id);
    exportFab_->setAutoDefault(true);
    exportFab_->setMinimumHeight(kFabHeight);
    applyButtonRole(*exportFab_, ButtonRole::floating);
    connect(exportFab_, &QPushButton::clicked, this, [&decisions] { decisions.openPreview(); });

    drawer_ = new TemplateDetailsDrawer(this);
    drawer_->hide();
    connect(drawer_, &TemplateDetailsDrawer::closeRequested, this, [this] { setInfoDrawerOpen(false); });
    connect(drawer_, &TemplateDetailsDrawer::triggered, this, &FormTemplateFillPage::runDrawerAction);
    connect(drawer_, &TemplateDetailsDrawer::revisionHistoryRequested, this, [this] {
        const FormTemplate& form = controller_->formTemplate();
        showFormRevisionHistorySheet(seams_.desktop, this, effectiveRevisionHistory(form), formatTemplateTitle(form));
    });

    // The callback builds the buttons when they are asked for, so they reflect the page's state at
    // that time and not at construction.
    appBar_ = new DeferredAppBarActions(seams_.appBar, controller_->routePath(), [this] { return appBarActions(); },
                                        this);
    connect(controller_.get(), &FormTemplateDetailController::changed, this, &FormTemplateFillPage::showActions);
    if (seams_.celebrate) connect(controller_.get(), &FormTemplateDetailController::celebrate, this, seams_.celebrate);
    // These three calls need all the widgets made above. The button gets its text before it is
    // measured, and showActions() is called directly because the controller's first refresh ran
    // before the connection existed.
    retranslate();
    setTemplate(controller_->formTemplate());
    showActions();
}

FormTemplateFillPage::~FormTemplateFillPage() = default;

TemplateInlineFillOptions FormTemplateFillPage::fillOptions() const {
    const FormTemplateDetailActions& actions = controller_->actions();
    TemplateInlineFillOptions options;
    options.formTemplate = controller_->formTemplate();
    options.routePath = controller_->routePath();
    options.loadDraft = true;
    // The second condition matters while an open preview is generating: actionsAvailable is false
    // then, yet the preview must still count as available.
    options.isPreviewAvailable = actions.actionsAvailable || actions.previewOpen;
    return options;
}

void FormTemplateFillPage::setTemplate(const FormTemplate& formTemplate) {
    const FormTemplate& shown = controller_->formTemplate();
    // Must be worked out before the controller takes the new template, because `shown` refers to
    // the very object that is replaced. In the constructor's call both are the same object, so the
    // fill is not reset.
    const bool another = formTemplate.id != shown.id || formTemplate.version != shown.version;
    controller_->setTemplate(formTemplate);
    if (another) {
        // The fill shows its title splash again for the new version.
        splashShowing_ = true;
        // Only another id or version gives the fill new options. A change of title or colours
        // alone updates the widgets below and leaves the fill as it is.
        fill_->setOptions(fillOptions());
    }
    title_->setText(formTemplate.title);
    title_->setVisible(width() < kNarrowWidth);
    background_->setColors(formTemplate.backgroundStartColorValue, formTemplate.backgroundEndColorValue);
    // A hidden drawer needs no update, since setInfoDrawerOpen() fills it again each time it
    // opens.
    if (drawer_->isVisible()) drawer_->showTemplate(formTemplate, previewActionsEnabled());
    syncAppBar();
}

void FormTemplateFillPage::setLinkIds(const QStringList& linkIds) { drawer_->setLinkIds(linkIds); }

void FormTemplateFillPage::showActions() {
    const FormTemplateDetailActions& actions = controller_->actions();
    actions_->showActions(actions);
    exportFab_->setVisible(!actions.previewOpen);
    exportFab_->setEnabled(actions.actionsAvailable && !actions.previewOpen);
    if (drawer_->isVisible()) drawer_->showTemplate(controller_->formTemplate(), previewActionsEnabled());
    syncAppBar();
}

// The opposite of the controller's exportDisabled flag, so the drawer's preview entry follows the
// same rule as the export action. With the preview open it is false even when nothing else is
// running.
bool FormTemplateFillPage::previewActionsEnabled() const {
    const FormTemplateDetailActions& actions = controller_->actions();
    return actions.actionsAvailable && !actions.previewOpen;
}

void FormTemplateFillPage::setInfoDrawerOpen(bool open) {
    // During the splash a request to open turns into a request to close, so a drawer that is
    // already hidden simply stays so.
    if (open && splashShowing_) open = false;
    if (open == drawer_->isVisible()) return;
    if (open) {
        drawer_->showTemplate(controller_->formTemplate(), previewActionsEnabled());
        // A hidden drawer is skipped when the page is resized, so its old geometry may no longer
        // fit. Filling and placing come before show() to keep stale content off the screen.
        placeDrawer();
        drawer_->show();
        drawer_->shell()->setFocus(Qt::OtherFocusReason);
    } else {
        drawer_->hide();
    }
}

// Keeps the drawer at the right edge at full height. On a page narrower than the drawer's own
// width it takes the page's width and starts at x = 0.
void FormTemplateFillPage::placeDrawer() {
    const int drawerWidth = std::min(FormInfoDrawerShell::kWidth, width());
    drawer_->setGeometry(width() - drawerWidth, 0, drawerWidth, height());
    drawer_->raise();
}

// With a page of 400 x 600 and a size hint of 120 x 40, the height grows to 56, the button lands
// at x = 400 - 120 - 16 = 264 and y = 600 - 56 - 16 = 528, and the form gets 56 + 2 * 16 = 88 of
// room at the bottom.
void FormTemplateFillPage::placeExportFab() {
    exportFab_->adjustSize();
    const QSize size = exportFab_->sizeHint().expandedTo(QSize(0, kFabHeight));
    exportFab_->setGeometry(width() - size.width() - kFabMargin, height() - size.height() - kFabMargin, size.width(),
                            size.height());
    // The last answer of a page scrolls up clear of the button.
    fill_->setBottomRoom(size.height() + 2 * kFabMargin);
    // Over the form, under the drawer.
    exportFab_->raise();
    if (drawer_->isVisible()) drawer_->raise();
}

// Also run on a palette change, because the icon is drawn in a colour fetched here. The button is
// placed again since a new text can change its width.
void FormTemplateFillPage::retranslate() {
    exportFab_->setText(FormTemplateDetailTexts::exportLabel());
    exportFab_->setToolTip(FormTemplateDetailTexts::exportLabel());
    exportFab_->setIcon(materialIcon(u"picture_as_pdf", buttonRoleForeground(ButtonRole::floating)));
    placeExportFab();
}

void FormTemplateFillPage::runDrawerAction(TemplateDetailsDrawer::Action action) {
    // A copy, because an action may run a dialog, and a new template can be delivered to the
    // controller in the meantime.
    const FormTemplate form = controller_->formTemplate();
    switch (action) {
        case TemplateDetailsDrawer::Action::openPreview:
            setInfoDrawerOpen(false);
            controller_->openPreview();
            return;
        case TemplateDetailsDrawer::Action::edit:
            // Goes through the controller so that typed values reach the draft before the editor
            // opens; while media work runs, it warns and stays.
            controller_->flushAndNavigate(QStringLiteral("/forms/templates/") + form.id + QStringLiteral("/edit"));
            return;
        case TemplateDetailsDrawer::Action::exportPackage: drawerActions_.exportPackage(form); return;
        case TemplateDetailsDrawer::Action::togglePin: drawerActions_.togglePin(form.id); return;
        case TemplateDetailsDrawer::Action::duplicate: drawerActions_.duplicate(form.id); return;
        // Passes the wanted state, not the present one: an archived form is asked to become
        // unarchived.
        case TemplateDetailsDrawer::Action::toggleArchived: drawerActions_.setArchived(form.id, !form.archived); return;
        case TemplateDetailsDrawer::Action::remove: drawerActions_.remove(form.id); return;
    }
}

bool FormTemplateFillPage::confirmDelete(const std::optional<DependencyImpactContent>& impact) {
    if (impact) {
        DependencyImpactDialog dialog(*impact, this);
        seams_.desktop.runModal(dialog);
        // A dialog closed without an answer counts as no, so nothing is deleted by dismissing it.
        return dialog.answer().value_or(false);
    }
    QuestionDialog dialog({FormTemplateDetailTexts::deleteTemplateTitle(), FormTemplateDetailTexts::deleteTemplateMessage(),
                           FormTemplateDetailTexts::cancel(), FormTemplateDetailTexts::deleteLabel()},
                          this);
    return seams_.desktop.runModal(dialog) == QDialog::Accepted;
}

// One dialog serves both directions; `archive` picks the title, message and button together so
// they cannot get mixed.
bool FormTemplateFillPage::confirmArchived(bool archive) {
    QuestionDialog dialog(
        {archive ? FormTemplateDetailTexts::archiveTitle() : FormTemplateDetailTexts::restoreTitle(),
         archive ? FormTemplateDetailTexts::archiveMessage() : FormTemplateDetailTexts::restoreMessage(),
         FormTemplateDetailTexts::cancel(),
         archive ? FormTemplateDetailTexts::archive() : FormTemplateDetailTexts::restore()},
        this);
    return seams_.desktop.runModal(dialog) == QDialog::Accepted;
}

// The string stands for the state appBarActions() reads, for example "splash=0;hide=1" after the
// splash with only required fields shown. A new input to the buttons has to be added here too.
void FormTemplateFillPage::syncAppBar() {
    appBar_->sync(QStringLiteral("splash=%1;hide=%2")
                      .arg(int(splashShowing_))
                      .arg(int(controller_->actions().hideNotRequired)));
}

std::optional<ShellAppBarActions> FormTemplateFillPage::appBarActions() {
    // The app bar may hold these actions longer than the page lives, so each handler checks the
    // pointer before using it.
    QPointer<FormTemplateFillPage> self(this);
    ShellAppBarButtonConfig requiredOnly;
    requiredOnly.type = ShellAppBarButtonType::text;
    requiredOnly.icon = QStringLiteral("visibility_off_outlined");
    requiredOnly.label = FormTemplateDetailTexts::requiredOnly();
    requiredOnly.isToggled = controller_->actions().hideNotRequired;
    if (!splashShowing_)
        requiredOnly.onPressed = makeShellAppBarAction([self] {
            if (self) self->controller_->toggleHideNotRequired();
        });
    ShellAppBarButtonConfig info;
    info.type = ShellAppBarButtonType::text;
    info.label = FormTemplateDetailTexts::info();
    info.isTonal = true;
    if (!splashShowing_)
        info.onPressed = makeShellAppBarAction([self] {
            // The drawer's state is read at the press and not when the button is built, which is
            // why it need not be part of the string in syncAppBar().
            if (self) self->setInfoDrawerOpen(!self->isInfoDrawerOpen());
        });
    ShellAppBarActions actions;
    actions.primary = requiredOnly;
    actions.secondary = info;
    return actions;
}

bool FormTemplateFillPage::confirmDiscardDraft() {
    QuestionDialog dialog({FormTemplateDetailTexts::discardTitle(), FormTemplateDetailTexts::discardMessage(),
                           FormTemplateDetailTexts::cancel(), FormTemplateDetailTexts::discardChanges()},
                          this);
    // Closing the dialog in any way but its accepting button keeps the draft.
    return seams_.desktop.runModal(dialog) == QDialog::Accepted;
}

bool FormTemplateFillPage::confirmSaveWithEmptyOptionalFields() {
    QuestionDialog dialog({FormTemplateDetailTexts::saveRecord(), InlineFillTexts::emptyOptionalFields(),
                           InlineFillTexts::cancel(), InlineFillTexts::confirm()},
                          this);
    return seams_.desktop.runModal(dialog) == QDialog::Accepted;
}

void FormTemplateFillPage::resizeEvent(QResizeEvent* event) {
    title_->setVisible(width() < kNarrowWidth);
    // No layout moves the button or the drawer, so both follow the page's size from here.
    placeExportFab();
    if (drawer_->isVisible()) placeDrawer();
    QWidget::resizeEvent(event);
}

void FormTemplateFillPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) retranslate();
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The language is not part of the string given to sync(), which would look unchanged;
        // forgetting the last one lets the buttons be built with the new labels.
        appBar_->forget();
        syncAppBar();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
