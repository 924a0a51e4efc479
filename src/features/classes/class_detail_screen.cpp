/*
 * Puts the class page together: a strip with two tabs and a menu button above a stack with the
 * students and history pages. The sources, the students controller and the package controller
 * signal changes, and the page answers by rebuilding the menu or by syncing the app bar from the
 * current flags. Menu choices and Ctrl+E pass through one dispatcher, which goes to the students
 * tab, the package controller or the class actions; archive, restore and delete ask a question
 * first. Leaving with pending edits asks whether to discard them.
 */
#include "features/classes/class_detail_screen.h"

#include "features/classes/class_detail_menu.h"
#include "features/classes/class_package_controller.h"
#include "features/classes/class_texts.h"
#include "state/classes/class_detail_sources.h"
#include "state/shell/deferred_app_bar_actions.h"
#include "ui/dialogs/discard_changes_dialog.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kMenuWidth = 260;

QLatin1String yesNo(bool flag) { return flag ? QLatin1String("true") : QLatin1String("false"); }

// Turns the menu's data into the button's entries. The value string is what comes back when a line
// is chosen; only the delete line is marked destructive and has its icon in the danger colour.
std::vector<AppAnchorMenuEntry> anchorEntries(const std::vector<ClassMenuEntry>& menu, const QColor& ink,
                                              const QColor& danger) {
    std::vector<AppAnchorMenuEntry> entries;
    for (const ClassMenuEntry& entry : menu) {
        if (!entry.action) {
            entries.push_back(AppAnchorMenuEntry::separator());
            continue;
        }
        const bool destructive = *entry.action == ClassMenuAction::deleteClass;
        AppAnchorMenuEntry line;
        line.value = classMenuValue(*entry.action);
        line.label = classMenuLabel(*entry.action);
        line.icon = materialIcon(classMenuIcon(*entry.action), destructive ? danger : ink);
        line.enabled = entry.enabled;
        line.destructive = destructive;
        entries.push_back(std::move(line));
    }
    return entries;
}

}  // namespace

// Members are built in the order of their declaration, not of this list: actions_, routePath_ and
// appBar_ read sources_ or seams_, which must therefore be declared before them. The parameters
// are already moved from by then, so the initializers read the members instead.
ClassDetailScreen::ClassDetailScreen(std::unique_ptr<ClassDetailSources> sources, ClassDetailScreenSeams seams,
                                     QWidget* parent)
    : QWidget(parent),
      sources_(std::move(sources)),
      seams_(std::move(seams)),
      actions_({*sources_, seams_.classes, seams_.tab.notifications, seams_.tab.navigate}),
      routePath_(QStringLiteral("/classes/") + sources_->classId()),
      appBar_(new DeferredAppBarActions(seams_.appBar, routePath_, [this] { return appBarActions(); }, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Comes before the connections below because it creates tabs_ and menu_. Adding the first tab
    // already makes QTabBar emit currentChanged; with no handler connected yet, nothing reaches
    // for pages_ before it exists.
    column->addWidget(buildHeader());
    pages_ = new QStackedWidget(this);
    students_ = new StudentsTab(
        std::make_unique<StudentsTabController>(StudentsTabCollaborators{
            *sources_, seams_.students, seams_.classes, seams_.tab.notifications, seams_.tab.desktop}),
        seams_.tab, pages_);
    // Without a history factory an empty widget fills the place, so that the stack still has a
    // page at index 1: the tab index is used directly as the page index.
    history_ = seams_.makeHistoryTab ? seams_.makeHistoryTab(pages_) : new QWidget(pages_);
    pages_->addWidget(students_);
    pages_->addWidget(history_);
    column->addWidget(pages_, 1);

    // Without packages there is no controller, and showClass leaves Export off. With them, the
    // changed signal rebuilds the menu, so that Export goes off during an export and comes back
    // after it.
    if (seams_.tab.packages) {
        packages_ = new ClassPackageController(*seams_.tab.packages, seams_.tab.notifications, this);
        connect(packages_, &ClassPackageController::changed, this, &ClassDetailScreen::showClass);
    }
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        pages_->setCurrentIndex(index);
        syncAppBar();
    });
    connect(menu_, &AppAnchorMenuButton::selected, this, [this](const QVariant& value) {
        if (const auto action = classMenuActionOf(value.toString())) choose(*action);
    });
    connect(&students_->controller(), &StudentsTabController::changed, this, &ClassDetailScreen::followStudents);
    connect(sources_.get(), &ClassDetailSources::classChanged, this, &ClassDetailScreen::showClass);
    // Announced after the frame, so that the page shows when the notice comes.
    connect(sources_.get(), &ClassDetailSources::creationNoticeChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { actions_.announceCreation(); }); });
    // Catches a notice raised before the connection above was made. If both calls are queued, the
    // first to find the notice clears it and the other returns false.
    QTimer::singleShot(0, this, [this] { actions_.announceCreation(); });

    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this), &QShortcut::activated, this,
            [this] { choose(ClassMenuAction::edit); });
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] {
        if (students_->controller().hasPendingEditChanges()) students_->saveCurrentEditSession();
    });

    tabs_->setTabText(0, ClassTexts::tr("Students"));
    tabs_->setTabText(1, ClassTexts::tr("History"));
    // Signals tell only of later changes, so the menu and the app bar are brought to the present
    // state once here.
    showClass();
    followStudents();
}

