/*
 * Shows the teacher's classes in a LibraryListFrame and keeps that list in step with its data
 * sources. A change in the sources runs rebuild, which reads the classes, stored order, sort and
 * student counts, picks the state to show and, when there are classes, hands over to showClasses.
 * A changed query in the frame runs showClasses alone, which works from the members rebuild left
 * behind and reads none of the sources. retranslate builds the texts and the state widgets, so it
 * runs before the first rebuild and again when the language changes.
 */
#include "features/classes/classes_screen.h"

#include "application/classes/class_group_service.h"
#include "core/time/clock.h"
#include "features/classes/class_list_items.h"
#include "features/classes/class_texts.h"
#include "state/lists/bulk_selection_notifier.h"
#include "state/lists/class_group_order.h"
#include "state/notifications/app_notification_service.h"
#include "state/panels/panel_sources.h"
#include "state/settings/list_order.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/lists/empty_state.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/router/app_router.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

const QString kCreateRoute = QStringLiteral("/classes/new");

QWidget* placeholderRow(int, bool) {
    AppSkeletonListTile::Options options;
    options.leading = LineGlyph::folderOpen;
    options.trailing = LineGlyph::chevronRight;
    options.titleLines = {QStringLiteral("Class name placeholder")};
    options.subtitleLines = {QStringLiteral("24 students"), QStringLiteral("Updated recently")};
    return new AppSkeletonListTile(options);
}

// A function and not a constant, so that each call translates into the language installed at that
// moment; the constructor and retranslate both use it.
QString classesSearchHint() { return ClassTexts::tr("Search classes..."); }

}  // namespace

ClassesScreen::ClassesScreen(std::unique_ptr<PanelSources> sources, ClassesScreenSeams seams, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), seams_(std::move(seams)) {
    LibraryListFrameOptions options;
    options.view.context = PageViewContext::classesHome;
    options.view.searchHint = classesSearchHint();
    options.view.sortOptions = buildStandardSortOptions();
    options.view.editEnabled = true;
    options.view.listKey = kClassesListKey;
    options.view.selectionScope = kClassesListSelectionScope;
    options.view.bulkDelete = [this](QStringList ids) { return deleteSelectedClasses(std::move(ids)); };
    options.list.listKey = kClassesListKey;
    options.list.selectionScope = kClassesListSelectionScope;
    options.list.showsAvatars = true;
    options.placeholder = placeholderRow;
    options.createRoute = kCreateRoute;
    frame_ = new LibraryListFrame(std::move(options), seams_.view, seams_.list, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame_);
    connect(frame_, &LibraryListFrame::queryChanged, this, &ClassesScreen::showClasses);
    // The state widgets have to be in place before the first rebuild, which may go straight to the
    // loading, error or empty state. That first rebuild is called by hand and does not wait for a
    // change in the sources.
    retranslate();
    sources_->setOnChange([this] { rebuild(); });
    rebuild();
}

// The callback holds a bare `this`, so it is replaced by an empty one while the screen's members
// still exist.
ClassesScreen::~ClassesScreen() { sources_->setOnChange({}); }

void ClassesScreen::retranslate() {
    frame_->contentView()->setTexts(classesSearchHint(), buildStandardSortOptions());
    frame_->setCreateText(ClassTexts::tr("Create Class"));
    // EmptyState takes its texts as constructor options, so a new language means new widgets here,
    // not changed labels.
    frame_->setStates(new EmptyState({LineGlyph::errorCircle, ClassTexts::tr("Error loading classes"), {},
                                      {ClassTexts::tr("Retry"), [this] { seams_.retry(); }},
                                      EmptyStateVariant::centered, true, true, {}}),
                      new EmptyState({LineGlyph::folderOpen, ClassTexts::tr("No classes yet"),
                                      ClassTexts::tr("Create your first class to start managing students and records."),
                                      {ClassTexts::tr("Create New Class"), [this] { seams_.list.router.go(kCreateRoute); }},
                                      EmptyStateVariant::contentCard, true, true, {}}),
                      new EmptyState(searchMissOptions(ClassTexts::tr("No classes found"),
                                                       [this] { frame_->contentView()->clearSearch(); })));
}

