/*
 * Builds a GroupDetailScreen over the fixture's container, service and router, and checks what it
 * shows and what is stored after menu actions, key presses and clicks. A test adds its groups and
 * templates first and then makes the screen, so that the screen finds them when it loads. Answers
 * to dialogs are set on the desktop before the action that opens the dialog. Results are read back
 * from the group service, the router's location, the shown notification and, for packages, a
 * temporary folder owned by the test.
 */
#include "features/groups/group_detail_screen.h"

#include "application/archive/archive_package_codec.h"
#include "application/archive/section_archive_service.h"
#include "support/temp_dir.h"
#include "ui/widgets/platform/desktop_export_save_dialog.h"
#include "ui/widgets/platform/desktop_share_sheet.h"
#include "ui/widgets/platform/share_file_dialog.h"

#include "features/groups/group_card_list.h"
#include "features/groups/group_detail_parts.h"
#include "features/groups/group_screens_fixture.h"
#include "features/groups/group_store_doubles.h"
#include "state/panels/panel_sources.h"
#include "state/providers/teaching_data_providers.h"
#include "ui/dialogs/dependency_impact_dialog.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/lists/empty_state.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace group_detail_screen_test {
namespace {

class GroupDetailScreenTest : public test::GroupScreensFixture {
protected:
    // A null service means the fixture's own groups(). A test that passes its own declares it
    // before the screen, so that the screen is destroyed first.
    std::unique_ptr<GroupDetailScreen> makeScreen(const QString& groupId, GroupService* service = nullptr) {
        // Drops usages cached for this group, so that templates added since the last read are
        // counted and a second screen in the same test starts afresh.
        container->invalidate(groupUsageProvider(groupId));
        auto screen = std::make_unique<GroupDetailScreen>(
            groupId, std::make_unique<PanelSources>(*container),
            GroupDetailScreenSeams{service ? *service : groups(), packages, desktop, notifications(), router,
                                   animation.seams()});
        screen->resize(720, 640);
        screen->show();
        // show() alone does not promise an active window, and without one setFocus() gives no
        // widget the keyboard, which the key tests rely on.
        QApplication::setActiveWindow(screen.get());
        // Done before the screen is handed back, so a test can look at shown() and the row counts
        // straight away.
        settle();
        return screen;
    }
    static int rowsOf(const GroupCardList& list) { return list.model()->rowCount(); }
    QString savedPath(const char* name) const { return QString::fromStdString((files / name).string()); }
    // Gives a path and makes nothing, so a test may put a plain file there first to make sharing
    // fail.
    QString shareFolder() const { return savedPath("share"); }

