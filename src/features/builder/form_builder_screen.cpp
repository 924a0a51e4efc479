/*
 * Shows the form builder as one of three views, a splash, a load error or the page, and carries
 * the user's requests to the controller. The controller's changed signal leads to showState, which
 * picks the view and schedules an update of the app bar. The screen also supplies the dialogs: it
 * hands file and crop prompts over as callbacks and passes itself to the controller for saving,
 * cancelling and leaving. A modal dialog runs an event loop in which the screen can be destroyed,
 * so code that goes on afterwards checks a QPointer first.
 */
#include "features/builder/form_builder_screen.h"

#include "features/builder/builder_basic_info_card.h"
#include "features/builder/builder_field_list.h"
#include "features/builder/builder_info_drawer.h"
#include "features/builder/builder_load_error_view.h"
#include "features/builder/builder_page.h"
#include "features/builder/field_card/form_field_preview_card.h"
#include "features/builder/form_builder_texts.h"
#include "features/builder/form_info_texts.h"
#include "features/builder/form_style_dialog.h"
#include "features/builder/page_artwork_texts.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "ui/dialogs/dependency_impact_dialog.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/field_settings/field_type_selector.h"
#include "ui/header_footer/custom_footer_texts.h"
#include "ui/header_footer/custom_header_texts.h"
#include "ui/loading/form_title_splash.h"
#include "ui/sheets/form_revision_history_sheet.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/colour/app_color_picker_dialog.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "ui/widgets/scroll/scroll_into_view.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>

namespace sk {
namespace {

// The first alignment is used for an added field and for the card it is added next to, the second
// for jumps the controller asks for.
constexpr double kNewFieldAlignment = 0.05;
constexpr double kJumpAlignment = 0.06;

QLatin1String appBarFlag(bool flag) { return flag ? QLatin1String("true") : QLatin1String("false"); }

}  // namespace

// The page is built from controller_ and seams_. Members are initialised in the order the class
// declares them, so these two must be declared before page_.
FormBuilderScreen::FormBuilderScreen(std::unique_ptr<FormBuilderController> controller, FormBuilderScreenSeams seams,
                                     QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), seams_(std::move(seams)), views_(new QStackedLayout(this)),
      error_(new BuilderLoadErrorView), page_(new BuilderPage(*controller_, seams_.fields, *this)) {
    setObjectName(QStringLiteral("FormBuilderScreen"));
    // Both views are created without a parent. Adding them to the layout makes them children of
    // the screen, which then deletes them.
    views_->addWidget(error_);
    views_->addWidget(page_);
    scroller_ = new ScrollIntoView(page_->scrollView(), seams_.animation);

    connect(controller_.get(), &FormBuilderController::changed, this, &FormBuilderScreen::showState);
    connect(controller_.get(), &FormBuilderController::jumpRequested, this,
            [this](const QString& fieldId) { scrollTo(fieldId, kJumpAlignment, kJumpScrollMs); });
    connect(page_, &BuilderPage::addFieldRequested, this, &FormBuilderScreen::addField);
    connect(page_, &BuilderPage::styleRequested, this, &FormBuilderScreen::showFormStyle);
    connect(page_, &BuilderPage::artworkPickRequested, this, &FormBuilderScreen::pickArtworkImage);
    connect(page_, &BuilderPage::customHeaderImageRequested, this, &FormBuilderScreen::pickCustomHeaderImage);
    connect(page_, &BuilderPage::customFooterImageRequested, this, &FormBuilderScreen::pickCustomFooterImage);
    connect(page_, &BuilderPage::artworkDividerColorRequested, this, &FormBuilderScreen::selectArtworkDividerColor);
    connect(page_->infoDrawer(), &BuilderInfoDrawer::revisionHistoryRequested, this,
            &FormBuilderScreen::openRevisionHistory);
    connect(page_->infoDrawer(), &BuilderInfoDrawer::selectImageRequested, this,
            &FormBuilderScreen::selectFormNoteImage);
    connect(error_, &BuilderLoadErrorView::backRequested, this, [this] { controller_->cancel(*this); });
    connect(error_, &BuilderLoadErrorView::retryRequested, controller_.get(), &FormBuilderController::retryLoad);
    // The shortcut has to ask canSave() itself, because it stays active when the app bar's save
    // button has no action.
    connect(new QShortcut(QKeySequence(QKeySequence::Save), this), &QShortcut::activated, this, [this] {
        if (controller_->state().canSave()) save();
    });

    // Started only after the connections are made, so a change signalled during the start reaches
    // showState. The direct call after it shows the first state even if nothing was signalled.
    controller_->start();
    showState();
}

// The members are still alive in the destructor's body, so the controller can give the path under
// which the actions were registered.
FormBuilderScreen::~FormBuilderScreen() { seams_.appBar.clear(controller_->routePath()); }

QWidget* FormBuilderScreen::currentView() const { return views_->currentWidget(); }

void FormBuilderScreen::showState() {
    const FormBuilderState& state = controller_->state();
    // The splash goes before a load error, and a load error before the page.
    if (controller_->showsSplash()) {
        // Created once for each time it is needed, so further changes while it shows neither
        // restart it nor draw another splash.
        if (!splash_) {
            splash_ = new FormTitleSplash(FormTitleSplash::preparingToEditTitle(), installedColorScheme().surface,
                                          FormTitleSplash::nextPick(seams_.splashes), nullptr, seams_.animation);
            views_->addWidget(splash_);
        }
        views_->setCurrentWidget(splash_);
    } else {
        if (splash_) {
            // Removing a widget from the layout does not delete it. The deletion waits for the
            // event loop, in case code of the splash is still running, and the cleared pointer
            // lets a later load create a new one.
            views_->removeWidget(splash_);
            splash_->deleteLater();
            splash_ = nullptr;
        }
        if (state.loadError) {
            error_->showError(*state.loadError);
            views_->setCurrentWidget(error_);
        } else {
            // The page receives the state only when it is the view to show, not behind the splash
            // or the error.
            page_->showState(state);
            views_->setCurrentWidget(page_);
        }
    }
    syncAppBar();
}

void FormBuilderScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The signature holds flags but no texts, so a change of language would not alter it.
        // Clearing it makes the next registration go through with newly translated labels.
        appliedAppBar_.clear();
        syncAppBar();
    }
    QWidget::changeEvent(event);
}