// All reads of the sources sit between beginBuild and endBuild, and the frame is touched only
// afterwards. A new read belongs inside that pair.
void ClassesScreen::rebuild() {
    sources_->beginBuild();
    const AsyncValue<std::vector<ClassGroup>>& classes = sources_->classGroups();
    storedOrder_ = sources_->listOrder(kClassesListKey);
    const PageSortOption sort = sources_->pageViewSettings(PageViewContext::classesHome).sortOption;
    if (classes.hasData()) {
        // counts_ runs parallel to ordered_: counts_[i] belongs to ordered_[i], so the two are
        // refilled together. A count that has no data yet stands as 0. Without class data both
        // keep their former contents.
        ordered_ = orderClassGroups(classes.data(), storedOrder_, sort);
        counts_.clear();
        for (const ClassGroup& group : ordered_) counts_.push_back(sources_->studentCount(group.id).dataOr(0));
    }
    sources_->endBuild();

    // ordered_ is consulted last because it may be empty, or still hold earlier classes, while the
    // classes are loading or failed. Testing it first would show "No classes yet" during the first
    // load.
    if (classes.isLoading()) return frame_->showState(Shown::loading);
    if (classes.hasError()) return frame_->showState(Shown::error);
    if (ordered_.empty()) return frame_->showState(Shown::empty);
    QStringList ids;
    for (const ClassGroup& group : ordered_) ids.append(group.id);
    frame_->showList(ids, !storedOrder_.isEmpty());
    // Comes after showList, since showClasses returns at once unless the list is the state on
    // show.
    showClasses();
}

// Turns the members into visible rows: sorts by the option now chosen in the content view, drops
// what the search text does not match, then builds the items. An empty result still goes to
// setItems.
void ClassesScreen::showClasses() {
    if (shown() != Shown::list) return;
    // The rows are sorted anew below, so counts are looked up by id and not by position. With
    // ordered_ A, B and counts 24, 30, a sort that puts B first still finds 30 for B, where
    // position 0 would give 24.
    QHash<QString, std::int64_t> countOf;
    for (std::size_t i = 0; i < ordered_.size(); ++i) countOf.insert(ordered_[i].id, counts_[i]);
    const Timestamp now = seams_.clock.now();
    std::vector<ModularListItem> items;
    for (const ClassGroup& group : filterClassGroups(orderClassGroups(ordered_, storedOrder_, contentView()->sortOption()),
                                                     contentView()->searchText()))
        items.push_back(classListItem(group, countOf.value(group.id), now));
    frame_->setItems(std::move(items));
}

// Asks once for the whole selection, then deletes class by class. An empty selection returns true
// without a question; a cancelled question or a failed delete returns false.
QCoro::Task<bool> ClassesScreen::deleteSelectedClasses(QStringList ids) {
    if (ids.isEmpty()) co_return true;
    QuestionDialog dialog({ClassTexts::tr("Delete Selected"),
                           ClassTexts::tr("%1 selected").arg(ids.size()) + QStringLiteral("\n\n") +
                               ClassTexts::tr("The class will be removed from the list. Records will be kept in "
                                              "history for reference."),
                           ClassTexts::tr("Cancel"), ClassTexts::tr("Delete Selected")},
                          this);
    applyButtonRole(*dialog.confirmButton(), ButtonRole::danger);
    QPointer<ClassesScreen> self(this);
    const int answer = seams_.view.desktop.runModal(dialog);
    // self is tested before anything else because the screen may be gone when the modal dialog
    // returns, and the lines below use its members.
    if (!self || answer != QDialog::Accepted) co_return false;
    AppNotificationService notices(seams_.list.notifications);
    // Stops at the first failure and undoes nothing. With three ids and a failure on the second,
    // the first class stays deleted, the third is not tried, and one error is shown in place of
    // the success notice.
    for (const QString& id : ids) {
        const auto deleted = seams_.classes.deleteClassGroup(id);
        if (deleted.isFailure()) {
            notices.showError(ClassTexts::classError(deleted.error()));
            co_return false;
        }
    }
    notices.showSuccess(ClassTexts::tr("Changes saved"));
    co_return true;
}

void ClassesScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The rows carry translated text made when they were built, such as the student count, so
        // they are built again after the texts.
        showClasses();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
