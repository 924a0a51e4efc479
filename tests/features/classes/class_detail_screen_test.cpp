/*
 * Checks the class page from its menu and app bar rules up to whole sessions at the keyboard. Two
 * tests call the pure functions that derive the menu and the app bar actions; the others build a
 * page over real services, act through `choose`, key presses or fields, and compare the stored
 * class, the visited routes and the notices. Answers to modal dialogs are queued before the action
 * that opens them. Changes reach the page and the app bar through the event loop, so tests settle
 * before reading either, while stored values can often be read at once.
 */
#include "features/classes/class_detail_screen.h"

#include "features/classes/class_create_controller.h"
#include "features/classes/class_detail_fixture.h"
#include "features/classes/class_detail_tabs/edit_mode_panel.h"
#include "features/classes/class_detail_tabs/student_list_view.h"
#include "state/providers/personal_surface_providers.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/router/route_table.h"
#include "ui/texts/text_set_installer.h"
#include "ui/theme/focus_visibility.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/text/app_text_field.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace class_detail_screen_test {
namespace {

using Menu = std::vector<ClassMenuEntry>;

// Adds two helpers to the shared page setup: one flattens the menu into comparable text, the other
// walks the focus with the keyboard alone.
class ClassDetailScreenTest : public test::ClassDetailFixture {
protected:
    // A divider becomes "-" and a disabled entry gets " (off)". Dividers take a place in the list,
    // so index 2 is the pin entry, 3 the activation entry and 6 the archive entry.
    QStringList menuValues(const ClassDetailScreen& screen) {
        QStringList values;
        for (const AppAnchorMenuEntry& entry : screen.menuButton()->entries())
            values << (entry.divider ? QStringLiteral("-") : entry.value.toString() + (entry.enabled ? "" : " (off)"));
        return values;
    }
    // Presses Tab until `target` has the focus; false when it never does.
    static bool tabTo(QWidget* target) {
        // The key goes to whichever widget has the focus at that moment, so the walk follows the
        // real tab order. The limit of 80 ends it when the target can't be reached.
        for (int press = 0; press < 80 && QApplication::focusWidget() != target; ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    }
};

TEST(ClassDetailMenu, OffersWhatTheClassesStateAllows) {
    // Builds a class from three flags alone and needs no page or store. An entry without an action
    // is a divider.
    const auto menuFor = [](bool pinned, bool active, bool archived) {
        ClassGroup group;
        group.isPinned = pinned;
        group.isActive = active;
        group.archived = archived;
        QStringList values;
        for (const ClassMenuEntry& entry : classDetailMenu(group))
            values << (entry.action ? classMenuValue(*entry.action) + (entry.enabled ? "" : " (off)") : "-");
        return values;
    };
    struct Case {
        bool pinned, active, archived;
        QStringList values;
    };
    // Each flag changes one entry and leaves the order alone: pinned swaps pin for unpin, active
    // swaps activate for deactivate, and archived swaps archive for restore. Export is off in all
    // rows because no package service is involved.
    const Case cases[] = {
        {false, true, false, {"edit", "copy-students-text", "pin", "deactivate", "-", "export (off)", "archive", "-", "delete"}},
        {true, true, false, {"edit", "copy-students-text", "unpin", "deactivate", "-", "export (off)", "archive", "-", "delete"}},
        {false, false, false, {"edit", "copy-students-text", "pin", "activate", "-", "export (off)", "archive", "-", "delete"}},
        {false, true, true, {"edit", "copy-students-text", "pin", "deactivate", "-", "export (off)", "restore", "-", "delete"}},
        {true, false, true, {"edit", "copy-students-text", "unpin", "activate", "-", "export (off)", "restore", "-", "delete"}},
    };
    for (const Case& row : cases) EXPECT_EQ(menuFor(row.pinned, row.active, row.archived), row.values);
    // Without a class, the entries read as for one that is unpinned, inactive and not archived.
    const Menu unloaded = classDetailMenu(std::nullopt);
    EXPECT_EQ(unloaded[2].action, ClassMenuAction::pin) << "a class not loaded counts as not pinned";
    EXPECT_EQ(unloaded[3].action, ClassMenuAction::activate);
    EXPECT_EQ(unloaded[6].action, ClassMenuAction::archive);
    EXPECT_EQ(classMenuActionOf("copy-students-text"), ClassMenuAction::copyStudentsText);
    EXPECT_EQ(classMenuActionOf("nothing"), std::nullopt);
}

TEST(ClassDetailAppBar, SaveWaitsForAChangeAndNothingIsPressedWhileSaving) {
    const ShellAppBarAction cancel = makeShellAppBarAction([] {});
    const ShellAppBarAction save = makeShellAppBarAction([] {});
    struct Case {
        ClassDetailAppBarInputs inputs;
        bool shown, cancels, saves, loading;
    };
    // The flags are positional. With the first or the second off there are no actions at all. The
    // fourth alone decides whether Save can be pressed, as rows two and three show. The third
    // takes the callbacks from both buttons and shows loading, even when the fourth is on.
    const Case cases[] = {
        {{false, true, false, false}, false, false, false, false},
        {{true, true, false, false}, true, true, false, false},
        {{true, true, false, true}, true, true, true, false},
        {{true, true, true, true}, true, false, false, true},
        {{true, false, false, true}, false, false, false, false},
    };
    for (const Case& row : cases) {
        const auto actions = classDetailAppBarActions(row.inputs, cancel, save);
        ASSERT_EQ(actions.has_value(), row.shown);
        // A row with no actions has nothing more to compare, and reading through the empty
        // optional would be undefined.
        if (!actions) continue;
        EXPECT_EQ(actions->leading->tooltip, "Cancel");
        EXPECT_EQ(bool(actions->leading->onPressed), row.cancels);
        EXPECT_EQ(actions->primary->label, "Save");
        EXPECT_EQ(bool(actions->primary->onPressed), row.saves);
        EXPECT_EQ(actions->primary->isLoading, row.loading);
    }
}

TEST_F(ClassDetailScreenTest, TheMenuFollowsTheClassAndPinningIsStoredAtOnce) {
    const ClassGroup group = addClass("4 Amanah");
    auto screen = makeScreen(group.id);
    EXPECT_EQ(menuValues(*screen),
              (QStringList{"edit", "copy-students-text", "pin", "deactivate", "-", "export (off)", "archive", "-", "delete"}));
    // The two choices follow each other without settling in between. Both flags must be stored
    // afterwards, so the second change must not write back an old copy of the class that undoes
    // the pin.
    screen->choose(ClassMenuAction::pin);
    screen->choose(ClassMenuAction::deactivate);
    settle();
    const ClassGroup stored = classes().getClassGroup(group.id).value();
    EXPECT_TRUE(stored.isPinned);
    EXPECT_FALSE(stored.isActive);
    EXPECT_EQ(menuValues(*screen)[2], "unpin");
    EXPECT_EQ(menuValues(*screen)[3], "activate");
    // Both notices have the same text. The fixture tells them apart by id, so two equal entries
    // mean two separate notices.
    EXPECT_EQ(allNotices(), (QStringList{"Changes saved", "Changes saved"}));
    EXPECT_TRUE(routes.isEmpty()) << "the page stays";
}

TEST_F(ClassDetailScreenTest, ArchivingEndsOnTheArchivesRestoringAndDeletingOnTheClasses) {
    const ClassGroup group = addClass("4 Amanah");
    auto screen = makeScreen(group.id);
    // The answer must be in place before `choose`, which opens the confirmation and is done with
    // it when it returns. The stored class is therefore read on the next line without settling.
    desktop.answerModal(int(QDialog::Rejected));
    screen->choose(ClassMenuAction::archive);
    EXPECT_FALSE(classes().getClassGroup(group.id).value().archived) << "Cancel archives nothing";
    desktop.answerModal([](QDialog& dialog) {
        // Only the first two texts are compared here, while the delete dialog below is compared in
        // full.
        EXPECT_EQ(textsOf(dialog).mid(0, 2),
                  (QStringList{"Archive class",
                               "Move this class to Classes Archives? It stays included in exports and backups."}));
        return int(QDialog::Accepted);
    });
    screen->choose(ClassMenuAction::archive);
    EXPECT_TRUE(classes().getClassGroup(group.id).value().archived);
    // The store is already changed, but the menu follows it through the event loop, so the page
    // needs this before "restore" can be read.
    settle();
    EXPECT_EQ(menuValues(*screen)[6], "restore");

    desktop.answerModal(int(QDialog::Accepted));
    screen->choose(ClassMenuAction::restore);
    EXPECT_FALSE(classes().getClassGroup(group.id).value().archived);
    desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(textsOf(dialog),
                  (QStringList{"Delete", "Are you sure you want to delete this class?",
                               "The class will be removed from the list. Records will be kept in history for reference."}));
        return int(QDialog::Accepted);
    });
    screen->choose(ClassMenuAction::deleteClass);
    EXPECT_TRUE(classes().getClassGroup(group.id).isFailure());
    // One route for each completed action: archive, restore, delete. The archive that was
    // cancelled first adds none.
    EXPECT_EQ(routes, (QStringList{"/classes/archives", "/classes", "/classes"}));
    EXPECT_EQ(allNotices(), (QStringList{"Class archived.", "Class restored.", "Class deleted"}));

