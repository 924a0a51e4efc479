/*
 * Runs the groups screen over stored groups and checks its rows, order, search, deletion and
 * pictures. A test stores its groups, builds the screen with makeScreen, acts through widgets,
 * notifiers or the screen's own methods, and then looks at the outcome, after settle() where work
 * may be pending. Deletion asks through the desktop, so its answer has to be queued before the
 * deletion starts. What was deleted is read back from the service, not from the screen.
 */
#include "features/groups/groups_screen.h"

#include "features/groups/group_list_items.h"
#include "features/groups/group_screens_fixture.h"
#include "features/groups/group_store_doubles.h"
#include "state/lists/bulk_selection_notifier.h"
#include "state/panels/panel_sources.h"
#include "state/providers/settings_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/settings/list_order_notifier.h"
#include "state/settings/page_view_settings_notifier.h"
#include "ui/dialogs/dependency_impact_dialog.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/lists/bulk_selection_toolbar.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_content_list_model.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace groups_screen_test {
namespace {

class GroupsScreenTest : public test::GroupScreensFixture {
protected:
    // Pass a service to put a failing store behind deletions; null takes the fixture's own. The
    // panel sources come from the container either way, so a passed service should write to the
    // same data layer. It must outlive the screen.
    std::unique_ptr<GroupsScreen> makeScreen(GroupService* service = nullptr) {
        auto screen = std::make_unique<GroupsScreen>(
            std::make_unique<PanelSources>(*container),
            GroupsScreenSeams{viewSeams(), listSeams(), service ? *service : groups(),
                              [this] { container->invalidate(groupsStreamProvider); }});
        screen->resize(720, 600);
        screen->show();
        // Key presses and focus depend on an active window, and the fixed size above keeps the
        // pictures comparable.
        QApplication::setActiveWindow(screen.get());
        settle();
        return screen;
    }
    static QStringList shownTitles(const GroupsScreen& screen) {
        QStringList titles;
        const auto* model = screen.list()->itemModel();
        for (int row = 0; row < model->rowCount(); ++row) titles << model->item(row).title;
        return titles;
    }
    // The same notifier that viewSeams() and listSeams() hand to the screen, so a selection
    // started here reaches its toolbar.
    BulkSelectionNotifier& selection() { return container->read(bulkSelectionProvider); }
};

TEST_F(GroupsScreenTest, RowsShowTheVersionDescriptionCountAndLinkIdsAndTheSearchFindsItems) {
    addGroup({QStringLiteral("Rooms"),
              {"Room 21", "Lab"},
              QStringLiteral("RM"),
              QStringLiteral("  Where we meet ")});
    addGroup({QStringLiteral("Teachers"), {"Puan Aminah"}, std::nullopt, std::nullopt, true});
    addGroup({QStringLiteral("Old Clubs"),
              {"Chess", "Choir", "Scouts"},
              std::nullopt,
              std::nullopt,
              false,
              false});
    auto screen = makeScreen();
    ASSERT_EQ(screen->shown(), GroupsScreen::Shown::list);
    // Teachers was added second but is pinned, so it leads; the inactive Old Clubs comes last.
    EXPECT_EQ(shownTitles(*screen), (QStringList{"Teachers - v1", "Rooms - v1", "Old Clubs - v1"}));
    const auto& rooms = screen->list()->itemModel()->item(1);
    const auto content = rooms.payload.value<GroupRowContent>();
    // The description was entered with spaces at both ends, which are cut by the time it is shown.
    EXPECT_EQ(content.description, "Where we meet");
    EXPECT_EQ(content.itemCount, "2 items");
    EXPECT_EQ(rooms.avatarCode, "RM");
    EXPECT_EQ(rooms.route, "/groups/" + rooms.id);
    EXPECT_EQ(screen->list()->itemModel()->item(0).payload.value<GroupRowContent>().itemCount, "1 item");

    // "room 2" is not in the name Rooms; it matches the item Room 21, without regard to case.
    container->read(pageViewSettingsNotifierProvider).setSearchQuery(PageViewContext::groupsHome, "room 2");
    settle();
    EXPECT_EQ(shownTitles(*screen), (QStringList{"Rooms - v1"}));
    container->read(pageViewSettingsNotifierProvider)
        .setSearchQuery(PageViewContext::groupsHome, "nothing here");
    settle();
    EXPECT_TRUE(screen->noResults()->isVisible());
}

TEST_F(GroupsScreenTest, AStoredOrderLeadsAndTakesInTheGroupsItDidNotName) {
    const Group g1 = addGroup(QStringLiteral("G1"));
    const Group g2 = addGroup(QStringLiteral("G2"));
    const Group g3 = addGroup(QStringLiteral("G3"));
    container->read(listOrderForProvider(kGroupsListKey));
    settle();
    // G3 is not in the order, so it follows the two that are.
    container->read(listOrderProvider).setOrder(kGroupsListKey, {g2.id, g1.id});
    settle();
    auto screen = makeScreen();
    EXPECT_EQ(shownTitles(*screen), (QStringList{"G2 - v1", "G1 - v1", "G3 - v1"}));
    settle();
    // Showing the list also writes the completed order back, so G3 has a stored place from now on;
    // the settle() before this leaves time for that write.
    EXPECT_EQ(container->read(listOrderForProvider(kGroupsListKey)), (QStringList{g2.id, g1.id, g3.id}));
}

TEST_F(GroupsScreenTest, WithoutGroupsItInvitesTheFirstAndCtrlNOpensTheEditor) {
    auto screen = makeScreen();
    EXPECT_EQ(screen->shown(), GroupsScreen::Shown::empty);
    QTest::keyClick(screen.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(router.state().location.path, "/groups/new");
}

TEST_F(GroupsScreenTest, DeletingGroupsUsedBySevenFieldsWarnsWithFiveRowsAndCountsTheRest) {
    const Group staff = addGroup(QStringLiteral("Staff"));
    const Group rooms = addGroup(QStringLiteral("Rooms"));
    // Three, one and three fields make seven: five get a row and two go into the count. Only t2 is
    // archived, which accounts for the single tag, and its version 3 appears in the Room row.
    addTemplateUsing("t1", staff.id, {"Teacher", "Mentor", "Head"});
    addTemplateUsing("t2", rooms.id, {"Room"}, true, 3);
    addTemplateUsing("t3", rooms.id, {"Lab", "Hall", "Library"});
    auto screen = makeScreen();
    QStringList warned;
    QString more;
    int archivedTags = 0;
    // Everything wanted from the warning is copied out inside the callback, because the dialog
    // need not exist once the deletion has returned.
    desktop.answerModal([&](QDialog& dialog) {
        auto& warning = dynamic_cast<DependencyImpactDialog&>(dialog);
        more = warning.moreText();
        for (QLabel* label : warning.findChildren<QLabel*>()) warned << label->text();
        archivedTags = int(warning.findChildren<DialogPill*>().size());
        for (QPushButton* button : warning.buttons()) warned << button->text();
        EXPECT_EQ(warning.shownRowCount(), 5);
        return int(QDialog::Rejected);
    });
    // waitFor runs the event loop until the coroutine ends; the rejection queued above makes it
    // give false.
    EXPECT_FALSE(QCoro::waitFor(screen->deleteSelectedGroups({staff.id, rooms.id})));
    EXPECT_EQ(desktop.asked().back().title, "Delete linked group?");
    EXPECT_EQ(more, "...and 2 more linked fields");
    EXPECT_EQ(archivedTags, 1);
    EXPECT_TRUE(warned.contains("Field: Room \u2022 Template v3"));
    EXPECT_TRUE(warned.contains("Delete Selected"));
    EXPECT_EQ(groups().getAllGroups().value().size(), 2u) << "nothing deleted without a yes";
}

TEST_F(GroupsScreenTest, WhenTheSecondOfThreeDeletionsFailsTheFirstStaysDeletedAndTheSelectionKeepsTwo) {
    const Group first = addGroup(QStringLiteral("First"));
    const Group second = addGroup(QStringLiteral("Second"));
    const Group third = addGroup(QStringLiteral("Third"));
    test::RefusingGroupDeletions refusing(layer->groups(), {second.id});
    // Built over the same layer as the fixture's own service, which can therefore read the outcome
    // below. Declared before the screen, this service and the refusing store are destroyed after
    // it.
    GroupService service(refusing, layer->formTemplates(),
                         container->read(deltaSyncMutationQueueServiceProvider), ids, clock);
    auto screen = makeScreen(&service);
    selection().start(kGroupsListSelectionScope, {first.id, second.id, third.id});
    settle();
    desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Delete Selected");
        return int(QDialog::Accepted);
    });
    // The deletion is a coroutine, so it may go on after the click returns; settle() lets it
    // finish.
    screen->contentView()->selectionToolbar()->deleteButton()->click();
    settle();
    EXPECT_EQ(shownNotification(), "Could not save the group. Please try again.");
    QStringList left;
    const std::vector<Group> stored = groups().getAllGroups().value();
    for (const Group& group : stored) left << group.name;
    // Third is not refused, yet it stays: the run ends at the first failure, and First is not
    // brought back.
    EXPECT_EQ(left, (QStringList{"Second", "Third"}));
    // First has left the selection, so a second try would take only the two that remain.
    EXPECT_EQ(selection().state().selectedIds, (QSet<QString>{second.id, third.id}));
}

