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
#include "state/settings/list_order_notifier.h"
#include "ui/dialogs/dependency_impact_dialog.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_content_loading.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/router/app_router.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace sk {
namespace {

const QString kNewGroupRoute = QStringLiteral("/groups/new");

QWidget* groupPlaceholderRow(int, bool) {
    AppSkeletonListTile::Options options;
    options.leading = LineGlyph::folderOpen;
    options.trailing = LineGlyph::chevronRight;
    options.titleLines = {QStringLiteral("Group name placeholder")};
    options.subtitleLines = {QStringLiteral("A short description of the list"), QStringLiteral("12 items")};
    return new AppSkeletonListTile(options);
}

}  // namespace

GroupsScreen::GroupsScreen(std::unique_ptr<PanelSources> sources, GroupsScreenSeams seams, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), seams_(std::move(seams)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildStates());

    create_ = new QPushButton(this);
    applyButtonRole(*create_, ButtonRole::filled);
    create_->setIcon(materialIcon(u"add", palette().color(QPalette::HighlightedText)));
    create_->setMinimumHeight(48);
    connect(create_, &QPushButton::clicked, this, [this] { seams_.list.router.go(kNewGroupRoute); });
    connect(new QShortcut(QKeySequence::New, this), &QShortcut::activated, create_, &QPushButton::click);

    connect(view_, &ModularContentView::searchChanged, this, &GroupsScreen::showGroups);
    connect(view_, &ModularContentView::sortChanged, this, &GroupsScreen::showGroups);
    sources_->setOnChange([this] { rebuild(); });
    create_->setText(GroupTexts::tr("Create Group"));
    rebuild();
}

GroupsScreen::~GroupsScreen() { sources_->setOnChange({}); }

QWidget* GroupsScreen::buildStates() {
    states_ = new QStackedWidget(this);
    loading_ = new ModularContentLoadingView(GroupTexts::tr("Search groups..."), buildStandardSortOptions(),
                                             new ModularContentListSkeleton(groupPlaceholderRow, 6),
                                             seams_.view.desktop, nullptr, seams_.list.animation);
    states_->addWidget(loading_);

    ModularViewOptions options;
    options.context = PageViewContext::groupsHome;
    options.searchHint = GroupTexts::tr("Search groups...");
    options.sortOptions = buildStandardSortOptions();
    options.editEnabled = true;
    options.listKey = kGroupsListKey;
    options.selectionScope = kGroupsListSelectionScope;
    options.bulkDelete = [this](QStringList ids) { return deleteSelectedGroups(std::move(ids)); };
    view_ = new ModularContentView(std::move(options), seams_.view);
    body_ = new QStackedWidget(view_);
    ModularListOptions listOptions;
    listOptions.listKey = kGroupsListKey;
    listOptions.selectionScope = kGroupsListSelectionScope;
    listOptions.showsAvatars = true;
    listOptions.rowTextPainter = paintGroupRowText;
    listOptions.rowHeight = groupRowHeight;
    list_ = new ModularContentList(std::move(listOptions), seams_.list, body_);
    list_->viewport()->setAutoFillBackground(false);  // the rows' cards sit on the page itself
    body_->addWidget(list_);
    view_->setBody(body_);
    states_->addWidget(view_);
    buildEmptyStates();
    return states_;
}

void GroupsScreen::buildEmptyStates() {
    replaceEmptyState(*states_, error_,
                      new EmptyState({.icon = LineGlyph::errorCircle,
                                      .title = GroupTexts::tr("Error loading groups"),
                                      .action = {GroupTexts::tr("Retry"), [this] { seams_.retry(); }},
                                      .modular = true,
                                      .fillsViewport = true}));
    replaceEmptyState(
        *states_, empty_,
        new EmptyState(
            {.title = GroupTexts::tr("No groups yet"),
             .message = GroupTexts::tr(
                 "Create a reusable list like Teachers, Subjects, or Rooms and link it to dropdown fields."),
             .action = {GroupTexts::tr("Create New Group"),
                        [this] { seams_.list.router.go(kNewGroupRoute); }},
             .variant = EmptyStateVariant::contentCard,
             .modular = true,
             .fillsViewport = true,
             .materialIcon = QStringLiteral("dataset_linked")}));
    replaceEmptyState(*body_, noResults_,
                      new EmptyState({.title = GroupTexts::tr("No groups found"),
                                      .message = GroupTexts::tr("Try a different search term."),
                                      .modular = true,
                                      .fillsViewport = true,
                                      .materialIcon = QStringLiteral("search_off")}));
}

QWidget* GroupsScreen::currentState() const { return states_->currentWidget(); }

void GroupsScreen::rebuild() {
    sources_->beginBuild();
    const AsyncValue<std::vector<Group>>& groups = sources_->groups();
    storedOrder_ = sources_->listOrder(kGroupsListKey);
    const PageSortOption sort = sources_->pageViewSettings(PageViewContext::groupsHome).sortOption;
    linkIds_ = sources_->groupConnectionLinkIds();
    if (groups.hasData()) ordered_ = orderGroups(groups.data(), storedOrder_, sort);
    sources_->endBuild();

    if (groups.isLoading())
        shown_ = Shown::loading;
    else if (groups.hasError())
        shown_ = Shown::error;
    else if (ordered_.empty())
        shown_ = Shown::empty;
    else
        shown_ = Shown::list;
    QWidget* pages[] = {loading_, error_, empty_, view_};
    states_->setCurrentWidget(pages[static_cast<int>(shown_)]);
    if (shown_ != Shown::list) return;

    QStringList ids;
    for (const Group& group : ordered_) ids.append(group.id);
    view_->setCurrentIds(ids);
    view_->setAvailableIds(ids);
    if (!storedOrder_.isEmpty() && !syncQueued_) {
        // Groups that left the list drop out of the stored order and new ones join its end; after
        // the frame, so that the store's change comes back as a new build rather than inside this one.
        syncQueued_ = true;
        QTimer::singleShot(0, this, [this, ids] {
            syncQueued_ = false;
            seams_.view.orders.syncWithItems(kGroupsListKey, ids);
        });
    }
    showGroups();
}

void GroupsScreen::showGroups() {
    if (shown_ != Shown::list) return;
    const std::vector<Group> visible =
        filterGroups(orderGroups(ordered_, storedOrder_, view_->sortOption()), view_->searchText());
    if (visible.empty()) {
        body_->setCurrentWidget(noResults_);
        return;
    }
    std::vector<ModularListItem> items;
    items.reserve(visible.size());
    for (const Group& group : visible) items.push_back(groupListItem(group, linkIds_.value(group.id)));
    list_->setItems(std::move(items));
    body_->setCurrentWidget(list_);
}

QCoro::Task<bool> GroupsScreen::deleteSelectedGroups(QStringList ids) {
    if (ids.isEmpty()) co_return true;
    std::vector<DependencyImpactEntry> rows;
    for (const QString& id : ids) {
        // A lookup that fails counts as a group no field uses.
        const auto usages = seams_.groups.getGroupUsage(id);
        if (usages.isFailure()) continue;
        for (DependencyImpactEntry& row : groupUsageRows(usages.value())) rows.push_back(std::move(row));
    }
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

void GroupsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCreateButton();
}

void GroupsScreen::placeCreateButton() {
    create_->adjustSize();
    create_->move(width() - create_->width() - 24, height() - create_->height() - 24);
    create_->raise();
}

void GroupsScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        create_->setText(GroupTexts::tr("Create Group"));
        placeCreateButton();
        buildEmptyStates();
        if (shown_ == Shown::list) showGroups();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
