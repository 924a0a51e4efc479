/*
 * Chooses between three stacked pages (a message, a splash, the editor) and keeps the editor in
 * step with its data. Data flows one way: sources and controller signal a change, refresh() reads
 * their state afresh and picks the page, and showEditor() passes that state to the tab strip,
 * grid, drawer and app bar. User actions go the other way, to the controller, and show up here
 * through the next refresh. They work on lastTable_, the table last shown in the editor, and do
 * nothing before there is one. Leaving goes through leaveNow(), which hands the controller the
 * texts still open in editors.
 */
#include "features/transit/transit_table_editor_screen.h"

#include "core/time/timer_source.h"
#include "features/transit/delete_topic_tab_dialog.h"
#include "features/transit/transit_bulk_edit_texts.h"
#include "features/transit/transit_grid_panel.h"
#include "features/transit/transit_info_drawer.h"
#include "features/transit/transit_info_texts.h"
#include "features/transit/transit_texts.h"
#include "features/transit/transit_topic_tab_strip.h"
#include "state/notifications/app_notification_service.h"
#include "state/shell/deferred_app_bar_actions.h"
#include "state/transit/transit_info_rules.h"
#include "state/transit/transit_table_info_controller.h"
#include "state/transit/transit_topic_page_rules.h"
#include "ui/colour/scheme_colors.h"
#include "ui/dialogs/discard_changes_dialog.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "ui/filters/history_filter_sheet.h"
#include "ui/loading/form_title_splash.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QEvent>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

QLabel* centredText(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The name the splash shows: the template name, else the subject, else "Transit Form".
QString resolvedTemplateName(const TransitTable& table) {
    return resolvedTransitTemplateName(table, TransitTexts::transitForm());
}

}  // namespace

QString TransitTableEditorScreen::routePath(const QString& tableId) { return transitTableEditorRoute(tableId); }