    // Declared ahead of the members below because they are built in this order: shareSheet calls
    // shareFolder(), which reads files, and packages is built from both dialogs. Destruction runs
    // the other way, so the folder is the last of them to go.
    test::TempDir files;
    // The packages leave through the desktop's own save dialog and share sheet, over the desktop
    // that answers ahead.
    DesktopExportSaveDialog saveDialog{desktop};
    // Collects what the share sheet asks to open, so that no file manager starts during a test;
    // the callback's true reports the opening as done.
    QStringList openedUrls;
    DesktopShareSheet shareSheet{desktop, shareFolder(), [this](const QUrl& url) {
                                     openedUrls << url.toString();
                                     return true;
                                 }};
    SectionArchiveService packages{SectionArchiveServiceParts{layer->groups(), clock, ids, saveDialog, shareSheet}};
};

TEST_F(GroupDetailScreenTest, AnUnknownIdSaysGroupNotFoundAndStaysUntilAllGroupsIsPressed) {
    // The router is put on the group's own path first; otherwise the check that the screen does
    // not move by itself would prove nothing.
    router.go("/groups/no-such-group");
    auto screen = makeScreen("no-such-group");
    settle();
    EXPECT_EQ(screen->shown(), GroupDetailScreen::Shown::notFound);
    EXPECT_EQ(router.state().location.path, "/groups/no-such-group") << "no move by itself";
    ASSERT_NE(screen->notFound()->actionButton(), nullptr);
    EXPECT_EQ(screen->notFound()->actionButton()->text(), "All Groups");
    screen->notFound()->actionButton()->click();
    EXPECT_EQ(router.state().location.path, "/groups");
}

TEST_F(GroupDetailScreenTest, TheSummaryShowsChipsAndCopyingPutsTheItemsOnLines) {
    // The two nullopts leave out the code and the description, and the closing true pins the
    // group, which is where the "Pinned" chip comes from.
    Group colours = addGroup({QStringLiteral("Colours"), {"Red", "Blue"}, std::nullopt, std::nullopt, true});
    colours.code = QStringLiteral("  ");  // as a synced group may carry it; the service never stores one
    // Goes to the store beneath the service, so that the blank code reaches the screen as it is.
    ASSERT_TRUE(layer->groups().update(colours).isSuccess());
    auto screen = makeScreen(colours.id);
    ASSERT_EQ(screen->shown(), GroupDetailScreen::Shown::group);
    EXPECT_EQ(screen->summary()->chipTexts(), (QStringList{"2 items", "Pinned"}))
        << "a blank code shows no chip";
    EXPECT_TRUE(screen->summary()->shareButton()->isEnabled());
    EXPECT_EQ(rowsOf(*screen->itemsList()), 2);
    screen->runMenuAction("copy-text");
    // The items are joined by a line break, with none after the last.
    EXPECT_EQ(desktop.clipboardText(), "Red\nBlue");
    EXPECT_EQ(shownNotification(), "Group items copied");
}

TEST_F(GroupDetailScreenTest, PinAndActivateChangeTheGroupInPlace) {
    const Group rooms = addGroup(QStringLiteral("Rooms"));
    auto screen = makeScreen(rooms.id);
    // Both actions run before settle(), so the second follows directly on the first. Both flags
    // are checked afterwards, which would catch a second write made from a copy of the group taken
    // before the pin.
    screen->runMenuAction("pin");
    screen->runMenuAction("deactivate");
    settle();
    EXPECT_EQ(shownNotification(), "Changes saved");
    const Group changed = groups().getGroup(rooms.id).value();
    EXPECT_TRUE(changed.isPinned);
    EXPECT_FALSE(changed.isActive);
    QStringList entries;
    for (const AppAnchorMenuEntry& entry : screen->menu()->entries()) entries << entry.value.toString();
    // The whole list is compared, so order counts too. Pin and deactivate have given way to unpin
    // and activate, and the empty string is an entry whose value reads as empty text.
    EXPECT_EQ(entries,
              (QStringList{"export", "copy-text", "edit", "unpin", "activate", "archive", "", "delete"}));
    // The front entry is export, which stays enabled although the group is now inactive.
    EXPECT_TRUE(screen->menu()->entries().front().enabled);
}

TEST_F(GroupDetailScreenTest, ArchivingAsksFirstAndLeavesForTheArchives) {
    const Group rooms = addGroup(QStringLiteral("Rooms"));
    auto screen = makeScreen(rooms.id);
    // The answer has to be set before the action: the dialog is opened and answered inside
    // runMenuAction(), and the very next line looks at the outcome.
    desktop.answerModal(int(QDialog::Rejected));
    screen->runMenuAction("archive");
    EXPECT_FALSE(groups().getGroup(rooms.id).value().archived);
    // The same screen is used again, so a refusal must leave the archive action working.
    desktop.answerModal(int(QDialog::Accepted));
    screen->runMenuAction("archive");
    EXPECT_EQ(desktop.asked().back().title, "Archive group");
    EXPECT_TRUE(groups().getGroup(rooms.id).value().archived);
    EXPECT_EQ(shownNotification(), "Group archived.");
    EXPECT_EQ(router.state().location.path, "/groups/archives");
}

TEST_F(GroupDetailScreenTest, DeletingEndsOnTheGroupsListWithGroupDeleted) {
    const Group rooms = addGroup(QStringLiteral("Rooms"));
    router.go("/groups/" + rooms.id);
    auto screen = makeScreen(rooms.id);
    // An answer given as a function receives the open dialog, so its title can be checked before
    // it closes.
    desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Delete");
        return int(QDialog::Accepted);
    });
    screen->runMenuAction("delete");
    EXPECT_EQ(shownNotification(), "Group deleted");
    EXPECT_EQ(router.state().location.path, "/groups");
    settle();
    // A group that was shown and then deleted ends as gone, unlike an id that was not found to
    // begin with, which ends as notFound.
    EXPECT_EQ(screen->shown(), GroupDetailScreen::Shown::gone);
}

