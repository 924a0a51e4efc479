/*
 * Walks a teacher's roads through the home page in a running program window: coming home by
 * shortcut and by rail, writing a note, uploading a timetable. Each test hands a lambda to
 * session(), gets past onboarding there, and then alternates between input (router calls, clicks,
 * keys) and spinUntil() waits on what the window shows. Widget pointers are looked up again after
 * a change of page, usually inside the wait's own condition, so a wait ends with the pointer the
 * next lines use. The file dialog and the modal dialog are answered through desktop, and each
 * answer is given before the key that asks for it.
 */
#include "app/started_program_fixture.h"
#include "features/home/home_featured.h"
#include "features/home/home_featured_notes.h"
#include "features/home/home_image_panel.h"
#include "features/home/home_images_screen.h"
#include "features/home/home_picture_fixtures.h"
#include "features/home/home_list_panel_card.h"
#include "features/home/home_notes_screen.h"
#include "features/home/home_quick_start_card.h"
#include "features/home/home_row_list.h"
#include "features/home/home_screen.h"
#include "state/providers/infrastructure_providers.h"
#include "ui/router/app_router.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace home_road_test {
namespace {

// The program as main() starts it, with a class the teacher made.
class HomeRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
protected:
    // RoadTimers stands first among the bases, so timers is already built when this override is
    // made from it and passed to StartedProgramFixture.
    HomeRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}
};

TEST_F(HomeRoadTest, ATeacherComesHomeByTheRailAndByCtrl1AndOpensAClassFromItsList) {
    // Made before the session starts and kept outside the lambda: the title is looked for in the
    // home list, and the id gives the address the road must end on.
    const ClassGroup group = container().read(classGroupServiceProvider).createClassGroup({.name = "5 Bestari"}).value();
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        HomeScreen* home = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (home = shown<HomeScreen>(program)) && !home->showsSkeleton(); }));
        shoot(program.window, "home");
        ASSERT_EQ(home->quickStartCards().size(), 3u);
        for (HomeQuickStartCard* card : home->quickStartCards()) EXPECT_TRUE(card->isVisible()) << card->headingText().toStdString();

        // The road leaves home first. On "/home" the wait after Ctrl+1 would be true from the
        // start and would prove nothing about the shortcut.
        program.router.go(QStringLiteral("/forms"));
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path == "/forms"; }));
        QTest::keyClick(&program.window, Qt::Key_1, Qt::ControlModifier);
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path == "/home" && shown<HomeScreen>(program); }));

        program.router.go(QStringLiteral("/records"));
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path == "/records"; }));
        // The rail item is found by its object name, so renaming it in the shell fails the check
        // for null here.
        QWidget* rail = program.window.findChild<QWidget*>("ShellRailItem-home");
        ASSERT_NE(rail, nullptr);
        QTest::mouseClick(rail, Qt::LeftButton);
        // home is assigned anew, as the page found before the two trips away need not be the one
        // shown now.
        ASSERT_TRUE(spinUntil([&] { return (home = shown<HomeScreen>(program)) && !home->showsSkeleton(); }));

        HomeRowList& classes = *home->collectionsCard()->rows();
        // rowAt(0) may be read only once the row is there. Exactly one row is expected, as the
        // test made one class.
        ASSERT_TRUE(spinUntil([&] { return classes.rowModel().rowCount() == 1; }));
        EXPECT_EQ(classes.rowModel().rowAt(0).title, "5 Bestari");
        // The list is worked by keyboard alone: with the focus on it, Return has to open the
        // class.
        classes.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&classes, Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path == "/classes/" + group.id; }));
    });
}

TEST_F(HomeRoadTest, ANoteWrittenOnTheNotesPageShowsOnTheHomePanelAndOpensItsEditDialog) {
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        HomeScreen* home = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (home = shown<HomeScreen>(program)) && !home->showsSkeleton(); }));
        QTest::mouseClick(home->featuredCard(HomeFeaturedPanel::notes)->action(), Qt::LeftButton);
        HomeNotesScreen* notes = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (notes = shown<HomeNotesScreen>(program)) != nullptr; }));
        EXPECT_EQ(program.router.state().location.path, "/home/notes");
        // The keys go to the field one character at a time, and Return hands the note in. No
        // button is pressed on this road.
        notes->addField()->setFocus();
        QTest::keyClicks(notes->addField(), "Bring the sports day list");
        QTest::keyClick(notes->addField(), Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return notes->showsNotes(); }));
        shoot(program.window, "home_notes");

        program.router.go(QStringLiteral("/home"));
        ASSERT_TRUE(spinUntil([&] { return (home = shown<HomeScreen>(program)) && !home->showsSkeleton(); }));
        HomeFeaturedNoteList& list = *home->featuredCard(HomeFeaturedPanel::notes)->notesBody()->noteList();
        ASSERT_TRUE(spinUntil([&] { return list.model()->rowCount() == 1; }));
        // The answer is set before Return is pressed, so that the dialog finds it when it opens.
        // Rejected closes the dialog without saving a change.
        desktop.answerModal(QDialog::Rejected);
        list.setFocus(Qt::TabFocusReason);
        list.setCurrentIndex(list.model()->index(0, 0));
        QTest::keyClick(&list, Qt::Key_Return);
        // This wait also guards the next line: back() on an empty list is undefined.
        ASSERT_TRUE(spinUntil([&] { return !desktop.asked().empty(); }));
        EXPECT_EQ(desktop.asked().back().call, "runModal");
        ASSERT_TRUE(spinUntil([&] { return shown<HomeNotesScreen>(program) && program.router.state().location.path == "/home/notes"; }));
    });
}

TEST_F(HomeRoadTest, ATimetableUploadedOnTheImagesPageShowsOnTheHomePanel) {
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        program.router.go(QStringLiteral("/home/images"));
        HomeImagesScreen* images = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (images = shown<HomeImagesScreen>(program)) && images->showsEmptyState(); }));
        // The picture is chosen here, ahead of the Space key that presses the upload button, so no
        // real file dialog has to be worked.
        desktop.answerOpenFiles({QStringLiteral(SK_FIXTURES_DIR "/features/home/timetable_wide.png")});
        images->uploadButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(images->uploadButton(), Qt::Key_Space);
        // The upload is waited for with waitForWorkers(), and only then is the page given time to
        // leave its empty state. The chips are read last, when both have happened.
        ASSERT_TRUE(test::waitForWorkers([&] { return !images->controller().uploading(); }));
        ASSERT_TRUE(spinUntil([&] { return !images->showsEmptyState(); }));
        EXPECT_EQ(images->chipTexts(), (QStringList{"1 image", "Active"}));
        shoot(program.window, "home_images");

        program.router.go(QStringLiteral("/home"));
        HomeScreen* home = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (home = shown<HomeScreen>(program)) && !home->showsSkeleton(); }));
        HomeImagePanel& panel = *home->featuredCard(HomeFeaturedPanel::image)->imagePanel();
        // The picture and the area's ratio are waited for one after the other. The ratio is
        // compared with ==, so the view has to hold the very double that 240.0 / 90.0 gives, about
        // 2.67, and not a rounded one.
        ASSERT_TRUE(spinUntil([&] { return panel.shows() == HomeImagePanel::Shows::image; }));
        // The featured area follows the picture's ratio.
        ASSERT_TRUE(test::waitForWorkers([&] { return home->controller().state().view.featuredAspectRatio == 240.0 / 90.0; }));
        shoot(program.window, "home_with_image");
    });
}

}  // namespace
}  // namespace home_road_test
}  // namespace sk