void FormBuilderScreen::syncAppBar() {
    // Several changes within one turn of the event loop lead to a single registration, which reads
    // the state as it is by then.
    if (appBarScheduled_) return;
    appBarScheduled_ = true;
    // After the frame: the registry is not changed while the screen is being shown.
    QTimer::singleShot(0, this, &FormBuilderScreen::registerAppBar);
}

void FormBuilderScreen::registerAppBar() {
    // Reset first, so a change that happens during the registration can schedule another one.
    appBarScheduled_ = false;
    const FormBuilderState& state = controller_->state();
    // Until the form is loaded and on view, the app bar gets the close button alone.
    const bool ready = state.isLoaded && !state.loadError && !controller_->showsSplash();
    // A loaded, idle form that can be saved gives ready=true;saving=false;canSave=true. When the
    // text equals the last one applied, the registry is left alone.
    const QString signature = QStringLiteral("ready=%1;saving=%2;canSave=%3")
                                  .arg(appBarFlag(ready), appBarFlag(state.isSaving), appBarFlag(state.canSave()));
    if (signature == appliedAppBar_) return;
    appliedAppBar_ = signature;
    // The actions are kept in the registry outside this screen, so each one checks that the screen
    // still exists before calling it.
    const QPointer<FormBuilderScreen> self(this);
    ShellAppBarActions actions;
    ShellAppBarButtonConfig close;
    close.type = ShellAppBarButtonType::icon;
    close.icon = QStringLiteral("close");
    close.tooltip = FormBuilderTexts::cancel();
    if (controller_->cancelEnabled()) close.onPressed = makeShellAppBarAction([self] {
        if (self) self->cancel();
    });
    actions.leading = close;
    if (ready) {
        ShellAppBarButtonConfig saveButton;
        saveButton.type = ShellAppBarButtonType::text;
        saveButton.label = FormBuilderTexts::save();
        saveButton.isLoading = state.isSaving;
        // Without onPressed the button is still registered, but pressing it has no action to run.
        if (state.canSave()) saveButton.onPressed = makeShellAppBarAction([self] {
            if (self) self->save();
        });
        actions.primary = saveButton;
        ShellAppBarButtonConfig info;
        info.type = ShellAppBarButtonType::icon;
        info.icon = QStringLiteral("info_outline");
        info.tooltip = FormBuilderTexts::formInfo();
        info.onPressed = makeShellAppBarAction([self] {
            if (self) self->toggleFormInfo();
        });
        actions.secondary = info;
    }
    seams_.appBar.setActions(controller_->routePath(), actions);
}