TEST_F(GroupDetailScreenTest, SixUsagesGiveSixCardsAndAWarningOfFiveRowsAndOneMore) {
    const Group staff = addGroup(QStringLiteral("Staff"));
    addTemplateUsing("t1", staff.id, {"Teacher", "Mentor", "Head"});
    // The closing arguments make t2 an archived template at version 2, which the card of row 3
    // must show. With three fields here and three in t1, the group has six usages.
    addTemplateUsing("t2", staff.id, {"Invigilator", "Coach", "Advisor"}, true, 2);
    auto screen = makeScreen(staff.id);
    screen->tabs()->setCurrentIndex(1);
    EXPECT_EQ(screen->currentTab()->findChild<GroupCardList*>(), screen->usageList());
    ASSERT_EQ(rowsOf(*screen->usageList()), 6);
    // Rows 0 to 2 are the fields of t1, so row 3 is the first field of t2.
    EXPECT_EQ(screen->usageList()->cardModel()->row(3).subtitle, "Field: Invigilator \u2022 Template v2");
    EXPECT_TRUE(screen->usageList()->cardModel()->row(3).archived);
    screen->usageList()->setFocus();
    // Row 4 lies in t2's half of the list, so Return must open t2 and not t1.
    screen->usageList()->setCurrentIndex(screen->usageList()->model()->index(4, 0));
    QTest::keyClick(screen->usageList(), Qt::Key_Return);
    EXPECT_EQ(router.state().location.path, "/forms/templates/t2");

    // The warning lists five rows and sums up the rest: 6 usages - 5 rows = 1 more.
    desktop.answerModal([](QDialog& dialog) {
        auto& warning = dynamic_cast<DependencyImpactDialog&>(dialog);
        EXPECT_EQ(warning.shownRowCount(), 5);
        EXPECT_EQ(warning.moreText(), "...and 1 more linked fields");
        return int(QDialog::Rejected);
    });
    screen->runMenuAction("delete");
    // The warning was refused, so the group must still be there.
    EXPECT_TRUE(groups().getGroup(staff.id).isSuccess());
}

TEST_F(GroupDetailScreenTest, AFailedFreshLookupWarnsWithTheUsagesShown) {
    const Group staff = addGroup(QStringLiteral("Staff"));
    addTemplateUsing("t1", staff.id, {"Teacher", "Mentor"});
    // Wraps the stored templates and starts to fail when its flag is set. The flag goes up after
    // the screen has loaded its two usages, so deletion meets a failed lookup and has to fall back
    // on the usages already shown.
    test::FailingTemplateLookups templates(layer->formTemplates());
    GroupService service(layer->groups(), templates, container->read(deltaSyncMutationQueueServiceProvider),
                         ids, clock);
    auto screen = makeScreen(staff.id, &service);
    ASSERT_EQ(rowsOf(*screen->usageList()), 2);
    templates.failing = true;
    desktop.answerModal([](QDialog& dialog) {
        auto& warning = dynamic_cast<DependencyImpactDialog&>(dialog);
        EXPECT_EQ(warning.shownRowCount(), 2);
        return int(QDialog::Rejected);
    });
    screen->runMenuAction("delete");
    // The checks in the answer run only if the warning opens. This line makes the test fail when
    // no dialog, or another kind of dialog, was asked for.
    EXPECT_EQ(desktop.asked().back().dialogClass, "sk::DependencyImpactDialog");
}

TEST_F(GroupDetailScreenTest, TheMenuOpensAndChoosesFromTheKeyboard) {
    const Group rooms = addGroup(QStringLiteral("Rooms"));
    auto screen = makeScreen(rooms.id);
    screen->menu()->trigger()->setFocus();
    QTest::keyClick(screen->menu()->trigger(), Qt::Key_Space);
    // Waits for the popover to be on show, so that the keys below go to an open list.
    ASSERT_TRUE(spinUntil([&] { return screen->menu()->popover().isVisible(); }));
    QTest::keyClick(&screen->menu()->list(), Qt::Key_Down);  // from "Export" past "Copy items as text"
    QTest::keyClick(&screen->menu()->list(), Qt::Key_Down);  // to "Edit"
    QTest::keyClick(&screen->menu()->list(), Qt::Key_Return);
    settle();
    EXPECT_EQ(router.state().location.path, "/groups/" + rooms.id + "/edit");
}

