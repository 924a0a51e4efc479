/*
 * Turns the controller's state into widgets and the user's clicks, keys and dialog answers back
 * into controller calls. State travels one way: the controller or the package controller emits
 * changed, and showState picks one of three stacked pages (loading, error, content) and refreshes
 * the toolbar, buttons, rows, empty state and edit panel from scratch. The dialog flows share one
 * shape: check that the action is allowed, run the dialog, check that the tab still exists, then
 * hand the answer over. The content page must be built first, because the connections, retranslate
 * and showState all use its widgets.
 */
#include "features/classes/class_detail_tabs/students_tab.h"


#include "features/classes/class_detail_tabs/edit_mode_panel.h"
#include "features/classes/class_detail_tabs/sort_students_dialog.h"
#include "features/classes/class_detail_tabs/student_list_view.h"
#include "features/classes/class_package_controller.h"
#include "features/classes/class_texts.h"
#include "features/classes/student_list_dialogs.h"
#include "features/students/widgets/student_avatar_edit_dialog.h"
#include "features/students/widgets/student_profile_dialog.h"
#include "ui/dialogs/discard_changes_dialog.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_content_loading.h"
#include "ui/lists/modular_search_sort_toolbar.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/buttons/outlined_icon_button.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/scroll/app_silky_custom_scroll_view.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Both arguments are ignored, so the placeholder rows all look alike. The texts belong to a
// skeleton tile and are not translated.
QWidget* studentPlaceholderRow(int, bool) {
    AppSkeletonListTile::Options options;
    options.leading = LineGlyph::person;
    options.circularLeading = true;
    options.trailing = LineGlyph::chevronRight;
    options.titleLines = {QStringLiteral("Student name placeholder")};
    options.subtitleLines = {QStringLiteral("S001")};
    return new AppSkeletonListTile(options);
}

// Wraps one child of the scrolling column in a holder that gives it its own margins. The layout
// makes the child a child widget of the holder, so deleting the holder deletes both.
QWidget* paddedSliver(QWidget* child, QMargins margins) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(margins);
    column->setSpacing(0);
    column->addWidget(child);
    return holder;
}

// Reads the number a toolbar choice carries back into an enum value. A value that is no number, or
// one outside classOrder to codeDesc, gives nullopt and the choice is ignored. The range check
// relies on those two being the first and last enumerators with no gaps between, so an option
// added after codeDesc would be refused until the bound here is moved.
std::optional<StudentSortOption> studentSortOptionOf(const QVariant& value) {
    bool ok = false;
    const int chosen = value.toInt(&ok);
    if (!ok || chosen < int(StudentSortOption::classOrder) || chosen > int(StudentSortOption::codeDesc)) return std::nullopt;
    return StudentSortOption(chosen);
}

}  // namespace

// The members are set in the order the class declares them, so notices_ reads the seams_ member,
// already filled, and not the parameter, which has been moved from by then. Keep seams_ declared
// before notices_.
StudentsTab::StudentsTab(std::unique_ptr<StudentsTabController> controller, StudentsTabSeams seams, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), seams_(std::move(seams)), notices_(seams_.notifications) {
    states_ = new QStackedWidget(this);
    // The first page added to a stacked widget becomes its current one, so shown() answers content
    // until showState has run.
    states_->addWidget(buildContent());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(states_);

    connect(controller_.get(), &StudentsTabController::changed, this, &StudentsTab::showState);
    // Without a package service packages_ stays null, and both showState and shareClass test for
    // that.
    if (seams_.packages) {
        packages_ = new ClassPackageController(*seams_.packages, seams_.notifications, this);
        connect(packages_, &ClassPackageController::changed, this, &StudentsTab::showState);
    }
    connect(share_, &QToolButton::clicked, this, &StudentsTab::shareClass);
    connect(addOne_, &QPushButton::clicked, this, &StudentsTab::addOneStudent);
    connect(importFile_, &QPushButton::clicked, this, &StudentsTab::importFile);
    connect(pasteList_, &QPushButton::clicked, this, &StudentsTab::pasteList);
    connect(list_, &StudentListView::selectionToggled, controller_.get(), &StudentsTabController::setSelected);
    connect(list_, &StudentListView::editRequested, this, &StudentsTab::editStudent);
    connect(list_, &StudentListView::avatarRequested, this, &StudentsTab::editAvatar);
    connect(list_, &StudentListView::moveRequested, controller_.get(), &StudentsTabController::moveRow);
    // This is tied to the selection model the list has now. Giving the list another model later
    // would replace its selection model, and the scroll view would stop following the current row
    // unless this were connected again.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, &StudentsTab::followCurrentRow);
    // In edit mode the toolbar is hidden, so the shortcut does nothing there.
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        if (!controller_->isEditMode() && toolbar_) toolbar_->searchField()->setFocus(Qt::ShortcutFocusReason);
    });
    connect(new QShortcut(QKeySequence::New, this), &QShortcut::activated, this, [this] {
        if (!controller_->isEditMode()) addOneStudent();
    });
    // The buttons get their texts and the list its accessible name only in retranslate, so it must
    // run once here, not just on a language change.
    retranslate();
    showState();
}