ClassDetailScreen::~ClassDetailScreen() = default;

QWidget* ClassDetailScreen::buildHeader() {
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 0, 8, 0);
    strip->setMinimumHeight(48);
    tabs_ = new QTabBar(strip);
    tabs_->setObjectName(QStringLiteral("pageTabs"));
    tabs_->addTab(QString());
    tabs_->addTab(QString());
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    row->addWidget(tabs_);
    row->addStretch();
    auto* trigger = new QToolButton;
    trigger->setIcon(materialIcon(u"more_vert", palette().color(QPalette::WindowText)));
    trigger->setIconSize(QSize(24, 24));
    trigger->setAutoRaise(true);
    trigger->setMinimumSize(40, 40);
    menu_ = new AppAnchorMenuButton(trigger, {}, kMenuWidth, strip);
    row->addWidget(menu_);
    return strip;
}

const QString& ClassDetailScreen::appliedAppBarSignature() const { return appBar_->appliedSignature(); }

// With no data, or with data that holds no class, the group is empty and the menu offers pin,
// activate and archive.
void ClassDetailScreen::showClass() {
    const auto loaded = sources_->classGroup();
    const std::optional<ClassGroup> group = loaded.hasData() ? loaded.data() : std::nullopt;
    menu_->setEntries(anchorEntries(classDetailMenu(group, packages_ && !packages_->state().exporting),
                                    palette().color(QPalette::WindowText),
                                    installedColorScheme().error));
    // An icon alone: screen readers read the tip's words.
    menu_->trigger()->setToolTip(ClassTexts::tr("More options"));
    menu_->trigger()->setAccessibleName(ClassTexts::tr("More options"));
}

// Edit mode hides the menu, while the app bar takes over with its own buttons; leaving edit mode
// brings the menu back.
void ClassDetailScreen::followStudents() {
    menu_->setVisible(!students_->controller().isEditMode());
    syncAppBar();
}

ClassDetailAppBarInputs ClassDetailScreen::appBarInputs() const {
    const StudentsTabController& tab = students_->controller();
    return {tab.isEditMode(), tabs_->currentIndex() == 0, tab.isSavingEditChanges(), tab.hasPendingEditChanges()};
}

// The string stands for the flags: in edit mode on the students tab, with nothing changed yet, it
// reads editMode=true;students=true;saving=false;pending=false. Each flag that shapes the buttons
// must be in it, or a change of that flag alone would leave the string as it was.
void ClassDetailScreen::syncAppBar() {
    const ClassDetailAppBarInputs inputs = appBarInputs();
    appBar_->sync(QStringLiteral("editMode=%1;students=%2;saving=%3;pending=%4")
                      .arg(yesNo(inputs.editMode), yesNo(inputs.studentsTabShown), yesNo(inputs.saving),
                           yesNo(inputs.pendingChanges)));
}

// The handlers are handed to the app bar, outside the page, so they hold a QPointer and do nothing
// once the page is gone.
std::optional<ShellAppBarActions> ClassDetailScreen::appBarActions() {
    QPointer<ClassDetailScreen> self(this);
    return classDetailAppBarActions(
        appBarInputs(), makeShellAppBarAction([self] { if (self) self->students_->cancelCurrentEditSession(); }),
        makeShellAppBarAction([self] { if (self) self->students_->saveCurrentEditSession(); }));
}