void FormBuilderScreen::addField() {
    const FormBuilderState& state = controller_->state();
    if (!state.isLoaded || state.loadError) return;
    // The anchor: the card nearest the middle of the view, brought into view first.
    std::optional<QString> anchor;
    // An empty form has no anchor, and the controller is then given none.
    if (!state.fields.isEmpty()) {
        QWidget* viewport = page_->scrollView()->viewport();
        // The centre is measured in the viewport's own height: a viewport 601 pixels high has its
        // centre at 300.5.
        anchor = builder_fields::nearestFieldToCentre(page_->fieldList()->laidOutFields(*viewport),
                                                      viewport->height() / 2.0);
        if (anchor) {
            scrollTo(*anchor, kNewFieldAlignment, kNewFieldScrollMs);
        } else {
            // When no laid-out card is found, the last field serves as the anchor.
            anchor = state.fields.last().id;
        }
    }
    const QPointer<FormBuilderScreen> self(this);
    // A copy, because state refers into the controller and its list can change while the selector
    // is open. The lambda keeps a copy of its own.
    const QList<FormField> fields = state.fields;
    const std::optional<FormFieldType> type = showFieldTypeSelector(
        this, seams_.desktop, [fields](FormFieldType candidate) { return builderDisabledFieldTypeReason(candidate, fields); },
        builderDisabledFieldTypes(fields));
    // The screen may be gone after the selector closes, and no type means the user cancelled.
    if (!self || !type) return;
    const QString added = controller_->addField(*type, anchor);
    // Scrolling waits one turn of the event loop, so the new card can be created and laid out
    // first. The timer is bound to the screen and is dropped with it.
    QTimer::singleShot(0, this, [this, added] { scrollTo(added, kNewFieldAlignment, kNewFieldScrollMs); });
}

void FormBuilderScreen::scrollTo(const QString& fieldId, double alignment, int durationMs) {
    // A field without a card is passed over silently, for example one removed before a delayed
    // scroll runs.
    if (FormFieldPreviewCard* card = page_->fieldList()->card(fieldId)) scroller_->start(card, alignment, durationMs);
}

void FormBuilderScreen::save() { controller_->save(*this); }

void FormBuilderScreen::cancel() { controller_->cancel(*this); }

void FormBuilderScreen::toggleFormInfo() {
    controller_->setFormInfoDrawerOpen(!controller_->state().isFormInfoDrawerOpen);
}

void FormBuilderScreen::showFormStyle() {
    const FormPageSetup& page = controller_->state().page;
    const QPointer<FormBuilderScreen> self(this);
    // The page's colours are read before the dialog opens, and afterwards only the answer is used.
    // That way the reference into the state is not needed once the dialog has run.
    const auto chosen =
        FormStyleDialog::ask(seams_.desktop, this, page.backgroundStartColorValue, page.backgroundEndColorValue);
    if (self && chosen) controller_->setBackgroundStyle(chosen->startColor, chosen->endColor);
}

