/*
 * Shows one group and carries out its menu's actions. The sources call back on a change, and
 * rebuild reads group, usage and link ids afresh, picks one of five pages and, for a group, fills
 * the summary, both tabs and the menu. Actions write through the group service without touching
 * what is shown; group_ changes only in rebuild. Sharing and exporting run in the package
 * controller, whose signals refresh the button and menu. The pages must exist before the first
 * rebuild, and redirecting_ keeps a deletion and the news of it from leaving the page twice.
 */
#include "features/groups/group_detail_screen.h"

#include "application/groups/group_service.h"
#include "features/groups/group_card_list.h"
#include "features/groups/group_detail_parts.h"
#include "features/groups/group_package_controller.h"
#include "features/groups/group_texts.h"
#include "features/groups/group_usage_warning.h"
#include "state/notifications/app_notification_service.h"
#include "state/panels/panel_sources.h"
#include "ui/dialogs/dependency_impact_dialog.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/lists/empty_state.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/router/app_router.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

const QString kAllGroupsRoute = QStringLiteral("/groups");

QString couldNotSave() { return GroupTexts::groupError(GroupError::storageError); }

}  // namespace

GroupDetailScreen::GroupDetailScreen(QString groupId, std::unique_ptr<PanelSources> sources,
                                     GroupDetailScreenSeams seams, QWidget* parent)
    : QWidget(parent),
      groupId_(std::move(groupId)),
      sources_(std::move(sources)),
      seams_(seams),
      packages_(new GroupPackageController(seams_.packages, this)) {
    connect(packages_, &GroupPackageController::changed, this, &GroupDetailScreen::showPackageState);
    connect(packages_, &GroupPackageController::notice, this, &GroupDetailScreen::showPackageNotice);
    states_ = new QStackedWidget(this);
    loading_ = groupDetailSkeleton(seams_.animation, states_);
    states_->addWidget(loading_);
    // A blank page for the moment between the group's disappearance and the redirect.
    gone_ = new QWidget(states_);
    states_->addWidget(gone_);
    states_->addWidget(buildGroupPage());
    // Comes after buildGroupPage, since it fills itemsTab_ and usageTab_ and names the tabs and
    // menu trigger made there.
    buildEmptyStates();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(states_);
    sources_->setOnChange([this] { rebuild(); });
    rebuild();
}

// sources_ is a member and outlives this body; with the callback cleared it cannot call rebuild on
// a screen being torn down.
GroupDetailScreen::~GroupDetailScreen() { sources_->setOnChange({}); }

QWidget* GroupDetailScreen::currentState() const { return states_->currentWidget(); }

QWidget* GroupDetailScreen::currentTab() const { return tabViews_->currentWidget(); }