// Members are destroyed before QWidget deletes its children, so the controller is gone before the
// list, the toolbar and the panel are. Their destructors must not call into it.
StudentsTab::~StudentsTab() = default;

// Builds the page once and adds it to the stack without showing it; showState makes it current. It
// uses the same search hint and sort options as the real toolbar, above six placeholder rows.
void StudentsTab::buildLoading() {
    auto* view = new ModularContentLoadingView(ClassTexts::tr("Search students..."), studentSortToolbarOptions(),
                                               new ModularContentListSkeleton(studentPlaceholderRow, 6), seams_.desktop,
                                               nullptr, seams_.animation);
    loading_ = paddedSliver(view, {16, 16, 16, 0});
    states_->addWidget(loading_);
}

// Builds the content page as one scrolling column of three parts: a top block, the student list
// and a slot for the empty state. The top block holds both the view header and the panel slot, and
// showState and showPanel decide which of them has something to show. The toolbar, the panel and
// the empty state sit in slots of their own because they are replaced while the page lives.
QWidget* StudentsTab::buildContent() {
    viewHeader_ = new QWidget;
    auto* header = new QVBoxLayout(viewHeader_);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(12);
    toolbarSlot_ = new QWidget(viewHeader_);
    auto* slot = new QVBoxLayout(toolbarSlot_);
    slot->setContentsMargins(0, 0, 0, 0);
    header->addWidget(toolbarSlot_);
    buildToolbar();

    auto* actions = new QWidget(viewHeader_);
    auto* flow = new FlowLayout(actions, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    share_ = new QToolButton(actions);
    share_->setIcon(materialIcon(u"share", palette().color(QPalette::Highlight)));
    share_->setIconSize(QSize(22, 22));
    share_->setMinimumSize(40, 40);
    applyButtonRole(*share_, ButtonRole::outlined);
    addOne_ = new QPushButton(actions);
    applyButtonRole(*addOne_, ButtonRole::filled);
    addOne_->setIcon(materialIcon(u"person_add", palette().color(QPalette::HighlightedText)));
    importFile_ = outlinedIconButton(u"upload", {}, actions);
    pasteList_ = outlinedIconButton(u"content_paste", {}, actions);
    const std::pair<QWidget*, GuidedTutorialStepId> marked[] = {
        {share_, GuidedTutorialStepId::classDetailsShareArchive},
        {addOne_, GuidedTutorialStepId::classDetailsAddStudent},
        {importFile_, GuidedTutorialStepId::classDetailsImportStudents},
        {pasteList_, GuidedTutorialStepId::classDetailsPasteStudents},
    };
    const QString titles[] = {ClassTexts::tr("Share Class"), ClassTexts::tr("Add 1 Student"),
                              ClassTexts::tr("Import Students"), ClassTexts::tr("Paste Student List")};
    // marked and titles are read by the same index, so a new button needs an entry at the same
    // place in both and a higher bound here.
    for (int at = 0; at < 4; ++at) flow->addWidget(new GuidedTutorialTarget(marked[at].first, titles[at], marked[at].second));
    header->addWidget(actions);

    panelSlot_ = new QWidget;
    auto* panelColumn = new QVBoxLayout(panelSlot_);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget;
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(16, 16, 16, 12);
    topColumn->setSpacing(0);
    topColumn->addWidget(viewHeader_);
    topColumn->addWidget(panelSlot_);

    list_ = new StudentListView(controller_->classId(), seams_.navigate, seams_.photos, nullptr, seams_.animation);
    list_->setFitsRows(true);
    emptySlot_ = new QWidget;
    auto* emptyColumn = new QVBoxLayout(emptySlot_);
    emptyColumn->setContentsMargins(0, 0, 0, 0);

    scroll_ = new AppSilkyCustomScrollView({top, paddedSliver(list_, {16, 0, 16, 16}), paddedSliver(emptySlot_, {16, 0, 16, 16})},
                                           nullptr, seams_.animation);
    content_ = scroll_;
    return content_;
}

// Runs once while the page is built and again on each language change. A rebuild takes the text
// from the old search field, so what the user has typed survives; the first build has no field yet
// and takes the controller's text.
void StudentsTab::buildToolbar() {
    const QString text = toolbar_ ? toolbar_->searchField()->text() : controller_->state().searchText;
    ModularSearchSortToolbar::Options options{ClassTexts::tr("Search students..."), text, studentSortToolbarOptions(),
                                              QVariant::fromValue(int(controller_->state().sortOption)), true};
    auto* made = new ModularSearchSortToolbar(std::move(options), seams_.desktop, toolbarSlot_);
    connect(made, &ModularSearchSortToolbar::searchTextChanged, controller_.get(), &StudentsTabController::setSearchText);
    connect(made, &ModularSearchSortToolbar::sortChosen, this, [this](const QVariant& value) {
        if (const auto option = studentSortOptionOf(value)) controller_->setSortOption(*option);
    });
    // The old toolbar is deleted only after its text has been read above. toolbar_ points at the
    // new one at once, so later calls never reach the old one.
    if (toolbar_) toolbar_->deleteLater();
    toolbar_ = made;
    toolbarSlot_->layout()->addWidget(made);
}

// Makes the error page, or replaces it so that its texts are in the new language. Retry goes
// straight to the controller, and the page changes only when the controller reports a new state.
void StudentsTab::buildErrorState() {
    auto* made = new EmptyState({LineGlyph::errorCircle, ClassTexts::tr("Error loading students"), {},
                                 {ClassTexts::tr("Retry"), [this] { controller_->retry(); }}, EmptyStateVariant::centered,
                                 true, true, {}});
    // This has to be noted before the removal: taking the current page out of a stacked widget
    // makes another page current, and the error would vanish after a language change.
    const bool current = error_ && states_->currentWidget() == error_;
    if (error_) {
        states_->removeWidget(error_);
        error_->deleteLater();
    }
    error_ = made;
    states_->addWidget(made);
    if (current) states_->setCurrentWidget(made);
}

// Judges by the page on screen, not by the controller. The null tests matter because the loading
// and error pages may not exist yet; whatever is neither of them counts as content.
StudentsTab::Shown StudentsTab::shown() const {
    if (error_ && states_->currentWidget() == error_) return Shown::error;
    return loading_ && states_->currentWidget() == loading_ ? Shown::loading : Shown::content;
}

// Goes by the kind rather than the pointer alone, so none always answers null.
EmptyState* StudentsTab::emptyState() const { return emptyKind_ == Empty::none ? nullptr : empty_; }

// The one place that brings the widgets in line with the controller, run after each change.
// Loading is tested before error, so it wins if both hold. Both return early and leave the content
// page as it was, to be refreshed when students are next available.
void StudentsTab::showState() {
    const AsyncValue<std::vector<Student>>& students = controller_->students();
    // The loading and error pages are made the first time they show.
    if (students.isLoading()) {
        if (!loading_) buildLoading();
        states_->setCurrentWidget(loading_);
        return;
    }
    if (students.hasError()) {
        if (!error_) buildErrorState();
        states_->setCurrentWidget(error_);
        return;
    }
    states_->setCurrentWidget(content_);
    const StudentsTabController::State& state = controller_->state();
    viewHeader_->setVisible(!state.editMode);
    // Runs before the end of this method, where panel_ gets its selection counts, so a panel made
    // just now is filled in the same pass.
    showPanel();
    // The field is written only when it differs. A change that began with typing comes back here
    // with equal text, and the field is left alone while the user types.
    if (toolbar_->searchField()->text() != state.searchText) toolbar_->setSearchText(state.searchText);
    toolbar_->setSelectedSort(QVariant::fromValue(int(state.sortOption)));
    for (QWidget* button : {static_cast<QWidget*>(addOne_), static_cast<QWidget*>(importFile_),
                            static_cast<QWidget*>(pasteList_)})
        button->setEnabled(!state.deleting);
    const bool sharing = packages_ && packages_->state().sharing;
    // Needs a package service, no share under way and no deletion under way. The hourglass below
    // marks a running share.
    share_->setEnabled(packages_ && !sharing && !state.deleting);
    share_->setIcon(materialIcon(sharing ? u"hourglass_top" : u"share", palette().color(QPalette::Highlight)));

    std::vector<StudentListRow> rows;
    for (Student& student : controller_->shownStudents()) {
        // Both flags are looked up by id before the student is moved into its row; after the move
        // its id can no longer be relied on.
        const bool selected = state.selectedIds.contains(student.id);
        const bool processing = state.avatarProcessing.contains(student.id);
        rows.push_back({std::move(student), selected, processing});
    }
    const bool none = rows.empty();
    list_->setMode({state.editMode, state.editMode});
    list_->setRows(std::move(rows));
    list_->playEntryOnce();
    list_->setVisible(!none);
    // With no rows, edit mode comes first, whatever the search text. In view mode the text
    // decides: an empty one means there are no students, while "zz" gives the no-results card with
    // its button to clear the search.
    if (!none) {
        showEmpty(Empty::none);
    } else if (state.editMode) {
        showEmpty(Empty::noStudentsEditing);
    } else {
        showEmpty(state.searchText.isEmpty() ? Empty::noStudents : Empty::noResults);
    }
    if (panel_) {
        // The total is the number of live students, not of rows shown.
        panel_->showSelection({int(state.selectedIds.size()), int(controller_->live().size()), controller_->isBusy(),
                               state.deleting});
    }
}

// Keeps the panel in step with the controller's panel object. The same object keeps the widget, so
// ordinary state changes do not rebuild it; a different one, or null, removes it.
void StudentsTab::showPanel() {
    EditModePanelController* wanted = controller_->panel();
    if (panel_ && panelFor_ != wanted) {
        // The panel was built on a reference to the earlier object, so it is deleted at once
        // instead of lingering until the event loop runs. Its connections go with it.
        delete panel_;
        panel_ = nullptr;
    }
    panelFor_ = wanted;
    if (!wanted || panel_) return;
    panel_ = new EditModePanel(*wanted, panelSlot_);
    panelSlot_->layout()->addWidget(panel_);
    // A child created under a parent that is already visible stays hidden until it is shown.
    panel_->show();
    connect(panel_, &EditModePanel::sortRequested, this, &StudentsTab::sortStudents);
    connect(panel_, &EditModePanel::selectAllRequested, controller_.get(), &StudentsTabController::selectAll);
    connect(panel_, &EditModePanel::clearSelectionRequested, controller_.get(), &StudentsTabController::clearSelection);
    connect(panel_, &EditModePanel::setActiveRequested, this, &StudentsTab::setSelectedActive);
    connect(panel_, &EditModePanel::deleteRequested, this, &StudentsTab::deleteSelected);
}

// Replaces the empty state only when its kind changes, so repeated refreshes keep the same widget.
// The slot's visibility is set before the early return and is therefore right on each call.
void StudentsTab::showEmpty(Empty kind) {
    emptySlot_->setVisible(kind != Empty::none);
    if (kind == emptyKind_ && (empty_ || kind == Empty::none)) return;
    emptyKind_ = kind;
    if (empty_) {
        // This can run inside a click on the card's own button, since clearing the search changes
        // the state. Deferred deletion lets that click finish first.
        empty_->deleteLater();
        empty_ = nullptr;
    }
    if (kind == Empty::none) return;
    EmptyState::Options options;
    options.modular = true;
    options.variant = EmptyStateVariant::contentCard;
    options.icon = LineGlyph::person;
    // The title and message serve both kinds of empty class. Only noStudents adds the button; in
    // edit mode the card has no action, and noResults replaces the icon and both texts.
    options.title = ClassTexts::tr("No students yet");
    options.message = ClassTexts::tr("Add students to this class to start tracking records.");
    if (kind == Empty::noStudents) options.action = {ClassTexts::tr("Add 1 Student"), [this] { addOneStudent(); }};
    if (kind == Empty::noResults) {
        options.icon = LineGlyph::searchOff;
        options.title = ClassTexts::tr("No students found");
        options.message = ClassTexts::tr("Try a different search term.");
        options.action = {ClassTexts::tr("Clear search"), [this] { controller_->setSearchText({}); }};
    }
    if (kind == Empty::noStudentsEditing) options.variant = EmptyStateVariant::centered;
    empty_ = new EmptyState(std::move(options), emptySlot_);
    emptySlot_->layout()->addWidget(empty_);
    empty_->show();
}

// Scrolls the outer column to the list's current row, for instance as the arrow keys move it.
// Without the focus test, a current row changed by a refresh would make the page jump while the
// user works elsewhere.
void StudentsTab::followCurrentRow() {
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid() || !list_->hasFocus()) return;
    const QRect row = list_->visualRect(current);
    const QPoint centre = list_->viewport()->mapTo(scroll_->widget(), row.center());
    // The margin is counted from the row's centre: for a row 56 high it is 28 + 16 = 44, which
    // keeps the whole row and 16 pixels above and below it in view.
    scroll_->ensureVisible(centre.x(), centre.y(), 0, row.height() / 2 + 16);
}