    // The class is already gone, so this second delete fails after being confirmed. It brings an
    // error notice and no fourth route.
    desktop.answerModal(int(QDialog::Accepted));
    screen->choose(ClassMenuAction::deleteClass);
    EXPECT_EQ(allNotices().back(), "Unable to delete this class right now.");
    EXPECT_EQ(routes.size(), 3) << "a failure stays on the page";
}

TEST_F(ClassDetailScreenTest, AClassJustCreatedIsAnnouncedOnceWhenItsPageOpens) {
    ClassCreateCollaborators collaborators{classes(),
                                           students(),
                                           container->read(classSelectorCreatedClassSelectionProvider),
                                           container->read(createdClassNotificationProvider),
                                           notificationHost(),
                                           appRouteTable(),
                                           [this](const QString& route) { routes << route; }};
    // The id given here becomes the class's id, which is why the expected route can be spelled out
    // in advance and `scopeId()` can open the page.
    ClassCreateController create(collaborators, QStringLiteral("4b0c7a52-8f1e-4c36-9d5e-0a1b2c3d4e5f"), {});
    create.setName("5 Bestari");
    create.create();
    ASSERT_EQ(routes, (QStringList{"/classes/4b0c7a52-8f1e-4c36-9d5e-0a1b2c3d4e5f"}));
    settle();  // no page listens meanwhile: the notice waits
    auto screen = makeScreen(create.scopeId());
    EXPECT_EQ(allNotices(), (QStringList{"Class created successfully!"}));
    // Showing the notice empties the shared provider. That is what keeps the second page from
    // announcing the class again.
    EXPECT_EQ(container->read(createdClassNotificationProvider).state(), std::nullopt);
    // The first page is closed before the next opens, so that only one page of this class listens
    // at a time.
    screen.reset();
    auto again = makeScreen(create.scopeId());
    EXPECT_EQ(allNotices(), (QStringList{"Class created successfully!"})) << "opening it again shows nothing";

    const ClassGroup other = addClass("6 Cekal");
    // The open page belongs to the first class. It must compare ids and leave a foreign id in the
    // provider, so the count stays at 1 and the id is still there afterwards.
    container->read(createdClassNotificationProvider).set(other.id);
    settle();
    EXPECT_EQ(allNotices().size(), 1) << "another class's notice is left for its own page";
    EXPECT_EQ(container->read(createdClassNotificationProvider).state(), other.id);
}