QWidget* GroupDetailScreen::buildGroupPage() {
    page_ = new QWidget(states_);
    auto* column = new QVBoxLayout(page_);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(12);
    summary_ = new GroupSummaryCard(page_);
    column->addWidget(summary_);
    connect(summary_->shareButton(), &QToolButton::clicked, this, [this] {
        // The button exists before a group has loaded, and group_ is empty again once the group is
        // gone.
        if (group_) packages_->shareGroup(*group_);
    });

    auto* bar = new QHBoxLayout;
    tabs_ = new QTabBar(page_);
    tabs_->setObjectName(QStringLiteral("pageTabs"));
    // Added blank, Items first and Usage second: buildEmptyStates sets the texts by index, and a
    // tab's index is passed on as its view's index, so the views below must be added in the same
    // order.
    tabs_->addTab({});
    tabs_->addTab({});
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    auto* trigger = new QToolButton;
    trigger->setIcon(materialIcon(u"more_vert", palette().color(QPalette::WindowText)));
    trigger->setIconSize({22, 22});
    trigger->setAutoRaise(true);
    menu_ = new AppAnchorMenuButton(trigger, {}, 240, page_);
    bar->addWidget(tabs_, 1, Qt::AlignLeft | Qt::AlignBottom);
    bar->addWidget(menu_, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(bar);

    tabViews_ = new QStackedWidget(page_);
    itemsTab_ = new QStackedWidget(tabViews_);
    items_ = new GroupCardList(itemsTab_);
    itemsTab_->addWidget(items_);
    tabViews_->addWidget(itemsTab_);
    usageTab_ = new QStackedWidget(tabViews_);
    usageLoading_ = groupUsageSkeleton(seams_.animation, usageTab_);
    usageTab_->addWidget(usageLoading_);
    usage_ = new GroupCardList(usageTab_);
    usageTab_->addWidget(usage_);
    tabViews_->addWidget(usageTab_);
    column->addWidget(tabViews_, 1);

    connect(tabs_, &QTabBar::currentChanged, tabViews_, &QStackedWidget::setCurrentIndex);
    connect(menu_, &AppAnchorMenuButton::selected, this,
            [this](const QVariant& value) { runMenuAction(value.toString()); });
    connect(usage_, &GroupCardList::opened, this, [this](int row) {
        // The cards are made from usages_ in order, so a row number indexes both; the check keeps
        // a number beyond the list from being used.
        if (row >= 0 && std::size_t(row) < usages_.size())
            seams_.router.go(QStringLiteral("/forms/templates/") + usages_[std::size_t(row)].templateId);
    });
    return page_;
}

// Runs at construction and again on a language change, because the states take their texts when
// they are made. It also sets the tab, menu trigger and archived tag labels, which rebuild leaves
// alone.
void GroupDetailScreen::buildEmptyStates() {
    replaceEmptyState(*states_, error_,
                      new EmptyState({.title = GroupTexts::tr("Error loading groups"),
                                      .materialIcon = QStringLiteral("error_outline")}));
    replaceEmptyState(*states_, notFound_,
                      new EmptyState({.title = GroupTexts::groupError(GroupError::notFound),
                                      .message = GroupTexts::tr("The group may have been deleted or moved."),
                                      .action = {GroupTexts::tr("All Groups"),
                                                 [this] { seams_.router.go(kAllGroupsRoute); }},
                                      .materialIcon = QStringLiteral("dataset_linked")}));
    replaceEmptyState(*itemsTab_, noItems_,
                      new EmptyState({.title = GroupTexts::tr("No items in this group"),
                                      .message = GroupTexts::tr("Edit the group to add reusable values."),
                                      .materialIcon = QStringLiteral("list")}));
    replaceEmptyState(
        *usageTab_, noUsage_,
        new EmptyState({.title = GroupTexts::tr("No form fields linked yet"),
                        .message = GroupTexts::tr("Switch a dropdown field to Group source and choose "
                                                  "this list to reuse it across forms."),
                        .materialIcon = QStringLiteral("link_off")}));
    tabs_->setTabText(0, GroupTexts::tr("Items"));
    tabs_->setTabText(1, GroupTexts::tr("Usage"));
    menu_->trigger()->setToolTip(GroupTexts::tr("More"));
    menu_->trigger()->setAccessibleName(GroupTexts::tr("More"));
    usage_->setArchivedLabel(GroupTexts::tr("Archived"));
}

void GroupDetailScreen::rebuild() {
    sources_->beginBuild();
    const AsyncValue<std::optional<Group>> stream = sources_->group(groupId_);
    const AsyncValue<std::vector<GroupUsage>> usage = sources_->groupUsage(groupId_);
    linkIds_ = sources_->groupConnectionLinkIds().value(groupId_);
    sources_->endBuild();

    usagesLoading_ = usage.isLoading();
    // Without data the list is empty, and usagesLoading_ lets showGroup tell waiting from no
    // usages.
    usages_ = usage.hasData() ? usage.data() : std::vector<GroupUsage>();
    // The order of the tests decides. A present group wins even if the stream is also loading or
    // failed. An answer without a group means gone when one was seen before: a group followed by
    // nothing redirects. Nothing from the start falls through to the last branch, notFound, unless
    // the stream is still loading or has an error.
    if (stream.hasData() && stream.data()) {
        groupSeen_ = true;
        group_ = stream.data();
        shown_ = Shown::group;
    } else if (stream.hasData() && groupSeen_) {
        // Stops the menu and the share button from acting on a group that is gone.
        group_.reset();
        shown_ = Shown::gone;
        redirectToGroups();
    } else if (stream.isLoading()) {
        shown_ = Shown::loading;
    } else if (stream.hasError()) {
        shown_ = Shown::error;
    } else {
        shown_ = Shown::notFound;
    }
    QWidget* pages[] = {loading_, error_, notFound_, page_, gone_};
    // The value of Shown is the index, so the array must keep the order of that enum.
    states_->setCurrentWidget(pages[static_cast<int>(shown_)]);
    if (shown_ == Shown::group) showGroup();
}

void GroupDetailScreen::showGroup() {
    const Group& group = *group_;
    summary_->show(group, linkIds_);
    std::vector<GroupCardRow> items;
    // Positions count from 1, and opens stays false, so an item's card has no chevron and ignores
    // clicks.
    for (qsizetype i = 0; i < group.items.size(); ++i)
        items.push_back({QString::number(i + 1), group.items[i].value});
    items_->setRows(std::move(items));
    itemsTab_->setCurrentWidget(group.items.isEmpty() ? static_cast<QWidget*>(noItems_) : items_);
    std::vector<GroupCardRow> usages;
    // An empty position makes the card draw the form icon; the final true gives it the chevron and
    // lets it open its template.
    for (const GroupUsage& usage : usages_)
        usages.push_back({{},
                          usage.templateTitle,
                          GroupTexts::usageDetail(usage.fieldLabel, usage.templateVersion),
                          usage.templateArchived,
                          true});
    usage_->setRows(std::move(usages));
    // Loading is asked first, since usages_ can be empty then too and would wrongly read as no
    // usage.
    usageTab_->setCurrentWidget(usagesLoading_    ? usageLoading_
                                : usages_.empty() ? static_cast<QWidget*>(noUsage_)
                                                  : usage_);
    showMenu();
}

// Builds the menu whole each time, because its labels, values and the export's availability depend
// on the group's flags and the package state. Needs group_ to be set, which both callers make sure
// of.
void GroupDetailScreen::showMenu() {
    const Group& group = *group_;
    const QColor ink = palette().color(QPalette::WindowText);
    // The value is what runMenuAction compares, so a change of it here needs the same change
    // there.
    const auto entry = [&](const char* value, const QString& label, QStringView icon, bool enabled = true) {
        return AppAnchorMenuEntry{
            QString::fromLatin1(value), label, materialIcon(icon, ink), enabled, false, false, false};
    };
    // Of each opposite pair only the entry that changes the present state is offered: a pinned
    // group gets unpin.
    std::vector<AppAnchorMenuEntry> entries{
        entry("export", GroupTexts::tr("Export"), u"upload_file", !packages_->state().exporting),
        entry("copy-text", GroupTexts::tr("Copy items as text"), u"content_copy"),
        entry("edit", GroupTexts::tr("Edit"), u"edit"),
        group.isPinned ? entry("unpin", GroupTexts::tr("Unpin group"), u"push_pin")
                       : entry("pin", GroupTexts::tr("Pin group"), u"push_pin"),
        group.isActive ? entry("deactivate", GroupTexts::tr("Deactivate group"), u"visibility_off")
                       : entry("activate", GroupTexts::tr("Activate group"), u"visibility"),
        group.archived ? entry("restore", GroupTexts::tr("Restore"), u"unarchive")
                       : entry("archive", GroupTexts::tr("Archive"), u"archive"),
        AppAnchorMenuEntry::separator(),
    };
    AppAnchorMenuEntry remove = entry("delete", GroupTexts::tr("Delete"), u"delete");
    remove.icon = materialIcon(u"delete", palette().color(QPalette::BrightText));
    remove.destructive = true;
    entries.push_back(remove);
    menu_->setEntries(std::move(entries));
}

void GroupDetailScreen::runMenuAction(const QString& value) {
    if (!group_) return;
    // Both values of a pair share a branch, and the comparison yields the new state: unpin calls
    // setFlag(true, false), activate calls setFlag(false, true).
    if (value == QLatin1String("export"))
        packages_->exportGroup(*group_);
    else if (value == QLatin1String("copy-text"))
        copyItemsAsText();
    else if (value == QLatin1String("edit"))
        seams_.router.go(kAllGroupsRoute + QLatin1Char('/') + groupId_ + "/edit");
    else if (value == QLatin1String("pin") || value == QLatin1String("unpin"))
        setFlag(true, value == QLatin1String("pin"));
    else if (value == QLatin1String("activate") || value == QLatin1String("deactivate"))
        setFlag(false, value == QLatin1String("activate"));
    else if (value == QLatin1String("archive") || value == QLatin1String("restore"))
        setArchived(value == QLatin1String("archive"));
    else if (value == QLatin1String("delete"))
        deleteGroup();
}

void GroupDetailScreen::copyItemsAsText() {
    seams_.desktop.setClipboardText(group_->itemValues().join(QLatin1Char('\n')));
    AppNotificationService(seams_.notifications).showSuccess(GroupTexts::tr("Group items copied"));
}

// The package state can change while no group is held; showMenu would then read an empty group_.
void GroupDetailScreen::showPackageState() {
    summary_->setSharing(packages_->state().sharing);
    if (group_) showMenu();
}

void GroupDetailScreen::showPackageNotice(bool success, const QString& text) {
    AppNotificationService notices(seams_.notifications);
    if (success)
        notices.showSuccess(text);
    else
        notices.showError(text);
}

// pinnedFlag chooses which flag is written, the pinned one when true and the active one when
// false; value is the new state. No confirmation is asked and the page stays; the menu's opposite
// entry comes with a later rebuild.
void GroupDetailScreen::setFlag(bool pinnedFlag, bool value) {
    const auto changed = pinnedFlag ? seams_.groups.setGroupPinned(groupId_, value)
                                    : seams_.groups.setGroupActive(groupId_, value);
    AppNotificationService notices(seams_.notifications);
    if (changed.isSuccess())
        notices.showSuccess(GroupTexts::tr("Changes saved"));
    else
        notices.showError(GroupTexts::unexpectedError());
}

// Asks first, then writes, and leaves the page only after a successful write. Any answer but
// Accepted changes nothing.
void GroupDetailScreen::setArchived(bool archive) {
    QuestionDialog ask(
        {archive ? GroupTexts::tr("Archive group") : GroupTexts::tr("Restore group"),
         archive ? GroupTexts::tr("Move this group to Groups Archives? It will remain available for "
                                  "exports, backups, and referenced forms.")
                 : GroupTexts::tr("Restore this group to the main Groups list?"),
         GroupTexts::tr("Cancel"), archive ? GroupTexts::tr("Archive") : GroupTexts::tr("Restore")},
        this);
    QPointer<GroupDetailScreen> self(this);
    if (seams_.desktop.runModal(ask) != QDialog::Accepted || !self) return;
    const auto written =
        archive ? seams_.groups.archiveGroup(groupId_) : seams_.groups.unarchiveGroup(groupId_);
    AppNotificationService notices(seams_.notifications);
    if (written.isFailure()) {
        notices.showError(couldNotSave());
        return;
    }
    notices.showSuccess(archive ? GroupTexts::tr("Group archived.") : GroupTexts::tr("Group restored."));
    // Follows the group: to the archives after archiving, to the main list after restoring.
    seams_.router.go(archive ? kAllGroupsRoute + "/archives" : kAllGroupsRoute);
}

// The usage decides which question is asked: the plain one when nothing is linked, the one listing
// the linked fields otherwise. Both answers meet in one check, so the deletion is the same for
// either.
void GroupDetailScreen::deleteGroup() {
    // The fields that use the group now; the ones shown when they cannot be looked up.
    const auto fresh = seams_.groups.getGroupUsage(groupId_);
    std::vector<DependencyImpactEntry> rows = groupUsageRows(fresh.isSuccess() ? fresh.value() : usages_);
    const QString confirm = GroupTexts::tr("Delete");
    QPointer<GroupDetailScreen> self(this);
    int answer = QDialog::Rejected;
    if (rows.empty()) {
        QuestionDialog ask(
            {confirm,
             GroupTexts::tr("Delete this group? Existing record snapshots will keep their saved values. "
                            "Any form field still linked to this group will show REQUIRE GROUP LINK "
                            "until it is relinked."),
             GroupTexts::tr("Cancel"), confirm},
            this);
        applyButtonRole(*ask.confirmButton(), ButtonRole::danger);
        answer = seams_.desktop.runModal(ask);
    } else {
        DependencyImpactDialog warning(linkedGroupWarning(std::move(rows), confirm), this);
        answer = seams_.desktop.runModal(warning);
    }
    if (answer != QDialog::Accepted || !self) return;
    const auto deleted = seams_.groups.deleteGroup(groupId_);
    AppNotificationService notices(seams_.notifications);
    // On failure redirecting_ stays as it was, so a later disappearance of the group still
    // redirects.
    if (deleted.isFailure()) {
        notices.showError(couldNotSave());
        return;
    }
    redirecting_ = true;  // the page leaves by itself; the stream's news of the deletion adds nothing
    notices.showSuccess(GroupTexts::tr("Group deleted"));
    seams_.router.go(kAllGroupsRoute);
}

// Called from inside rebuild, so the route change waits for the event loop, when the rebuild and
// its caller have finished. With this as context the timer's call is dropped if the screen is
// destroyed first. redirecting_ is not reset here, so repeated news of a missing group starts no
// second redirect.
void GroupDetailScreen::redirectToGroups() {
    if (redirecting_) return;
    redirecting_ = true;
    QTimer::singleShot(0, this, [this] { seams_.router.go(kAllGroupsRoute); });
}

void GroupDetailScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The new empty states must be in place before rebuild picks the current pages. When a
        // group is shown, rebuild also renews the translated texts of the summary, the usage cards
        // and the menu.
        buildEmptyStates();
        rebuild();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