void StudentsTab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        buildToolbar();
        if (error_) buildErrorState();
        const Empty kind = emptyKind_;
        // Resetting the kind defeats the early return of showEmpty, which would otherwise see an
        // unchanged kind. If the kind was already none, showEmpty still returns early and nothing
        // is built.
        emptyKind_ = Empty::none;
        if (empty_) {
            empty_->deleteLater();
            empty_ = nullptr;
        }
        showEmpty(kind);
    }
    QWidget::changeEvent(event);
}

void StudentsTab::retranslate() {
    share_->setToolTip(ClassTexts::tr("Share"));
    share_->setAccessibleName(ClassTexts::tr("Share"));
    addOne_->setText(ClassTexts::tr("Add 1 Student"));
    importFile_->setText(ClassTexts::tr("Import File"));
    pasteList_->setText(ClassTexts::tr("Paste Text List"));
    list_->setAccessibleName(ClassTexts::tr("Students"));
}

// Searches the live students, not the shown rows, so a search filter does not matter. It returns a
// copy, which stays valid while a dialog is open even if the live list is replaced meanwhile. An
// unknown id gives nullopt.
std::optional<Student> StudentsTab::liveStudent(const QString& studentId) const {
    for (const Student& student : controller_->live())
        if (student.id == studentId) return student;
    return std::nullopt;
}

