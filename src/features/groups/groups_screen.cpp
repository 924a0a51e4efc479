/*
 * Shows the groups as a list that can be searched and sorted, and deletes the selected ones.
 * rebuild() reads the sources, keeps the ordered groups, the stored order and the Link IDs in
 * members and picks the state the frame shows; showGroups() turns those members into rows under
 * the current search and sort. A change in the sources runs rebuild(), while a new query runs just
 * showGroups() and reads no source again. A bulk delete collects the usages, asks once and then
 * deletes group by group.
 */
#include "features/groups/groups_screen.h"

#include "application/groups/group_service.h"
#include "features/groups/group_list_items.h"
#include "features/groups/group_texts.h"
#include "features/groups/group_usage_warning.h"
#include "state/lists/bulk_selection_notifier.h"
#include "state/lists/group_order.h"
#include "state/notifications/app_notification_service.h"
#include "state/panels/panel_sources.h"
#include "state/settings/list_order.h"
#include "ui/dialogs/dependency_impact_dialog.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/lists/empty_state.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/router/app_router.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Shared by the frame's create action and the button of the empty state, so that both lead to the
// same place.
const QString kNewGroupRoute = QStringLiteral("/groups/new");

// Both arguments go unused, so the placeholder rows are all alike.
QWidget* groupPlaceholderRow(int, bool) {
    AppSkeletonListTile::Options options;
    options.leading = LineGlyph::folderOpen;
    options.trailing = LineGlyph::chevronRight;
    options.titleLines = {QStringLiteral("Group name placeholder")};
    options.subtitleLines = {QStringLiteral("A short description of the list"), QStringLiteral("12 items")};
    return new AppSkeletonListTile(options);
}

// Looked up at each call instead of being kept, so that the constructor and retranslate() both get
// the language of the moment.
QString groupsSearchHint() { return GroupTexts::tr("Search groups..."); }

}  // namespace

GroupsScreen::GroupsScreen(std::unique_ptr<PanelSources> sources, GroupsScreenSeams seams, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), seams_(std::move(seams)) {
    LibraryListFrameOptions options;
    options.view.context = PageViewContext::groupsHome;
    options.view.searchHint = groupsSearchHint();
    options.view.sortOptions = buildStandardSortOptions();
    options.view.editEnabled = true;
    options.view.listKey = kGroupsListKey;
    options.view.selectionScope = kGroupsListSelectionScope;
    options.view.bulkDelete = [this](QStringList ids) { return deleteSelectedGroups(std::move(ids)); };
    options.list.listKey = kGroupsListKey;
    options.list.selectionScope = kGroupsListSelectionScope;
    options.list.showsAvatars = true;
    options.list.rowTextPainter = paintGroupRowText;
    options.list.rowHeight = groupRowHeight;
    options.placeholder = groupPlaceholderRow;
    options.createRoute = kNewGroupRoute;
    frame_ = new LibraryListFrame(std::move(options), seams_.view, seams_.list, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame_);
    connect(frame_, &LibraryListFrame::queryChanged, this, &GroupsScreen::showGroups);
    // Hands the frame its error, empty and no-results states, so it has to come before the first
    // rebuild(), which may already show one of them.
    retranslate();
    sources_->setOnChange([this] { rebuild(); });
    rebuild();
}

// The callback holds a bare `this`; emptying it first keeps a late change from running rebuild()
// on a screen that is being destroyed.
GroupsScreen::~GroupsScreen() { sources_->setOnChange({}); }

// Makes the three state widgets anew at each call, because their texts are passed in as finished
// strings.
void GroupsScreen::retranslate() {
    frame_->contentView()->setTexts(groupsSearchHint(), buildStandardSortOptions());
    frame_->setCreateText(GroupTexts::tr("Create Group"));
    auto* error = new EmptyState({.icon = LineGlyph::errorCircle,
                                  .title = GroupTexts::tr("Error loading groups"),
                                  .action = {GroupTexts::tr("Retry"), [this] { seams_.retry(); }},
                                  .modular = true,
                                  .fillsViewport = true});
    auto* empty = new EmptyState(
        {.title = GroupTexts::tr("No groups yet"),
         .message = GroupTexts::tr(
             "Create a reusable list like Teachers, Subjects, or Rooms and link it to dropdown fields."),
         .action = {GroupTexts::tr("Create New Group"), [this] { seams_.list.router.go(kNewGroupRoute); }},
         .variant = EmptyStateVariant::contentCard,
         .modular = true,
         .fillsViewport = true,
         .materialIcon = QStringLiteral("dataset_linked")});
    auto* none = new EmptyState(
        searchMissOptions(GroupTexts::tr("No groups found"), [this] { frame_->contentView()->clearSearch(); }));
    frame_->setStates(error, empty, none);
}