TEST_F(GroupDetailScreenTest, ExportFromTheMenuByKeysSavesThePackageAndSaysSo) {
    const Group rooms = addGroup(QStringLiteral("Rooms"), {"Bilik 1", "Makmal"});
    auto screen = makeScreen(rooms.id);
    // Set before the menu is opened, as choosing "Export" asks for the path. The name ends in .zip
    // on purpose, to see the ending replaced.
    desktop.answerSaveFile(savedPath("Bilik.zip"));
    screen->menu()->trigger()->setFocus();
    QTest::keyClick(screen->menu()->trigger(), Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return screen->menu()->popover().isVisible(); }));
    QTest::keyClick(&screen->menu()->list(), Qt::Key_Return);  // "Export", the first entry
    settle();
    // back() on an empty list is undefined, so the test stops here if no dialog was asked for.
    ASSERT_FALSE(desktop.asked().empty());
    EXPECT_EQ(desktop.asked().back().title, "Save Groups Archive");
    EXPECT_EQ(shownNotification(), "Export Successful");
    QFile saved(savedPath("Bilik.kgrp"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "the .zip the teacher typed became .kgrp";
    // Decoding the saved bytes shows that a whole package was written, which the notification
    // alone would not prove.
    const auto decoded = ArchivePackageCodec::decode(saved.readAll());
    ASSERT_TRUE(decoded.isSuccess());
    // Counts groups and not items: one group with two items gives 1.
    EXPECT_EQ(decoded.value().manifest["entityCounts"]["groups"], 1);
    EXPECT_TRUE(screen->menu()->entries().front().enabled) << "Export is offered again";
}

TEST_F(GroupDetailScreenTest, AClosedSaveDialogEndsQuietlyAndAFailedSaveSaysWhy) {
    const Group rooms = addGroup(QStringLiteral("Rooms"));
    auto screen = makeScreen(rooms.id);
    // nullopt stands for a save dialog closed without choosing a path.
    desktop.answerSaveFile(std::nullopt);
    screen->runMenuAction("export");
    settle();
    EXPECT_EQ(shownNotification(), QString()) << "no \"Export was cancelled\"";
    // A folder that cannot be made: a file stands where it would be.
    QFile blocker(savedPath("taken"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // "taken" is now a file, so "taken/Rooms.kgrp" cannot be created beneath it.
    desktop.answerSaveFile(savedPath("taken/Rooms.kgrp"));
    screen->runMenuAction("export");
    settle();
    // The message gives the generated package name, not the "Rooms.kgrp" that was answered. The
    // comparison stops at the prefix because the rest of that name is not fixed by this test.
    EXPECT_TRUE(shownNotification().startsWith("Failed to save file to groups-export-")) << shownNotification().toStdString();
}

TEST_F(GroupDetailScreenTest, TheShareButtonSharesThePackageFromTheKeyboard) {
    const Group rooms = addGroup(QStringLiteral("Rooms"));
    auto screen = makeScreen(rooms.id);
    QToolButton* share = screen->summary()->shareButton();
    // Tests the Tab bit and not the whole policy, as Qt::StrongFocus contains that bit as well.
    EXPECT_NE(share->focusPolicy() & Qt::TabFocus, 0) << "reached with Tab";
    // Runs while the share dialog is open, which is the moment when the button has to be disabled.
    // The openFolder answer leads to the one URL counted below.
    desktop.answerModal([&share](QDialog& dialog) {
        EXPECT_FALSE(share->isEnabled()) << "no second share while the sheet is open";
        EXPECT_TRUE(dialog.inherits("sk::ShareFileDialog"));
        return int(ShareFileDialog::openFolder);
    });
    share->setFocus();
    QTest::keyClick(share, Qt::Key_Space);
    settle();
    // The package is still in the folder after the dialog has closed.
    const QStringList shared = QDir(shareFolder()).entryList(QDir::Files);
    ASSERT_EQ(shared.size(), 1);
    EXPECT_TRUE(shared.front().startsWith("groups-export-") && shared.front().endsWith(".kgrp")) << shared.front().toStdString();
    EXPECT_EQ(openedUrls.size(), 1);
    EXPECT_EQ(shownNotification(), QString()) << "no notification follows a share";
    EXPECT_TRUE(share->isEnabled());
}

TEST_F(GroupDetailScreenTest, AShareThatCannotBeOfferedSaysSo) {
    const Group rooms = addGroup(QStringLiteral("Rooms"));
    QFile blocker(shareFolder());  // a file where the share folder would be made
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto screen = makeScreen(rooms.id);
    // click() does nothing on a disabled button, so the notification also shows that sharing was
    // on offer.
    screen->summary()->shareButton()->click();
    settle();
    // The first half is the general message and the part after the colon is the reason that came
    // with the failure.
    EXPECT_EQ(shownNotification(), "Unable to share file: Unable to share this archive right now.");
}

TEST_F(GroupDetailScreenTest, BothTabsLookAsDesigned) {
    const Group staff = addGroup({QStringLiteral("Teachers"),
                                  {"Puan Aminah", "Encik Bala", "Cikgu Chong"},
                                  QStringLiteral("TCH"),
                                  QStringLiteral("Every teacher of the school."),
                                  true});
    addTemplateUsing("t1", staff.id, {"Form teacher"});
    // An archived template beside an active one puts both kinds of usage card into the reference
    // picture.
    addTemplateUsing("t2", staff.id, {"Invigilator"}, true, 2);
    for (const test::Look look : test::kAllLooks) {
        // Theme and texts are installed before the screen is built, so that it is drawn with them.
        // As locals of the loop body they are also destroyed after the screen, before the next
        // look begins.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto screen = makeScreen(staff.id);
        // The picture has the fixed size set in makeScreen(); a change of that size would call for
        // new references.
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "group_detail_items", look.dark,
                                                 look.malay));
        screen->tabs()->setCurrentIndex(1);
        // Lets the change of tab finish before the second picture is taken.
        settle();
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "group_detail_usage", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace group_detail_screen_test
}  // namespace sk