void StudentsTab::shareClass() {
    if (packages_ && !controller_->state().deleting) packages_->shareClass(controller_->loadedClass());
}

// The mode changes first and the focus follows, so the keys that move rows work without a click on
// the list.
void StudentsTab::enterEditMode() {
    controller_->enterEditMode();
    list_->setFocus(Qt::OtherFocusReason);
}

void StudentsTab::saveCurrentEditSession() { controller_->saveCurrentEditSession(); }

void StudentsTab::cancelCurrentEditSession() {
    if (!controller_->isEditMode()) return;
    // Asks only when something would be lost. A refusal leaves the session as it is, draft and
    // selection included.
    if (controller_->hasPendingEditChanges()) {
        QPointer<StudentsTab> self(this);
        const bool discard = askDiscardChanges(seams_.desktop, this);
        if (!self || !discard) return;
    }
    controller_->leaveEditMode();
}

void StudentsTab::copyStudentsAsText() { controller_->copyStudentsAsText(); }

void StudentsTab::addOneStudent() {
    // Disabling the button is not enough, since Ctrl+N and the empty state's button also lead
    // here.
    if (controller_->state().deleting) return;
    // The sort order is taken once, before the dialog opens, and used for both the preview and the
    // new student, so the two agree. Without one there is nowhere to put the student and no dialog
    // opens.
    const std::optional<std::int64_t> order = controller_->nextSortOrder();
    if (!order) return;
    StudentProfileDialogArgs args;
    args.title = ClassTexts::tr("Add Student");
    args.submitLabel = ClassTexts::tr("Add Student");
    args.previewClassGroupId = controller_->classId();
    args.previewRosterPosition = *order;
    // The dialog runs its own event loop, in which the tab may be deleted. self turns null in that
    // case and must be tested before any member is touched.
    QPointer<StudentsTab> self(this);
    const auto entered = StudentProfileDialog::ask(this, std::move(args), seams_.photoSources, seams_.photos);
    if (!self || !entered) return;
    controller_->addStudent(*entered, *order);
}