TEST_F(ClassDetailScreenTest, EveryTabStopOfTheEditPageOfAClassShowsItsFocusInBothThemes) {
    const ClassGroup group = addClass("4 Amanah");
    addStudents(group.id, {"Aina", "Badrul", "Chong Wei"});
    // The helper gets a way to build the page, not a finished one. The builder switches to edit
    // mode, so that the edit panel's fields and buttons are among the stops.
    test::expectVisibleFocusInBothThemes([&]() -> std::unique_ptr<QWidget> {
        auto screen = makeScreen(group.id);
        screen->choose(ClassMenuAction::edit);
        QApplication::processEvents();
        return screen;
    });
}

TEST_F(ClassDetailScreenTest, EditModePutsCancelAndSaveIntoTheAppBarOnTheStudentsTabOnly) {
    const ClassGroup group = addClass("4 Amanah");
    addStudents(group.id, {"Aina", "Badrul"});
    auto screen = makeScreen(group.id);
    EXPECT_FALSE(appBar(*screen)) << "nothing in view mode";
    screen->choose(ClassMenuAction::edit);
    // `appBar` settles before it reads the registry, because the page publishes its actions with a
    // delay. The result is a copy, so it has to be fetched again after each change.
    auto bar = appBar(*screen);
    ASSERT_TRUE(bar && bar->leading && bar->primary);
    EXPECT_FALSE(bar->primary->onPressed) << "Save waits for a change";
    EXPECT_TRUE(bar->leading->onPressed);
    EXPECT_FALSE(screen->menuButton()->isVisible());
    screen->studentsTab()->panel()->nameField()->setText("4 Amanah Baru");
    bar = appBar(*screen);
    ASSERT_TRUE(bar->primary->onPressed);

    // Tab 1 is the history and tab 0 the students. Switching away removes only the buttons: on
    // return Save can still be pressed, so the session and the typed name have survived.
    screen->tabBar()->setCurrentIndex(1);
    EXPECT_FALSE(appBar(*screen)) << "the History tab clears them";
    screen->tabBar()->setCurrentIndex(0);
    bar = appBar(*screen);
    ASSERT_TRUE(bar && bar->primary->onPressed);
    (*bar->primary->onPressed)();
    EXPECT_EQ(classes().getClassGroup(group.id).value().name, "4 Amanah Baru");
    EXPECT_FALSE(appBar(*screen)) << "saved: edit mode is over";
    EXPECT_TRUE(screen->menuButton()->isVisible());
    // Destroying the page must also take its entry out of the registry, or the app bar would keep
    // callbacks into a page that no longer exists.
    screen.reset();
    settle();
    EXPECT_TRUE(appBarRegistry().state().empty());
}