void ClassDetailScreen::choose(ClassMenuAction action) {
    switch (action) {
        case ClassMenuAction::edit:
            // The students tab is selected first, so that editing started from the history tab is
            // in view and gets its app bar buttons.
            tabs_->setCurrentIndex(0);
            students_->enterEditMode();
            return;
        case ClassMenuAction::copyStudentsText: return students_->copyStudentsAsText();
        case ClassMenuAction::pin: return actions_.setPinned(true);
        case ClassMenuAction::unpin: return actions_.setPinned(false);
        case ClassMenuAction::activate: return actions_.setActive(true);
        case ClassMenuAction::deactivate: return actions_.setActive(false);
        case ClassMenuAction::exportPackage:
            if (packages_) packages_->exportClass(students_->controller().loadedClass());
            return;
        case ClassMenuAction::archive: return confirmArchived(true);
        case ClassMenuAction::restore: return confirmArchived(false);
        case ClassMenuAction::deleteClass: return confirmDelete();
    }
}

void ClassDetailScreen::confirmArchived(bool archived) {
    const QuestionDialogTexts texts =
        archived ? QuestionDialogTexts{ClassTexts::tr("Archive class"),
                                       ClassTexts::tr("Move this class to Classes Archives?") + QLatin1Char(' ') +
                                           ClassTexts::tr("It stays included in exports and backups."),
                                       ClassTexts::tr("Cancel"), ClassTexts::tr("Archive")}
                 : QuestionDialogTexts{ClassTexts::tr("Restore class"),
                                       ClassTexts::tr("Restore this class to the main Classes list?"),
                                       ClassTexts::tr("Cancel"), ClassTexts::tr("Restore")};
    QuestionDialog dialog(texts, this);
    QPointer<ClassDetailScreen> self(this);
    // Other events can run while the question is open, so self is tested after runModal returns
    // and before actions_, a member, is used.
    if (seams_.tab.desktop.runModal(dialog) != QDialog::Accepted || !self) return;
    actions_.setArchived(archived);
}

void ClassDetailScreen::confirmDelete() {
    QuestionDialog dialog({ClassTexts::tr("Delete"), ClassTexts::tr("Are you sure you want to delete this class?"),
                           ClassTexts::tr("Cancel"), ClassTexts::tr("Delete"),
                           ClassTexts::tr("The class will be removed from the list. Records will be kept in history "
                                          "for reference.")},
                          this);
    applyButtonRole(*dialog.confirmButton(), ButtonRole::danger);
    QPointer<ClassDetailScreen> self(this);
    if (seams_.tab.desktop.runModal(dialog) != QDialog::Accepted || !self) return;
    actions_.deleteClass();
}

// Without pending edits the page is left at once, even in edit mode. Otherwise the question
// decides: keeping the edits answers stay, discarding them ends edit mode and answers leave. If
// the page went away meanwhile, the answer is leave; tab belongs to the page, so it is not used
// before that check.
QCoro::Task<LeaveAnswer> ClassDetailScreen::canLeave() {
    StudentsTabController& tab = students_->controller();
    if (!tab.hasPendingEditChanges()) co_return LeaveAnswer::leave;
    QPointer<ClassDetailScreen> self(this);
    const bool discard = askDiscardChanges(seams_.tab.desktop, this);
    if (!self) co_return LeaveAnswer::leave;
    if (!discard) co_return LeaveAnswer::stay;
    // The class page itself stays in its section, out of edit mode.
    tab.leaveEditMode();
    co_return LeaveAnswer::leave;
}

// Only a plain Escape in edit mode is taken here. Other keys go to the base class, which ignores
// them so that they can reach the parent.
void ClassDetailScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        students_->controller().isEditMode()) {
        students_->cancelCurrentEditSession();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClassDetailScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        tabs_->setTabText(0, ClassTexts::tr("Students"));
        tabs_->setTabText(1, ClassTexts::tr("History"));
        showClass();
        // The signature holds flags, not words, so it reads the same in the new language.
        // Forgetting the applied one lets the next sync register the buttons again with their new
        // labels.
        appBar_->forget();
        syncAppBar();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