TEST_F(GroupsScreenTest, DeletingUnlinkedGroupsAsksPlainlyAndSaysChangesSaved) {
    const Group lone = addGroup(QStringLiteral("Lone"));
    auto screen = makeScreen();
    desktop.answerModal(int(QDialog::Accepted));
    EXPECT_TRUE(QCoro::waitFor(screen->deleteSelectedGroups({lone.id})));
    // No field uses this group, so the plain question appears in place of DependencyImpactDialog.
    EXPECT_EQ(desktop.asked().back().dialogClass, "sk::QuestionDialog");
    EXPECT_EQ(shownNotification(), "Changes saved");
    EXPECT_TRUE(groups().getAllGroups().value().empty());
}

TEST_F(GroupsScreenTest, TheListAndTheEmptyListLookAsDesigned) {
    // This loop has to run before any group is added, or the screen would not be empty. In each
    // turn the screen is made after the theme and the texts and so is destroyed before them.
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto empty = makeScreen();
        EXPECT_TRUE(test::matchesThemedReference(empty->grab().toImage(), "groups_screen_empty", look.dark,
                                                 look.malay));
    }
    const Group teachers = addGroup({QStringLiteral("Teachers"),
                                     {"Puan Aminah", "Encik Bala", "Cikgu Chong"},
                                     QStringLiteral("TCH"),
                                     QStringLiteral("Every teacher of the school, for the "
                                                    "form teacher and invigilator dropdowns."),
                                     true});
    addGroup({QStringLiteral("Rooms"), {"Room 21", "Lab"}});
    addGroup({QStringLiteral("Old Clubs"), {"Chess"}, std::nullopt, std::nullopt, false, false});
    addTemplateUsing("t1", teachers.id, {"Teacher"});
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto screen = makeScreen();
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "groups_screen_list", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace groups_screen_test
}  // namespace sk