TEST_F(ClassDetailScreenTest, LeavingWithUnsavedEditsAsksAndEscapeCancelsTheSession) {
    const ClassGroup group = addClass("4 Amanah");
    addStudents(group.id, {"Aina", "Badrul"});
    // Kept from before the edit, to show at the end that the typed "ZZ9" never reached the store.
    const std::optional<QString> code = group.code;
    auto screen = makeScreen(group.id);
    // `canLeave` is a coroutine, and `waitFor` runs the event loop until it has its answer. No
    // dialog answer is queued for these first two calls, since neither should ask.
    EXPECT_EQ(QCoro::waitFor(screen->canLeave()), LeaveAnswer::leave) << "nothing to lose";
    screen->choose(ClassMenuAction::edit);
    EXPECT_EQ(QCoro::waitFor(screen->canLeave()), LeaveAnswer::leave) << "an untouched session is left at once";
    screen->studentsTab()->panel()->codeField()->setText("ZZ9");
    // Rejected means keep editing, so leaving is answered with `stay`. Each question uses up one
    // answer, hence a new one before each Escape.
    desktop.answerModal(int(QDialog::Rejected));
    EXPECT_EQ(QCoro::waitFor(screen->canLeave()), LeaveAnswer::stay);
    EXPECT_TRUE(screen->studentsTab()->controller().isEditMode());
    desktop.answerModal(int(QDialog::Rejected));
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_EQ(desktop.asked().back().title, "Discard changes?");
    EXPECT_TRUE(screen->studentsTab()->controller().isEditMode()) << "kept";
    // Accepting discards the edits and ends the session, where the same key with a rejected dialog
    // kept it.
    desktop.answerModal(int(QDialog::Accepted));
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_FALSE(screen->studentsTab()->controller().isEditMode());
    EXPECT_EQ(classes().getClassGroup(group.id).value().code, code) << "nothing was stored";
}

