/*
 * Drives the notes page with simulated keys and clicks over the services of a provider container,
 * and checks what its list, chips, buttons and empty state show afterwards. Notes are stored
 * through the dashboard service, the page reads the same container, and the event loop runs
 * between an action and its checks so that the change can reach the list model. Routes and error
 * messages reported by the page land in two string lists. Edit dialogs are answered by a recording
 * desktop, whose answer has to be queued before the step that opens the dialog. Two tests near the
 * end compare rendered pictures.
 */
#include "features/home/home_featured_notes.h"
#include "features/home/home_notes_screen.h"
#include "features/home/home_note_cards.h"
#include "features/home/home_notes_texts.h"
#include "application/classes/class_group_service.h"
#include "state/providers/service_providers.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "state/providers/home_dashboard_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace home_notes_screen_test {
namespace {

// The callbacks handed to a screen capture this fixture, so a screen must be gone before the
// fixture is; tests keep theirs in a local variable, which ends with the test body.
class HomeNotesScreenTest : public test::ProviderGraphFixture {
protected:
    // `edit` is the id of a note the page should open for editing at once. The dialog then comes
    // up while this method settles, so its answer has to be queued before the call.
    std::unique_ptr<HomeNotesScreen> makeScreen(std::optional<QString> edit = std::nullopt) {
        auto screen = std::make_unique<HomeNotesScreen>(
            std::make_unique<HomeDashboardSources>(*container),
            HomeNotesScreenSeams{[this](const QString& route) { visited << route; },
                                 [this](const QString& message) { errors << message; }, desktop, clock},
            std::move(edit));
        screen->resize(900, 700);
        screen->show();
        // Keyboard focus works only in the active window, and the tests send keys to focused
        // widgets.
        QApplication::setActiveWindow(screen.get());
        settle();
        return screen;
    }
    // The condition never holds, so the loop runs to the limit of spinUntil instead of stopping at
    // the first change.
    static void settle() { spinUntil([] { return false; }); }
    HomeDashboardService& dashboard() { return container->read(homeDashboardServiceProvider); }
    QString addStored(const QString& text) {
        // One minute passes before the note is added, so notes stored one after another get
        // different times and their order is certain.
        clock.advanceMilliseconds(60'000);
        // A new note is open and has the newest change, which puts it at the front of the list, so
        // the front id is the id of the note just added.
        return dashboard().addTodo(text).value().todoNotes.front().id;
    }
    // Reads the display text row by row, so comparing the result checks the order of the notes as
    // well as their words.
    static QStringList textsOf(const HomeNotesScreen& screen) {
        QStringList texts;
        const QAbstractItemModel& model = *screen.noteList()->model();
        for (int row = 0; row < model.rowCount(); ++row) texts << model.index(row, 0).data().toString();
        return texts;
    }
    // The next edit dialog: its field takes `text`, then OK (or Cancel).
    void answerEdit(const QString& text, bool ok = true, std::function<void()> meanwhile = {}) {
        // The answer runs later, when a dialog opens, so the text, the button and the callback are
        // captured by value. `meanwhile` runs after the field is filled and before the dialog gets
        // its result, which lets a test change the store under an open dialog.
        desktop.answerModal([text, ok, meanwhile](QDialog& dialog) {
            dialog.findChild<QPlainTextEdit*>()->setPlainText(text);
            if (meanwhile) meanwhile();
            return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    test::RecordingDesktop desktop;
    QStringList visited;
    QStringList errors;
};

TEST_F(HomeNotesScreenTest, TheSkeletonShowsUntilTheDashboardIsRead) {
    // Built by hand because makeScreen settles before it returns, and the skeleton would be gone
    // by then.
    HomeNotesScreen screen(std::make_unique<HomeDashboardSources>(*container),
                           HomeNotesScreenSeams{[](const QString&) {}, [](const QString&) {}, desktop, clock}, std::nullopt);
    EXPECT_TRUE(screen.showsSkeleton());
    settle();
    EXPECT_FALSE(screen.showsSkeleton());
    EXPECT_TRUE(screen.showsEmptyState());
}

TEST_F(HomeNotesScreenTest, APaddedTextIsAddedTrimmedAndABlankOneIsIgnored) {
    auto screen = makeScreen();
    EXPECT_FALSE(screen->showsNotes());
    QTest::keyClicks(screen->addField(), "   ");
    QTest::keyClick(screen->addField(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(screen->showsNotes());
    screen->addField()->setText("  Mark the essays  ");
    QTest::keyClick(screen->addField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(textsOf(*screen), QStringList{"Mark the essays"});
    EXPECT_TRUE(screen->addField()->text().isEmpty());
    EXPECT_EQ(screen->chipTexts(), (QStringList{"1 note", "1 pending", "No completed"}));
    EXPECT_TRUE(screen->clearButton()->isHidden());
    // Adding the note emptied the field, so this click submits a blank text and the list must stay
    // at one note.
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(textsOf(*screen).size(), 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(HomeNotesScreenTest, TickingTheOnlyNoteThenClearingCompletedLeavesTheEmptyState) {
    addStored("Print the timetable");
    auto screen = makeScreen();
    screen->noteList()->setFocus();
    // The space key ticks the current note, so the list needs both the focus and a current row.
    screen->noteList()->setCurrentIndex(screen->noteList()->model()->index(0, 0));
    QTest::keyClick(screen->noteList(), Qt::Key_Space);
    settle();
    EXPECT_EQ(screen->chipTexts(), (QStringList{"1 note", "No pending", "1 completed"}));
    EXPECT_FALSE(screen->clearButton()->isHidden());
    EXPECT_TRUE(screen->noteList()->model()->index(0, 0).data(Qt::FontRole).value<QFont>().strikeOut());
    QTest::mouseClick(screen->clearButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(screen->showsNotes());
    // The shared dashboard state is checked too, since a list that merely hid its rows would pass
    // the check before this one.
    EXPECT_TRUE(container->read(homeDashboardStateProvider).value().data().todoNotes.empty());
}

TEST_F(HomeNotesScreenTest, NotesKeepTheOrderOfOpenFirstNewestChangeFirst) {
    const QString w = addStored("W");
    addStored("X");
    addStored("Y");
    const QString z = addStored("Z");
    clock.advanceMilliseconds(60'000);
    // Z was the newest of the four, but ticking it moves it behind the open notes, which gives Y,
    // X, W, Z.
    ASSERT_TRUE(dashboard().toggleTodo(z).isSuccess());
    auto screen = makeScreen();
    EXPECT_EQ(textsOf(*screen), (QStringList{"Y", "X", "W", "Z"}));
    clock.advanceMilliseconds(60'000);
    // W is ticked a minute after Z was, so it leads the completed notes. The list reads the same
    // as before, though W now stands in the completed part and no longer ends the open one.
    ASSERT_TRUE(dashboard().toggleTodo(w).isSuccess());
    settle();
    EXPECT_EQ(textsOf(*screen), (QStringList{"Y", "X", "W", "Z"}));
    clock.advanceMilliseconds(60'000);
    // Opening Z again counts as its newest change, so it goes to the very front, and W is left as
    // the one completed note.
    ASSERT_TRUE(dashboard().toggleTodo(z).isSuccess());
    settle();
    EXPECT_EQ(textsOf(*screen), (QStringList{"Z", "Y", "X", "W"}));
}

TEST_F(HomeNotesScreenTest, TheEditQueryOpensItsNoteOnceThenLeavesTheLocation) {
    addStored("W");
    const QString x = addStored("X");
    answerEdit("X, by Friday");
    // The spaces around the id show that it is trimmed before the note is looked up.
    auto screen = makeScreen(" " + x + " ");
    EXPECT_EQ(textsOf(*screen), (QStringList{"X, by Friday", "W"}));
    EXPECT_EQ(visited, QStringList{"/home/notes"});
    ASSERT_EQ(desktop.asked().size(), 1u);
    // A second run of the event loop would bring up another dialog if the query were still in
    // force.
    settle();
    EXPECT_EQ(desktop.asked().size(), 1u);

    // An id without a note opens no dialog, yet the page still goes to its plain location, which
    // adds the second route.
    auto unknown = makeScreen(QStringLiteral("no-such-note"));
    EXPECT_EQ(desktop.asked().size(), 1u);
    EXPECT_EQ(visited, (QStringList{"/home/notes", "/home/notes"}));
}

TEST_F(HomeNotesScreenTest, EditingByKeyboardIgnoresABlankTextAndSaysWhenItFails) {
    const TextSetInstaller guard;
    TextSetInstaller texts;
    QString id = addStored("Collect forms");
    auto screen = makeScreen();
    screen->noteList()->setFocus();
    // The dialog is accepted with a blank text: the note keeps its words and no error is reported.
    answerEdit("   ");
    QTest::keyClick(screen->noteList(), Qt::Key_F2);
    settle();
    EXPECT_EQ(textsOf(*screen), QStringList{"Collect forms"});
    EXPECT_TRUE(errors.isEmpty());
    // Both rounds expect the same English sentence, so the message does not follow the chosen
    // language.
    for (const bool malay : {false, true}) {
        texts.use(test::localeOf(malay));
        // The note goes while its dialog is open.
        answerEdit("Collect forms today", true, [&] { (void)dashboard().deleteTodo(id); });
        QTest::keyClick(screen->noteList(), Qt::Key_Return);
        settle();
        EXPECT_EQ(errors.back(), "Unable to edit note.");
        // The note was deleted during the edit, so a new one is stored for the next round, and
        // after the last round for the Delete key. The callback captures `id` by reference and
        // therefore deletes the note of its own round.
        id = addStored("Collect forms");
        settle();
    }
    texts.use(test::localeOf(false));
    QTest::keyClick(screen->noteList(), Qt::Key_Delete);
    settle();
    EXPECT_FALSE(screen->showsNotes());
    // The two errors come from the two failed edits; deleting by key added none.
    EXPECT_EQ(errors.size(), 2);
}

TEST_F(HomeNotesScreenTest, EachCardSaysItsStateAndTimeAndItsMenuEditsAndDeletes) {
    const QString done = addStored("Hantar markah");
    addStored("Print the timetable");
    clock.advanceMilliseconds(60'000);
    ASSERT_TRUE(dashboard().toggleTodo(done).isSuccess());
    clock.advanceMilliseconds(5 * 60'000);
    auto screen = makeScreen();
    const QAbstractItemModel& model = *screen->noteList()->model();
    // "Print the timetable" was stored at minute 2 and the page is made at minute 8, hence 6
    // minutes. The other note was stored at minute 1 but ticked at minute 3, and its time counts
    // from that change, hence 5.
    EXPECT_EQ(model.index(0, 0).data(HomeFeaturedNotesModel::TimeRole).toString(), "6 minutes ago");
    EXPECT_EQ(model.index(1, 0).data(HomeFeaturedNotesModel::TimeRole).toString(), "5 minutes ago");
    // The more-actions button of the second card opens the menu of that note.
    QListView& list = *screen->noteList();
    const QRect second = list.visualRect(model.index(1, 0));
    // The point to click comes from the delegate's own menuRect, given the row's rectangle without
    // its lowest 8 pixels, and is a position in the list's viewport.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      HomeNoteCardDelegate::menuRect(second.adjusted(0, 0, 0, -8)).center());
    settle();
    AppAnchorMenuButton& menu = *screen->noteMenu();
    ASSERT_TRUE(menu.popover().isShowing());
    EXPECT_EQ(list.currentIndex().row(), 1);
    ASSERT_EQ(menu.entries().size(), 2u);
    EXPECT_EQ(*menu.entries()[0].label, "Edit Note");
    EXPECT_EQ(*menu.entries()[1].label, "Delete Note");
    EXPECT_TRUE(menu.entries()[1].destructive);
    // Queued before the click on the first entry, because that click opens the dialog.
    answerEdit("Hantar markah ujian");
    QTest::mouseClick(&menu.list(), Qt::LeftButton, {}, menu.list().rowRect(0).center());
    settle();
    // The edited note is completed, so it stays behind the open one even though its change is
    // newer.
    EXPECT_EQ(textsOf(*screen), (QStringList{"Print the timetable", "Hantar markah ujian"}));
    // From the keyboard: the menu key opens the current note's menu.
    list.setFocus();
    list.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier);
    settle();
    ASSERT_TRUE(menu.popover().isShowing());
    // End moves to the last entry, "Delete Note", and Return chooses it for the note in row 0.
    QTest::keyClick(&menu.list(), Qt::Key_End);
    QTest::keyClick(&menu.list(), Qt::Key_Return);
    settle();
    EXPECT_EQ(textsOf(*screen), QStringList{"Hantar markah ujian"});
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(HomeNotesScreenTest, WithoutNotesTheFiveNewestClassesShowElseTheEmptyStateAddsANote) {
    auto screen = makeScreen();
    EXPECT_TRUE(screen->showsEmptyState());
    EXPECT_TRUE(screen->fallbackClasses().empty());
    // The empty state's "Add Note" adds what the field holds, and nothing while it is blank.
    QTest::mouseClick(screen->emptyAddButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(screen->showsEmptyState());
    screen->addField()->setText("Book the hall");
    QTest::mouseClick(screen->emptyAddButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(textsOf(*screen), QStringList{"Book the hall"});
    // Clearing succeeds although no note is completed, and the open note remains; the next step
    // deletes it so that the page has no notes left.
    ASSERT_TRUE(dashboard().clearCompletedTodos().isSuccess());
    ASSERT_TRUE(dashboard().deleteTodo(container->read(homeDashboardStateProvider).value().data().todoNotes.front().id).isSuccess());
    // The classes are made a minute apart so that "newest" is certain: of seven, 7 down to 3 are
    // shown, and 2 and 1 fall outside the five.
    for (int i = 1; i <= 7; ++i) {
        clock.advanceMilliseconds(60'000);
        ASSERT_TRUE(container->read(classGroupServiceProvider).createClassGroup({.name = QStringLiteral("Class %1").arg(i)}).isSuccess());
    }
    settle();
    std::vector<QString> names;
    for (const HomeListRow& row : screen->fallbackClasses()) names.push_back(row.title);
    EXPECT_EQ(names, (std::vector<QString>{"Class 7", "Class 6", "Class 5", "Class 4", "Class 3"}));
    EXPECT_FALSE(screen->showsEmptyState());
}

TEST(HomeNotesTexts, SpeakBothLanguages) {
    const TextSetInstaller guard;
    TextSetInstaller texts;
    texts.use(test::localeOf(true));
    // Zero is worded without a number, while one and four share the same Malay noun.
    EXPECT_EQ(HomeNotesTexts::completedCount(0), "Tiada selesai");
    EXPECT_EQ(HomeNotesTexts::completedCount(1), "1 selesai");
    EXPECT_EQ(HomeNotesTexts::completedCount(4), "4 selesai");
    EXPECT_EQ(HomeNotesTexts::addNote(), "Tambah Nota");
    EXPECT_EQ(HomeNotesTexts::clearFailed(), "Tidak dapat mengosongkan nota yang selesai.");
    EXPECT_EQ(HomeNotesTexts::editFailed(), "Unable to edit note.");
}

TEST_F(HomeNotesScreenTest, APageKeptWhileTheThemeChangesLooksAsOneMadeInTheNewTheme) {
    addStored("Print the timetable for 5 Amanah");
    test::expectAKeptPageFollowsEachThemeChange([this] { return makeScreen(); }, [](QWidget& page) {
        settle();
        // Focus is taken away before the picture so that a focus frame or text cursor cannot make
        // two pages differ.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        return page.grab().toImage();
    });
}

TEST_F(HomeNotesScreenTest, LooksAsDesignedEmptyAndFilled) {
    // The empty round has to come first, because the notes stored for the filled one stay in the
    // container.
    for (const bool filled : {false, true}) {
        if (filled) {
            const QString done = addStored("Hantar markah ujian bulanan");
            addStored("Print the timetable for 5 Amanah");
            addStored("Call the parents of Ali about the trip");
            ASSERT_TRUE(dashboard().toggleTodo(done).isSuccess());
        }
        for (const test::Look look : test::kAllLooks) {
            SCOPED_TRACE(test::lookName(look));
            const test::InstalledTheme theme(look.dark);
            TextSetInstaller texts;
            texts.use(test::localeOf(look.malay));
            // The page is made after the theme and texts of its look are installed and, being
            // declared last, is destroyed before them.
            auto screen = makeScreen();
            if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
            const QString name = filled ? QStringLiteral("home_notes_filled") : QStringLiteral("home_notes_empty");
            EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), name, look.dark, look.malay)) << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace home_notes_screen_test
}  // namespace sk