void StudentsTab::pasteList() {
    if (controller_->state().deleting) return;
    const std::optional<std::int64_t> order = controller_->nextSortOrder();
    if (!order) return;
    PasteStudentListDialog dialog(controller_->classId(), *order, seams_.desktop, seams_.clock, this);
    QPointer<StudentsTab> self(this);
    if (seams_.desktop.runModal(dialog) != QDialog::Accepted || !self) return;
    controller_->addStudents(dialog.result());
}

void StudentsTab::importFile() {
    if (controller_->state().deleting) return;
    const std::optional<std::int64_t> order = controller_->nextSortOrder();
    if (!order) return;
    QPointer<StudentsTab> self(this);
    // An import that yields no list adds nothing. The students are built from the class id and the
    // sort order taken above.
    const auto students = showImportStudentsDialog(this, seams_.desktop, seams_.notifications, controller_->classId(),
                                                   *order, seams_.clock);
    if (self && students) controller_->addStudents(*students);
}

void StudentsTab::editStudent(const QString& studentId) {
    const std::optional<Student> student = liveStudent(studentId);
    if (!student || !controller_->isEditMode()) return;
    StudentProfileDialogArgs args;
    args.title = ClassTexts::tr("Edit Student");
    args.submitLabel = ClassTexts::tr("Save");
    args.initialDisplayName = student->displayName;
    args.initialStudentCode = student->studentCode;
    // No colour is passed as an invalid QColor. fromRgba keeps the alpha part of the stored value,
    // which the QColor constructor taking a QRgb would drop.
    args.initialColor = student->color ? QColor::fromRgba(QRgb(*student->color)) : QColor();
    args.initialDefaultColorValue = student->defaultColorValue;
    args.initialIsActive = student->isActive;
    args.initialIsPinned = student->isPinned;
    args.initialAvatarImageSha256 = student->avatarImageSha256;
    args.showPinnedToggle = true;
    QPointer<StudentsTab> self(this);
    const auto entered = StudentProfileDialog::ask(this, std::move(args), seams_.photoSources, seams_.photos);
    if (!self || !entered) return;
    // The controller gets the student as it was when the dialog opened, together with what was
    // entered.
    controller_->updateProfile(*student, *entered);
}