TEST_F(ClassDetailScreenTest, TheKeyboardAloneEditsSelectsSetsInactiveMovesAndSaves) {
    const ClassGroup group = addClass("4 Amanah");
    addStudents(group.id, {"Aina", "Badrul", "Chong", "Devi"});
    auto screen = makeScreen(group.id);
    QAbstractButton* trigger = screen->menuButton()->trigger();
    trigger->setFocus();
    QTest::keyClick(trigger, Qt::Key_Space);
    AnchorChoiceList& menu = screen->menuButton()->list();
    ASSERT_TRUE(menu.isVisible());
    QTest::keyClick(&menu, Qt::Key_Return);  // the first entry: "Edit"
    settle();
    ASSERT_TRUE(screen->studentsTab()->controller().isEditMode());
    StudentListView* list = screen->studentsTab()->list();
    // Entering edit mode moves the focus from the menu to the list. Without that, the Space below
    // would not select a student for someone using only the keyboard.
    ASSERT_EQ(QApplication::focusWidget(), list) << "the students take the keys";

    QTest::keyClick(list, Qt::Key_Space);  // Aina
    EXPECT_EQ(screen->studentsTab()->controller().state().selectedIds.size(), 1);
    EditModePanel* panel = screen->studentsTab()->panel();
    ASSERT_TRUE(tabTo(panel->setInactiveButton()));
    desktop.answerModal(int(QDialog::Accepted));
    QTest::keyClick(panel->setInactiveButton(), Qt::Key_Space);
    settle();
    EXPECT_EQ(allNotices(), (QStringList{"1 student set as inactive"}));
    // Setting a student inactive is stored at once, before Save, and places the student behind the
    // active ones: Aina moves from first to last.
    EXPECT_EQ(storedNames(group.id), (QStringList{"Badrul", "Chong", "Devi", "Aina"}));

    ASSERT_TRUE(tabTo(list));
    // The list has been reordered, so the current row is set again. Row 0 is now Badrul.
    list->setCurrentIndex(list->model()->index(0, 0));
    // Traced from Badrul, Chong, Devi, Aina: the first press gives Chong, Badrul, Devi; the second
    // gives Chong, Devi, Badrul; the third changes nothing, because Aina below is inactive.
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);  // Badrul below Chong
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);  // and below Devi
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);  // not into the inactive ones
    // The new order is stored with this shortcut, which also ends edit mode.
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(screen->studentsTab()->controller().isEditMode());
    EXPECT_EQ(storedNames(group.id), (QStringList{"Chong", "Devi", "Badrul", "Aina"}));
    EXPECT_EQ(allNotices(), (QStringList{"1 student set as inactive", "Changes saved"}));
}

TEST_F(ClassDetailScreenTest, ViewAndEditModeLookAsDesigned) {
    const ClassGroup group = addClass("Tahun 4 Amanah", 0xFFE53935);
    // The trailing "*" makes the last student inactive, so the pictures cover both kinds of row.
    addStudents(group.id, {"Nur Aisyah binti Hassan", "Daniel Lim", "Mei Ling", "Arjun a/l Kumar*"});
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto screen = makeScreen(group.id, {760, 900});
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "class_detail_view", look.dark, look.malay));
        screen->choose(ClassMenuAction::edit);
        // Selects a student, so the edit picture shows a selection. Settling afterwards lets the
        // animations finish, as a half-run one would differ from the reference.
        QTest::keyClick(screen->studentsTab()->list(), Qt::Key_Space);
        settle();
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "class_detail_edit", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace class_detail_screen_test
}  // namespace sk