// Builds the whole widget tree first, then connects the signals, and calls refresh() last, because
// refresh() may reach the tabs, body, drawer and pages at once. The pages stay in place from then
// on, apart from the splash, which is made and dropped on demand.
TransitTableEditorScreen::TransitTableEditorScreen(std::unique_ptr<TransitEditorSources> sources,
                                                   std::unique_ptr<TransitTableEditorController> controller,
                                                   TransitTableEditorSeams seams, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), controller_(std::move(controller)), seams_(std::move(seams)) {
    pages_ = new QStackedWidget(this);
    message_ = centredText(pages_);
    pages_->addWidget(message_);

    editor_ = new QWidget(pages_);
    auto* sides = new QHBoxLayout(editor_);
    sides->setContentsMargins(0, 0, 0, 0);
    sides->setSpacing(0);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    tabs_ = new TransitTopicTabStrip(seams_.timers, seams_.animation, editor_);
    column->addWidget(tabs_);
    body_ = new QStackedWidget(editor_);
    bodyMessage_ = centredText(body_);
    auto* progress = new QProgressBar;
    // A range of 0 to 0 turns the bar into Qt's busy indicator, as the time the students take to
    // load is unknown.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumWidth(160);
    bodyProgress_ = new QWidget(body_);
    auto* progressRow = new QHBoxLayout(bodyProgress_);
    progressRow->addWidget(progress, 0, Qt::AlignCenter);
    gridSlot_ = new QWidget(body_);
    auto* grid = new QVBoxLayout(gridSlot_);
    grid->setContentsMargins(8, 8, 8, 0);
    // The clock is optional, and without it gridPanel_ stays null and the slot empty. Code that
    // uses the panel must therefore test it, as showEditor() and leaveNow() do.
    if (seams_.clock) {
        gridPanel_ = new TransitGridPanel(
            *controller_, *sources_,
            TransitGridPanelSeams{seams_.desktop, *seams_.clock, seams_.go,
                                  seams_.pickDate ? seams_.pickDate : pickFilterDateFromCalendar, seams_.animation,
                                  seams_.ids},
            gridSlot_);
        grid->addWidget(gridPanel_);
    }
    body_->addWidget(bodyMessage_);
    body_->addWidget(bodyProgress_);
    body_->addWidget(gridSlot_);
    column->addWidget(body_, 1);
    sides->addLayout(column, 1);
    drawerSlot_ = new QWidget(editor_);
    drawerSlot_->hide();
    auto* drawerColumn = new QVBoxLayout(drawerSlot_);
    drawerColumn->setContentsMargins(0, 0, 0, 0);
    // The info controller must exist before the drawer, which is built on a reference to it.
    info_ = std::make_unique<TransitTableInfoController>(controller_->tables(), *controller_);
    drawer_ = new TransitInfoDrawer(*info_, *controller_, *sources_,
                                    TransitInfoDrawerSeams{seams_.desktop, seams_.notifications, seams_.timers, seams_.go,
                                                           seams_.exports, seams_.pickColor},
                                    drawerSlot_);
    drawerColumn->addWidget(drawer_);
    sides->addWidget(drawerSlot_);
    pages_->addWidget(editor_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pages_);

    // Both change signals lead to the same refresh(), which doesn't ask what changed. A new piece
    // of state needs no connection of its own as long as refresh() reads it.
    connect(sources_.get(), &TransitEditorSources::changed, this, &TransitTableEditorScreen::refresh);
    connect(controller_.get(), &TransitTableEditorController::changed, this, &TransitTableEditorScreen::refresh);
    connect(controller_.get(), &TransitTableEditorController::notice, this, &TransitTableEditorScreen::tell);
    connect(tabs_, &TransitTopicTabStrip::tabActivated, this, &TransitTableEditorScreen::openTopicPage);
    connect(tabs_, &TransitTopicTabStrip::renameRequested, controller_.get(), &TransitTableEditorController::beginTopicEdit);
    // The strip reports just the page id and the text; the table that the commit also needs comes
    // from lastTable_.
    connect(tabs_, &TransitTopicTabStrip::titleCommitted, this, [this](const QString& pageId, const QString& text) {
        if (lastTable_) controller_->commitTopicEdit(*lastTable_, pageId, text);
    });
    connect(tabs_, &TransitTopicTabStrip::titleEditCancelled, controller_.get(), &TransitTableEditorController::cancelTopicEdit);
    connect(tabs_, &TransitTopicTabStrip::addRequested, this, &TransitTableEditorScreen::addTopicPage);
    connect(tabs_, &TransitTopicTabStrip::deleteRequested, this, &TransitTableEditorScreen::deleteTopicPage);
    // The positions are passed on as the strip counts them, to the same reorderTopicPages() that
    // moveShownPage() calls, so both callers must count the target before the moved page is taken
    // out.
    connect(tabs_, &TransitTopicTabStrip::moveRequested, this, [this](int from, int to) {
        if (lastTable_) controller_->reorderTopicPages(*lastTable_, from, to);
    });
    // The shortcuts hang on editor_ and work while the focus is in it or in one of its children,
    // so the keys do nothing while a splash or message has the screen. The parameter is auto
    // because each lambda passed in has its own type.
    const auto shortcut = [this](const QKeySequence& keys, auto run) {
        auto* action = new QShortcut(keys, editor_);
        action->setContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QShortcut::activated, this, run);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { openNeighbourPage(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { openNeighbourPage(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp), [this] { moveShownPage(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown), [this] { moveShownPage(1); });
    shortcut(QKeySequence(Qt::Key_F2), [this] { renameShownPage(); });
    shortcut(QKeySequence(QKeySequence::AddTab), [this] { addTopicPage(); });

    // Sets the earliest moment for the editor, not a delay after loading. A table that arrives
    // after 400 ms waits under its named splash until this call at 2500 ms; one that arrives after
    // 4000 ms finds the flag set and opens at once.
    splashTimer_ = seams_.timers.callAfter(std::chrono::milliseconds(kSplashMinimumMs), [this] {
        splashMinimumElapsed_ = true;
        refresh();
    });
    // The sources may already hold a table or an error, so the first page is chosen without
    // waiting for a signal.
    refresh();
}

// Defined here because the header merely forward-declares types held by unique_ptr, and deleting
// those needs their full definitions.
TransitTableEditorScreen::~TransitTableEditorScreen() = default;

// A splash object can outlast its turn on screen: showMessage() leaves it in the stack and
// showEditor() deletes it later, from the event loop. The current page is therefore compared as
// well as the pointer.
FormTitleSplash* TransitTableEditorScreen::splash() const { return splash_ && pages_->currentWidget() == splash_ ? splash_.data() : nullptr; }

bool TransitTableEditorScreen::showsEditor() const { return pages_->currentWidget() == editor_; }

// The order of the checks matters: loading, failure and a missing table are ruled out before the
// table is used. An error or a missing table is reported at once, without waiting for the splash
// minimum. Columns from the edit-table page are fetched past these checks, since staging them
// needs a table in which to resolve the page.
void TransitTableEditorScreen::refresh() {
    // Held by value, so the table handed to showEditor() is the one read here, even if staging the
    // columns makes the sources change.
    const AsyncValue<std::optional<TransitTable>> table = sources_->table();
    if (table.isLoading()) return showSplash(TransitTexts::loading());
    if (table.hasError()) return showMessage(TransitTexts::failedToLoadTable());
    if (!table.data()) return showMessage(TransitTexts::tableNotFound());
    if (!splashMinimumElapsed_) return showSplash(resolvedTemplateName(*table.data()));
    // The edit-table page went back with columns: they are staged for the page shown.
    if (const auto columns = sources_->takeEditTableColumns())
        controller_->stageEditTableColumns(
            resolvedSelectedTopicPageId(*table.data(), controller_->state().selectedTopicPageId), *columns);
    showEditor(*table.data());
}

// Keeps the present splash while its title is unchanged, so repeated refreshes don't restart it or
// use up another pick from the sequence. When the title goes from the loading text to the template
// name, the old splash is deleted and a new one takes its place.
void TransitTableEditorScreen::showSplash(const QString& title) {
    if (!splash_ || splash_->title() != title) {
        delete splash_;
        splash_ = new FormTitleSplash(title, SchemeColors::of(this).surface, FormTitleSplash::nextPick(seams_.splashes),
                                      pages_, seams_.animation);
        pages_->addWidget(splash_);
    }
    pages_->setCurrentWidget(splash_);
}

void TransitTableEditorScreen::showMessage(const QString& text) {
    message_->setText(text);
    pages_->setCurrentWidget(message_);
}

// Runs on each refresh that ends in the editor, not just the first, so every step here must bear
// repeating. lastTable_ is stored first because the user's actions and publishSelectedPage() read
// it. It isn't cleared when a splash or message returns later, so leaveNow() can still save
// against the table last shown.
void TransitTableEditorScreen::showEditor(const TransitTable& table) {
    lastTable_ = table;
    if (splash_) splash_->deleteLater();
    pages_->setCurrentWidget(editor_);
    const TransitTableEditorController::State& state = controller_->state();
    // The stored id is resolved against the table here and in the other methods that need the
    // shown page. Using the raw id in one place could make the tabs, the shortcuts and the
    // published page disagree.
    const QString selected = resolvedSelectedTopicPageId(table, state.selectedTopicPageId);
    QList<TransitTopicTabStrip::Tab> tabs;
    for (const TransitTopicPage& page : resolvedTopicPages(table)) tabs.append({page.id, topicTabLabel(table, page), page.title});
    tabs_->setTabs(tabs, selected, state.inlineTopicEditId);
    if (gridPanel_) gridPanel_->showLatest();
    showBody();
    showInfoDrawer(state.infoDrawerOpen);
    publishSelectedPage();
    if (!appBarActions_) {
        // "Info" belongs to the editor: registered once it shows, gone with the page.
        appBarActions_ = new DeferredAppBarActions(seams_.appBar, routePath(controller_->tableId()), [this] {
            ShellAppBarButtonConfig info;
            info.type = ShellAppBarButtonType::text;
            info.label = TransitTexts::info();
            info.isTonal = true;
            // The app bar keeps this callback outside the screen, so a press that comes after the
            // screen is gone finds a null pointer and does nothing.
            QPointer<TransitTableEditorScreen> self(this);
            info.onPressed = makeShellAppBarAction([self] {
                if (self) self->toggleInfoDrawer();
            });
            ShellAppBarActions actions;
            actions.secondary = info;
            return std::optional(actions);
        }, this);
    }
    // The key stays the same from one refresh to the next and says nothing about the label's
    // language, which is why changeEvent() calls forget() before it refreshes.
    appBarActions_->sync(QStringLiteral("info"));
}

// Flips the flag in the controller and leaves the widget alone; showInfoDrawer() applies the flag
// during a refresh.
void TransitTableEditorScreen::toggleInfoDrawer() {
    if (showsEditor()) controller_->setInfoDrawerOpen(!controller_->state().infoDrawerOpen);
}

// An open drawer gets the latest content on each refresh, but the slot and the focus change only
// when the drawer opens or closes. Without the early return, a refresh during typing in the grid
// would pull the focus into the drawer.
void TransitTableEditorScreen::showInfoDrawer(bool open) {
    if (open) drawer_->showLatest();
    if (open == drawerSlot_->isVisible()) return;
    drawerSlot_->setVisible(open);
    if (open) drawer_->shell()->setFocus(Qt::OtherFocusReason);
}

// Data is tested before the error, so a student list that is present stays in use even if the
// value reports an error too. An empty list gets its own text instead of an empty grid, and the
// progress bar is left for the case with neither data nor error. The tab strip lies outside this
// stack and stays in view throughout.
void TransitTableEditorScreen::showBody() {
    const AsyncValue<std::vector<Student>>& students = sources_->students();
    if (students.hasData() && students.data().empty()) {
        bodyMessage_->setText(TransitTexts::noStudents());
        body_->setCurrentWidget(bodyMessage_);
    } else if (students.hasData()) {
        body_->setCurrentWidget(gridSlot_);
    } else if (students.hasError()) {
        bodyMessage_->setText(TransitTexts::failedToLoadStudents());
        body_->setCurrentWidget(bodyMessage_);
    } else {
        body_->setCurrentWidget(bodyProgress_);
    }
}

// The page is resolved when the call runs, not when it is queued, so several refreshes in a row
// publish the latest choice. The comparison then keeps the later calls from setting the same id
// again. Having the screen as context drops a queued call if the screen is destroyed first.
void TransitTableEditorScreen::publishSelectedPage() {
    // After the frame: the secondary panel follows the page shown.
    QTimer::singleShot(0, this, [this] {
        if (!lastTable_) return;
        const QString selected = resolvedSelectedTopicPageId(*lastTable_, controller_->state().selectedTopicPageId);
        ValueNotifier<std::optional<QString>>& published = sources_->selectedTopicPage();
        if (published.state() != selected) published.set(selected);
    });
}

void TransitTableEditorScreen::tell(TransitTableEditorController::Notice notice) {
    AppNotificationService notices(seams_.notifications);
    // There is no default branch, so a Notice value added later shows nothing until it gets a case
    // here. The two maximum-columns notices share their words and differ in severity: a warning
    // when the limit is reached, an error when a column is refused.
    switch (notice) {
        case TransitTableEditorController::Notice::somethingWentWrong: notices.showError(TransitTexts::somethingWentWrong()); break;
        case TransitTableEditorController::Notice::topicTabNotCreated: notices.showError(TransitTexts::failedToCreateTopicTab()); break;
        case TransitTableEditorController::Notice::subjectNotUpdated: notices.showError(TransitTexts::failedToUpdateSubject()); break;
        // The same words in both languages.
        case TransitTableEditorController::Notice::topicTabDeleted: notices.showSuccess(QStringLiteral("Topic tab deleted.")); break;
        case TransitTableEditorController::Notice::maximumColumnsReached: notices.showWarning(TransitTexts::maximumColumns()); break;
        case TransitTableEditorController::Notice::maximumColumnsRefused: notices.showError(TransitTexts::maximumColumns()); break;
        case TransitTableEditorController::Notice::subtopicNotAdded: notices.showError(TransitTexts::failedToAddSubtopic()); break;
        case TransitTableEditorController::Notice::tpScoresCalculated: notices.showSuccess(TransitTexts::tpCalculated()); break;
        case TransitTableEditorController::Notice::changesSaved: notices.showSuccess(TransitInfoTexts::changesSaved()); break;
        case TransitTableEditorController::Notice::starChoiceOptionInUse: notices.showError(TransitInfoTexts::optionInUse()); break;
        case TransitTableEditorController::Notice::bulkEditsStaged: notices.showInfo(TransitBulkEditTexts::editsStaged()); break;
        case TransitTableEditorController::Notice::bulkEditsApplied: notices.showSuccess(TransitBulkEditTexts::editsApplied()); break;
    }
}

void TransitTableEditorScreen::openTopicPage(const QString& pageId) {
    if (lastTable_) controller_->openTopicPage(*lastTable_, sources_->sheet(), pageId);
}

// Stops at the ends instead of wrapping round. With three pages and the last one shown, index 2
// plus step 1 gives 3, which is outside the list, so nothing opens. The index type is signed,
// which lets step -1 from the first page give -1 and fail the test.
void TransitTableEditorScreen::openNeighbourPage(int step) {
    if (!lastTable_) return;
    const QList<TransitTopicPage> pages = resolvedTopicPages(*lastTable_);
    const QString selected = resolvedSelectedTopicPageId(*lastTable_, controller_->state().selectedTopicPageId);
    for (qsizetype index = 0; index < pages.size(); ++index) {
        if (pages[index].id != selected) continue;
        const qsizetype next = index + step;
        if (next >= 0 && next < pages.size()) openTopicPage(pages[next].id);
        return;
    }
}

void TransitTableEditorScreen::moveShownPage(int step) {
    if (!lastTable_) return;
    const QList<TransitTopicPage> pages = resolvedTopicPages(*lastTable_);
    const QString selected = resolvedSelectedTopicPageId(*lastTable_, controller_->state().selectedTopicPageId);
    for (qsizetype index = 0; index < pages.size(); ++index) {
        if (pages[index].id != selected) continue;
        // As a list reports it: moving one place later lands two places on before the removal.
        const qsizetype to = step > 0 ? index + 2 : index - 1;
        // The target may equal the page count, which means the end of the list. With pages A, B,
        // C, moving B later gives target 3 and the order A, C, B; moving C later gives 4 and is
        // refused, as is -1 for moving A earlier.
        if (to >= 0 && to <= pages.size()) controller_->reorderTopicPages(*lastTable_, index, to);
        return;
    }
}

// Starts the edit in the controller, which is also where a rename request from the strip goes. The
// strip learns of it through inlineTopicEditId in showEditor(), and the new title comes back
// through titleCommitted.
void TransitTableEditorScreen::renameShownPage() {
    if (lastTable_) controller_->beginTopicEdit(resolvedSelectedTopicPageId(*lastTable_, controller_->state().selectedTopicPageId));
}

void TransitTableEditorScreen::addTopicPage() {
    if (lastTable_) controller_->createTopicPage(*lastTable_, sources_->sheet());
}

void TransitTableEditorScreen::deleteTopicPage(const QString& pageId) {
    if (!lastTable_) return;
    // A copy, because the modal dialog runs an event loop in which a refresh can replace
    // lastTable_. The question and the deletion then speak of the same table.
    const TransitTable table = *lastTable_;
    const QList<TransitTopicPage> pages = resolvedTopicPages(table);
    const auto page = std::find_if(pages.cbegin(), pages.cend(), [&](const TransitTopicPage& p) { return p.id == pageId; });
    // The last remaining page can't be deleted, and an id that isn't in the table is ignored.
    if (pages.size() <= 1 || page == pages.cend()) return;
    const auto question =
        deleteTopicTabQuestion(topicPageDeleteLines(topicTabLabel(table, *page), transitSubtopicsForPage(table, pageId)), this);
    // The screen can be destroyed while the dialog is open, so the pointer is tested after
    // runModal() and before any member is used again.
    QPointer<TransitTableEditorScreen> self(this);
    if (seams_.desktop.runModal(*question) != QDialog::Accepted || !self) return;
    controller_->deleteTopicPage(table, sources_->sheet(), pageId);
}

// Saves as well as answers: false means that something could not be saved and needs the user's
// decision. Text typed into a grid editor or the tab title but not yet committed is collected
// first, so that it takes part in the save. Before an editor has been shown there is nothing to
// save, and the answer is true.
bool TransitTableEditorScreen::leaveNow() {
    if (!lastTable_) return true;
    TransitTableEditorController::OpenEditorTexts texts =
        gridPanel_ ? gridPanel_->openTexts() : TransitTableEditorController::OpenEditorTexts{};
    texts.topicTitle = tabs_->titleEditor()->text();
    return controller_->prepareToLeave(*lastTable_, sources_->sheet(), texts);
}

// The question appears only after the save has been tried and has failed, so a user whose edits
// can be saved leaves without a dialog.
QCoro::Task<LeaveAnswer> TransitTableEditorScreen::canLeave() {
    if (leaveNow()) co_return LeaveAnswer::leave;
    co_return askDiscardChanges(seams_.desktop, this) ? LeaveAnswer::discard : LeaveAnswer::stay;
}

// The same save as on leaving, with the answer dropped: this path asks the user nothing, even when
// something can't be saved.
void TransitTableEditorScreen::flushPendingWork() { leaveNow(); }

void TransitTableEditorScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The "Info" label was made in the old language, so it must be forgotten before refresh()
        // syncs the actions again. The pointer is null until the editor has been shown once. The
        // other texts set by this screen are fetched anew by the refresh itself.
        if (appBarActions_) appBarActions_->forget();
        refresh();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