// Unlike editStudent this does not ask for edit mode, so a photo can be changed in either mode.
void StudentsTab::editAvatar(const QString& studentId) {
    const std::optional<Student> student = liveStudent(studentId);
    if (!student) return;
    QPointer<StudentsTab> self(this);
    const auto edited = StudentAvatarEditDialog::ask(this, *student, seams_.photoSources, seams_.tracker, notices_,
                                                     seams_.photos);
    if (!self || !edited) return;
    controller_->updateAvatar(*student, *edited);
}

void StudentsTab::sortStudents() {
    if (!controller_->isEditMode() || controller_->isBusy()) return;
    QPointer<StudentsTab> self(this);
    // The dialog starts from the live students and the current draft, so earlier drags count. Its
    // answer only replaces the draft order; saving is a separate step.
    const auto sorted = showSortStudentsDialog(this, seams_.desktop, notices_, controller_->live(),
                                               controller_->state().draftOrder);
    if (self && sorted) controller_->setDraftOrder(*sorted);
}

void StudentsTab::deleteSelected() {
    // The count is for the guard and the question. No ids are passed on; the controller works from
    // its own selection.
    const auto count = std::int64_t(controller_->state().selectedIds.size());
    if (!controller_->isEditMode() || count == 0 || controller_->state().deleting) return;
    QuestionDialog dialog({ClassTexts::tr("Delete Students"), ClassTexts::deleteStudentsQuestion(count),
                           ClassTexts::tr("Cancel"), ClassTexts::tr("Delete")},
                          this);
    applyButtonRole(*dialog.confirmButton(), ButtonRole::danger);
    QPointer<StudentsTab> self(this);
    if (seams_.desktop.runModal(dialog) != QDialog::Accepted || !self) return;
    controller_->deleteSelected();
}

// One flag picks the title, the question, the button text and the value handed to the controller,
// so what the user confirms is what is applied. It does nothing without a selection or while the
// controller is busy.
void StudentsTab::setSelectedActive(bool active) {
    const auto count = std::int64_t(controller_->state().selectedIds.size());
    if (!controller_->isEditMode() || count == 0 || controller_->isBusy()) return;
    QuestionDialog dialog({active ? ClassTexts::tr("Set Active?") : ClassTexts::tr("Set Inactive?"),
                           ClassTexts::setStudentsActiveQuestion(count, active), ClassTexts::tr("Cancel"),
                           active ? ClassTexts::tr("Set Active") : ClassTexts::tr("Set Inactive")},
                          this);
    QPointer<StudentsTab> self(this);
    if (seams_.desktop.runModal(dialog) != QDialog::Accepted || !self) return;
    controller_->setSelectedActive(active);
}

}  // namespace sk