void FormBuilderScreen::openRevisionHistory() {
    const FormBuilderState& state = controller_->state();
    // With no earlier revisions there is nothing to list, so no sheet opens.
    if (state.revisionHistory.isEmpty()) return;
    // A title of blanks alone counts as empty and is shown as the untitled form's text.
    const QString title = state.title.trimmed();
    showFormRevisionHistorySheet(seams_.desktop, this, state.revisionHistory,
                                 title.isEmpty() ? FormBuilderTexts::untitledForm() : title);
}

void FormBuilderScreen::selectFormNoteImage(const FormNoteImageBlock& block) {
    const QPointer<FormBuilderScreen> self(this);
    // The returned task is not awaited. QCoro starts it at once and lets it go on after this
    // method has returned, so the callback must check that the screen still exists.
    controller_->selectFormNoteImage(block, [self]() -> std::optional<QString> {
        if (!self) return std::nullopt;
        return self->seams_.desktop.pickImage(self, FormInfoTexts::pickImageTitle());
    });
}

// Serves the custom header and footer pictures. The title and hint are captured as copies because
// the controller calls both prompts after this method has returned.
ArtworkPickPrompts FormBuilderScreen::squarePickPrompts(const QString& title, const QString& hint) {
    const QPointer<FormBuilderScreen> self(this);
    ArtworkPickPrompts prompts;
    prompts.pickFile = [self, title]() -> std::optional<QString> {
        if (!self) return std::nullopt;
        return self->seams_.desktop.pickImage(self, title);
    };
    prompts.crop = [self, title, hint](const QByteArray& picture) -> std::optional<QByteArray> {
        if (!self) return std::nullopt;
        // The 1.0 is the width-to-height ratio of the crop and makes it square. For band artwork
        // the same argument takes the band's own ratio.
        return self->seams_.crop(self, picture, kArtworkCropMaxOutputDimension, title, 1.0, hint);
    };
    return prompts;
}

void FormBuilderScreen::pickCustomHeaderImage(HeaderContentBlockPosition position) {
    const HeaderContentBlock block = controller_->state().page.header.customSettings.blockFor(position);
    // The block's own label is the title if it has one: "  Logo " gives "Logo", and a blank label
    // gives the name of the position.
    const QString title =
        block.label.trimmed().isEmpty() ? CustomHeaderTexts::positionLabel(position) : block.label.trimmed();
    controller_->pickCustomHeaderImage(position, squarePickPrompts(title, CustomHeaderTexts::cropHint()));
}

void FormBuilderScreen::pickCustomFooterImage(const QString& fieldId) {
    // The crop's title is the position of the slot's block among the visible ones.
    const QList<FooterContentBlock> visible = controller_->state().page.footer.customSettings.visibleBlocks();
    // This general title stays when no block matches in the loop below.
    QString title = CustomFooterTexts::title();
    for (int index = 0; index < visible.size(); ++index) {
        const FooterContentBlock& block = visible[index];
        // The label depends on how many blocks are visible as well as on the place: a match in the
        // second of three asks for positionLabel(3, 1).
        if (block.field1.id == fieldId) title = CustomFooterTexts::positionLabel(int(visible.size()), index);
    }
    controller_->pickCustomFooterImage(fieldId, squarePickPrompts(title, CustomFooterTexts::cropHint()));
}

void FormBuilderScreen::pickArtworkImage(PageBand band) {
    const QPointer<FormBuilderScreen> self(this);
    // The same two steps as in squarePickPrompts, but with the band's own ratio and without a
    // hint.
    ArtworkPickPrompts prompts;
    prompts.pickFile = [self, band]() -> std::optional<QString> {
        if (!self) return std::nullopt;
        return self->seams_.desktop.pickImage(self, PageArtworkTexts::imageTitle(band));
    };
    prompts.crop = [self, band](const QByteArray& picture) -> std::optional<QByteArray> {
        if (!self) return std::nullopt;
        return self->seams_.crop(self, picture, kArtworkCropMaxOutputDimension, PageArtworkTexts::imageTitle(band),
                                 pageBandLook(band).aspectRatio, QString());
    };
    controller_->pickArtworkImage(band, std::move(prompts));
}