void GroupsScreen::rebuild() {
    sources_->beginBuild();
    const AsyncValue<std::vector<Group>>& groups = sources_->groups();
    storedOrder_ = sources_->listOrder(kGroupsListKey);
    const PageSortOption sort = sources_->pageViewSettings(PageViewContext::groupsHome).sortOption;
    linkIds_ = sources_->groupConnectionLinkIds();
    // Without data, ordered_ keeps the groups of the last build that had some.
    if (groups.hasData()) ordered_ = orderGroups(groups.data(), storedOrder_, sort);
    sources_->endBuild();

    // Loading and failure are settled first: ordered_ can also be empty because nothing has
    // arrived yet, and that must not read as "No groups yet".
    if (groups.isLoading()) return frame_->showState(Shown::loading);
    if (groups.hasError()) return frame_->showState(Shown::error);
    if (ordered_.empty()) return frame_->showState(Shown::empty);
    QStringList ids;
    for (const Group& group : ordered_) ids.append(group.id);
    // The frame has to be in its list state before showGroups(), which returns at once in any
    // other.
    frame_->showList(ids, !storedOrder_.isEmpty());
    showGroups();
}

void GroupsScreen::showGroups() {
    if (shown() != Shown::list) return;
    std::vector<ModularListItem> items;
    // Ordered once more, because the view's current sort option may differ from the page view
    // setting rebuild() used. A group without an entry in linkIds_ gets an empty list.
    for (const Group& group : filterGroups(orderGroups(ordered_, storedOrder_, contentView()->sortOption()),
                                           contentView()->searchText()))
        items.push_back(groupListItem(group, linkIds_.value(group.id)));
    frame_->setItems(std::move(items));
}

// The usages of all the groups go into one list, so one dialog covers the whole selection.
// Deleting stops at the first failure: with ids a, b and c and an error at b, a is already gone, c
// is not tried, and the result is false.
QCoro::Task<bool> GroupsScreen::deleteSelectedGroups(QStringList ids) {
    if (ids.isEmpty()) co_return true;
    std::vector<DependencyImpactEntry> rows;
    for (const QString& id : ids) {
        // A lookup that fails counts as a group no field uses.
        const auto usages = seams_.groups.getGroupUsage(id);
        if (usages.isFailure()) continue;
        for (DependencyImpactEntry& row : groupUsageRows(usages.value())) rows.push_back(std::move(row));
    }
    // The screen may go away while the dialog is open; `self` is then null and the task ends
    // before it touches a member again.
    QPointer<GroupsScreen> self(this);
    if (!confirmDeletion(ids.size(), std::move(rows)) || !self) co_return false;
    AppNotificationService notices(seams_.list.notifications);
    for (const QString& id : ids) {
        const auto deleted = seams_.groups.deleteGroup(id);
        if (deleted.isFailure()) {
            notices.showError(GroupTexts::groupError(deleted.error()));
            co_return false;
        }
    }
    notices.showSuccess(GroupTexts::tr("Changes saved"));
    co_return true;
}

// `count` is the number of groups, `rows` has one entry per linked field: one group used by three
// fields gives a count of 1 and three rows. Any row leads to the warning, none to the plain
// question. Closing either dialog without accepting it counts as a no.
bool GroupsScreen::confirmDeletion(qsizetype count, std::vector<DependencyImpactEntry> rows) {
    const QString confirm = GroupTexts::tr("Delete Selected");
    if (!rows.empty()) {
        DependencyImpactDialog warning(linkedGroupWarning(std::move(rows), confirm), this);
        return seams_.view.desktop.runModal(warning) == QDialog::Accepted;
    }
    QuestionDialog dialog(
        {confirm, GroupTexts::tr("%1 selected").arg(count), GroupTexts::tr("Cancel"), confirm}, this);
    applyButtonRole(*dialog.confirmButton(), ButtonRole::danger);
    return seams_.view.desktop.runModal(dialog) == QDialog::Accepted;
}

void GroupsScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // Rows carry translated texts too, such as the item count, so they are built again from
        // the members.
        retranslate();
        showGroups();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