void FormBuilderScreen::selectArtworkDividerColor(PageBand band) {
    const ArtworkBandView shown = artworkBandView(controller_->state(), band);
    // The stored number holds alpha, red, green and blue in this order. 0x80FF0000 is a
    // half-transparent red, and rgba() below returns it in the same form. With no stored colour
    // the picker starts from the theme's primary colour.
    const QColor start = shown.dividerColorValue ? QColor::fromRgba(*shown.dividerColorValue) : installedColorScheme().primary;
    const QPointer<FormBuilderScreen> self(this);
    AppColorPickerDialog picker(start, PageArtworkTexts::dividerColor(), this);
    const bool chosen = seams_.desktop.runModal(picker) == QDialog::Accepted;
    // A cancelled dialog or an invalid colour leaves the band's divider as it was.
    if (self && chosen && picker.pendingColor().isValid())
        controller_->setArtworkDividerColor(band, picker.pendingColor().rgba());
}

// A coroutine only in its form: it waits for nothing, and the answer is ready when confirmLeave
// returns.
QCoro::Task<LeaveAnswer> FormBuilderScreen::canLeave() { co_return controller_->confirmLeave(*this); }

void FormBuilderScreen::commitPendingFieldEdits() {
    // Taking the focus away makes an editor that commits on losing focus hand over its text. This
    // must come before the flushes, so they include that change. A focused widget outside this
    // screen is left alone.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
    // Twice: a commit can change what another card shows, and that card may then have more to hand over.
    page_->fieldList()->flushPendingEdits();
    page_->fieldList()->flushPendingEdits();
}

void FormBuilderScreen::showInputProblems() { page_->basicInfo()->validate(); }

bool FormBuilderScreen::confirmDiscardChanges() {
    QuestionDialog dialog({FormBuilderTexts::unsavedChangesTitle(), FormBuilderTexts::unsavedChangesMessage(),
                           FormBuilderTexts::cancel(), FormBuilderTexts::discardChanges()},
                          this);
    // Any result other than Accepted counts as no, and so does closing the dialog with Escape.
    return seams_.desktop.runModal(dialog) == QDialog::Accepted;
}

bool FormBuilderScreen::confirmDeleteField() {
    QuestionDialog dialog({FormBuilderTexts::deleteFieldTitle(), FormBuilderTexts::deleteFieldMessage(),
                           FormBuilderTexts::cancel(), FormBuilderTexts::deleteLabel()},
                          this);
    return seams_.desktop.runModal(dialog) == QDialog::Accepted;
}

void FormBuilderScreen::showSaveBlocked(const std::vector<FormTemplateDependencyUsage>& usages) {
    std::vector<DependencyImpactEntry> entries;
    // One entry for each usage, without grouping, so a template that uses the form through two
    // fields is listed twice.
    for (const FormTemplateDependencyUsage& usage : usages)
        entries.push_back({usage.templateTitle,
                           dependencyImpactFieldSubtitle(usage.fieldLabel, int(usage.templateVersion)),
                           usage.templateArchived});
    DependencyImpactDialog dialog(DependencyImpactContent::withStandardLabels(
                                      FormBuilderTexts::saveBlockedTitle(), FormBuilderTexts::saveBlockedMessage(),
                                      std::move(entries)),
                                  this);
    // The result is not used, since the dialog only explains why saving was stopped.
    seams_.desktop.runModal(dialog);
}

void FormBuilderScreen::showLinkLimit() {
    // Owned here even if the screen is its Qt parent. A widget that is deleted first takes itself
    // off its parent, so it is not deleted twice.
    const std::unique_ptr<QDialog> dialog = makeConnectionLinkLimitDialog(this);
    seams_.desktop.runModal(*dialog);
}

}  // namespace sk
