/*
 * Tests the notes and image panels featured on the home screen: what they show with and without
 * content, where the note cards lead, and when the header appears over the notes. Notes and
 * classes go in through the services with the clock moved between them, since the order of the
 * notes and the age in the pills depend on it. The screen is then made by makeScreen, and the
 * routes it asks for are collected in `visited`. Fades and the delayed hiding run on a manual
 * animation and manual timers, so a test decides how much time passes.
 */
#include "features/home/home_featured.h"
#include "features/home/home_featured_notes.h"
#include "features/home/home_list_panel_card.h"
#include "features/home/home_screen_fixture.h"
#include "features/home/home_texts.h"
#include "features/home/home_tiles.h"
#include "state/providers/home_dashboard_providers.h"
#include "state/providers/settings_providers.h"
#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QAbstractItemModelTester>
#include <QEnterEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace sk {
namespace home_featured_notes_test {
namespace {

class HomeFeaturedNotesTest : public test::HomeScreenFixture {
protected:
    HomeDashboardService& dashboard() { return container->read(homeDashboardServiceProvider); }

    // Adds the notes in turn a minute apart, the first `completed` of them ticked; the last added
    // is the newest.
    QStringList addNotes(int count, int completed) {
        QStringList ids;
        for (int i = 0; i < count; ++i) {
            // A new minute for each note keeps the times apart; equal times would leave the order
            // of the notes open.
            later(1);
            const auto added = dashboard().addTodo(QStringLiteral("Note %1").arg(i + 1));
            if (added.isFailure()) {
                ADD_FAILURE() << "add";
                return ids;
            }
            // The service puts the new note in front, so its id is at front(). The returned list
            // runs the other way: ids[0] is the oldest note.
            ids << added.value().todoNotes.front().id;
        }
        // `completed` must not exceed `count`, as it indexes the ids. addNotes(12, 9) moves the
        // clock on 21 minutes, and Note 9 is the last one ticked.
        for (int i = 0; i < completed; ++i) {
            later(1);
            if (dashboard().toggleTodo(ids[i]).isFailure()) ADD_FAILURE() << "toggle";
        }
        return ids;
    }

    void addClasses(int count) {
        for (int i = 0; i < count; ++i) {
            later(1);
            if (container->read(classGroupServiceProvider).createClassGroup({.name = QStringLiteral("Kelas %1").arg(i + 1)}).isFailure())
                ADD_FAILURE() << "class";
        }
    }

    static HomeFeaturedNotesBody& notesOf(HomeScreen& screen) {
        return *screen.featuredCard(HomeFeaturedPanel::notes)->notesBody();
    }
};

// What is put in comes first, then what the panel has to show. `cards` counts ticked notes as
// well, and `classRows` is 0 as soon as there is a note, whatever the number of classes.
struct HomeNotesPanelCase {
    const char* name;
    int notes;
    int completed;
    int classes;
    int cards;
    QStringList pills;  // empty: no notes shown
    int classRows;
    bool empty;
};

// GoogleTest finds this by the argument's namespace and prints the name of a failing case in place
// of its raw bytes.
void PrintTo(const HomeNotesPanelCase& each, std::ostream* out) { *out << each.name; }

class HomeNotesPanelCaseTest : public HomeFeaturedNotesTest, public ::testing::WithParamInterface<HomeNotesPanelCase> {};

// Classes are added before notes: each class moves the clock on a minute, so adding them
// afterwards would age the notes and change the pill that tells the time.
TEST_P(HomeNotesPanelCaseTest, ThePanelShowsTheNotesElseThreeClassesElseItsEmptyState) {
    const HomeNotesPanelCase& each = GetParam();
    addClasses(each.classes);
    addNotes(each.notes, each.completed);
    auto screen = makeScreen({1280, 820});
    HomeFeaturedNotesBody& body = notesOf(*screen);
    EXPECT_EQ(body.noteList()->model()->rowCount(), each.cards);
    EXPECT_EQ(body.pillTexts(), each.pills);
    EXPECT_EQ(int(body.fallbackClasses().size()), each.classRows);
    EXPECT_EQ(body.showsEmptyState(), each.empty);
    if (each.empty) EXPECT_EQ(body.emptyState()->title(), "No notes yet");
    EXPECT_EQ(screen->featuredCard(HomeFeaturedPanel::notes)->action()->text(), "Manage Notes");
}

// Twelve notes with nine ticked leave 3 pending. The time is that of the first card: Note 12 was
// added, nine ticks followed a minute apart, so it says 9 minutes. When all are ticked the first
// card is the one ticked last, hence "Just now". Five classes give three rows because the fallback
// stops at three.
INSTANTIATE_TEST_SUITE_P(
    Cases, HomeNotesPanelCaseTest,
    ::testing::Values(HomeNotesPanelCase{"no notes and no classes", 0, 0, 0, 0, {}, 0, true},
                      HomeNotesPanelCase{"no notes and five classes", 0, 0, 5, 0, {}, 3, false},
                      HomeNotesPanelCase{"twelve notes, nine done", 12, 9, 2, 12, {"12 notes", "3 pending", "9 minutes ago"}, 0, false},
                      HomeNotesPanelCase{"all done", 3, 3, 0, 3, {"3 notes", "No pending", "Just now"}, 0, false},
                      HomeNotesPanelCase{"one open", 1, 0, 0, 1, {"1 note", "1 pending", "Just now"}, 0, false},
                      HomeNotesPanelCase{"one done", 1, 1, 0, 1, {"1 note", "No pending", "Just now"}, 0, false}));

TEST_F(HomeFeaturedNotesTest, OpenNotesComeFirstAndThePillsSayWhenTheFirstChanged) {
    const QStringList ids = addNotes(12, 9);
    // The nine minutes of ticks and these 90 make 99, and the pill gives whole hours, so it says 1
    // hour.
    later(90);
    auto screen = makeScreen({1280, 820});
    HomeFeaturedNotesModel& model = notesOf(*screen).noteList()->noteModel();
    // Checks the model's consistency while it lives; in this mode a problem is logged as a warning
    // and does not fail the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(model.rowCount(), 12);
    // The open notes 12, 11, 10, then the ticked ones, the last ticked first.
    const QStringList firstFour = {model.data(model.index(0, 0), Qt::DisplayRole).toString(),
                                   model.data(model.index(1, 0), Qt::DisplayRole).toString(),
                                   model.data(model.index(2, 0), Qt::DisplayRole).toString(),
                                   model.data(model.index(3, 0), Qt::DisplayRole).toString()};
    EXPECT_EQ(firstFour, (QStringList{"Note 12", "Note 11", "Note 10", "Note 9"}));
    EXPECT_FALSE(model.data(model.index(2, 0), HomeFeaturedNotesModel::CompletedRole).toBool());
    EXPECT_TRUE(model.data(model.index(3, 0), HomeFeaturedNotesModel::CompletedRole).toBool());
    // Note 12 was added ten minutes before the ticks, then an hour and a half went by.
    EXPECT_EQ(notesOf(*screen).pillTexts().value(2), "1 hour ago");
}

TEST_F(HomeFeaturedNotesTest, ANoteCardOpensItsNoteOnTheNotesPageByClickOrKeyboard) {
    const QStringList ids = addNotes(2, 0);
    addClasses(1);
    auto screen = makeScreen({1280, 820});
    HomeFeaturedNoteList& list = *notesOf(*screen).noteList();
    // The newest note is on top, so row 1 is the first one added, ids[0]. The position is taken
    // from visualRect, which is in viewport coordinates, so the viewport gets the click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(1, 0)).center());
    ASSERT_EQ(visited.size(), 1);
    EXPECT_EQ(visited.back(), "/home/notes?edit=" + ids[0]);
    list.setFocus();
    list.setCurrentIndex(list.model()->index(0, 0));
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(visited.back(), "/home/notes?edit=" + ids[1]);
    QTest::mouseClick(screen->featuredCard(HomeFeaturedPanel::notes)->action(), Qt::LeftButton);
    EXPECT_EQ(visited.back(), "/home/notes");
}

TEST_F(HomeFeaturedNotesTest, AClassOfTheFallbackOpensTheClass) {
    addClasses(2);
    auto screen = makeScreen({1280, 820});
    const QList<HomePreviewTile*> tiles = notesOf(*screen).findChildren<HomePreviewTile*>();
    ASSERT_EQ(tiles.size(), 2);
    QTest::mouseClick(tiles.front(), Qt::LeftButton);
    ASSERT_EQ(visited.size(), 1);
    EXPECT_TRUE(visited.back().startsWith("/classes/"));
}

// The fallback's line is in the theme's colours: a panel kept open across a change of theme
// draws it as one made in the new theme.
TEST_F(HomeFeaturedNotesTest, TheFallbackKeptWhileTheThemeChangesLooksAsOneMadeInTheNewTheme) {
    addClasses(2);
    // The first function makes a page, the second takes its picture. Focus is cleared before the
    // grab so that a focus mark on one page and not on the other cannot count as a difference.
    test::expectAKeptPageFollowsEachThemeChange([this] { return makeScreen({1280, 820}); }, [this](QWidget& page) {
        settle();
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        return static_cast<HomeScreen&>(page).featuredCard(HomeFeaturedPanel::notes)->grab().toImage();
    });
}

TEST_F(HomeFeaturedNotesTest, ThePillsAndTheFallbackSpeakMalay) {
    const TextSetInstaller guard;
    TextSetInstaller texts;
    texts.use(test::localeOf(true));
    addNotes(1, 0);
    auto screen = makeScreen({1280, 820});
    // The third pill tells the time and is left out here. The nouns stay the same for 1 and 5, and
    // zero has words of its own.
    EXPECT_EQ(notesOf(*screen).pillTexts().mid(0, 2), (QStringList{"1 nota", "1 tertunda"}));
    EXPECT_EQ(HomeTexts::noteCount(0), "Tiada nota");
    EXPECT_EQ(HomeTexts::noteCount(5), "5 nota");
    EXPECT_EQ(HomeTexts::pendingCount(0), "Tiada tertunda");
    EXPECT_EQ(HomeTexts::pendingCount(3), "3 tertunda");
    EXPECT_EQ(HomeTexts::notesFallbackTitle(), "Belum ada nota, kelas dipaparkan dahulu");
    EXPECT_EQ(HomeTexts::noNotesTitle(), "Belum ada nota");
}

TEST_F(HomeFeaturedNotesTest, TheImagePanelSaysSoWithoutAnActiveImageOrAWallpaper) {
    const TextSetInstaller guard;
    TextSetInstaller texts;
    for (const bool malay : {false, true}) {
        texts.use(test::localeOf(malay));
        auto screen = makeScreen({1280, 820});
        const HomeImagePanel* panel = screen->featuredCard(HomeFeaturedPanel::image)->imagePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->shows(), HomeImagePanel::Shows::empty);
        EXPECT_TRUE(panel->emptyState()->isVisible());
        EXPECT_EQ(panel->emptyState()->title(), malay ? "Tiada imej jadual aktif" : "No active timetable image");
    }
    texts.use(test::localeOf(false));
    auto screen = makeScreen({600, 1200});
    const auto shows = [&] { return screen->featuredCard(HomeFeaturedPanel::image)->imagePanel()->shows(); };
    SecondaryPanelWallpaperNotifier& wallpaper = container->read(secondaryPanelWallpaperProvider);
    ASSERT_TRUE(wallpaper.selectAsset(secondaryPanelWallpaperCatalog().at(0)).isSuccess());
    settle();
    EXPECT_EQ(shows(), HomeImagePanel::Shows::wallpaper);
    ASSERT_TRUE(wallpaper.clear().isSuccess());
    settle();
    EXPECT_EQ(shows(), HomeImagePanel::Shows::empty);
    // A path outside the catalog is refused, so the panel stays as it was.
    EXPECT_FALSE(wallpaper.selectAsset(QStringLiteral("../x.png")).isSuccess());
    settle();
    EXPECT_EQ(shows(), HomeImagePanel::Shows::empty);
}

// The mouse entering or leaving the card.
void hoverCard(QWidget& card, bool on) {
    if (on) {
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), card.mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(&card, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&card, &leave);
    }
}

TEST_F(HomeFeaturedNotesTest, TheChromeShowsWhileHoveredAndForThreeSecondsAfterAPress) {
    auto screen = makeScreen({1280, 820});
    HomeFeaturedCard& card = *screen->featuredCard(HomeFeaturedPanel::notes);
    // Without notes the header stays above the body, always shown.
    EXPECT_FALSE(card.chromeOverContent());
    EXPECT_TRUE(card.chrome()->isShown());
    // The notes arrive while the screen is open: after settle() the header moves from above the
    // body to over it and starts hidden.
    addNotes(2, 1);
    settle();
    ASSERT_TRUE(card.chromeOverContent());
    EXPECT_FALSE(card.chrome()->isShown());
    EXPECT_DOUBLE_EQ(card.chrome()->opacity(), 0);
    const QWidget& header = *card.action()->parentWidget();
    // While the chrome is hidden its header lets the mouse through, so presses there reach the
    // notes below.
    EXPECT_TRUE(header.testAttribute(Qt::WA_TransparentForMouseEvents));

    // `shown` is the state wanted after the step; `fades` tells whether the step changes it and so
    // starts an animation.
    struct Step {
        const char* name;
        std::function<void()> act;
        bool shown;
        bool fades;
    };
    // The steps build on each other, so their order matters. Leaving hides the chrome at once, but
    // after a press it stays for 3000 ms: it is still there at 2900 and goes with the next 100.
    const std::vector<Step> steps{
        {"enter", [&] { hoverCard(card, true); }, true, true},
        {"leave at once", [&] { hoverCard(card, false); }, false, true},
        {"enter again", [&] { hoverCard(card, true); }, true, true},
        {"press", [&] { QTest::mousePress(notesOf(*screen).noteList()->viewport(), Qt::LeftButton, {}, QPoint(5, 200)); }, true, false},
        {"leave after the press", [&] { hoverCard(card, false); }, true, false},
        {"2.9 s later", [&] { timers.advanceMilliseconds(2900); }, true, false},
        {"3 s after leaving", [&] { timers.advanceMilliseconds(100); }, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(card.chrome()->isShown(), step.shown);
        // It fades over 180 ms, easing out: past half way at half time.
        animation.advanceMilliseconds(90);
        const double mid = card.chrome()->opacity();
        // A cubic ease-out at half time is at 1 - 0.5 * 0.5 * 0.5 = 0.875, and fading out mirrors
        // it to 0.125. Steps without a fade are checked only at the end.
        if (step.fades) EXPECT_NEAR(mid, step.shown ? 0.875 : 0.125, 0.01);
        animation.advanceMilliseconds(90);
        EXPECT_DOUBLE_EQ(card.chrome()->opacity(), step.shown ? 1 : 0);
        EXPECT_EQ(header.testAttribute(Qt::WA_TransparentForMouseEvents), !step.shown);
    }
    // Ends the press made in the fourth step, so the button is not left down.
    QTest::mouseRelease(notesOf(*screen).noteList()->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
}

TEST_F(HomeFeaturedNotesTest, TabReachesManageNotesAndShowsTheChrome) {
    addNotes(3, 0);
    auto screen = makeScreen({1280, 820});
    HomeFeaturedCard& card = *screen->featuredCard(HomeFeaturedPanel::notes);
    ASSERT_FALSE(card.chrome()->isShown());
    // A click's focus alone does not show it; the keyboard's does.
    notesOf(*screen).noteList()->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(card.chrome()->isShown());
    // Giving the Tab reason stands in for pressing the key, whose number of stops would depend on
    // the rest of the page.
    card.action()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(card.chrome()->isShown());
    QTest::keyClick(card.action(), Qt::Key_Space);
    EXPECT_EQ(visited, QStringList{"/home/notes"});
    screen->activityCard()->setFocus();
    EXPECT_FALSE(card.chrome()->isShown());
}

TEST_F(HomeFeaturedNotesTest, LooksAsDesignedWithNotes) {
    addClasses(1);
    // Note 1 is ticked, and ids[3] is the newest of the open ones, so the long text below lands on
    // the first card.
    const QStringList ids = addNotes(4, 1);
    later(1);
    ASSERT_TRUE(dashboard().updateTodo(ids[3], "Hantar markah ujian bulanan 5 Amanah sebelum mesyuarat panitia hari Khamis").isSuccess());
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        for (const auto& [layout, size] : {std::pair{"wide", QSize(1280, 820)}, std::pair{"compact", QSize(600, 1200)}}) {
            auto screen = makeScreen(size);
            // The carousel is null in a layout that has none; where there is one, the second page
            // is brought up before the picture.
            if (screen->carousel()) screen->carousel()->showPage(1);
            settle();
            // Keyboard focus inside the card would bring up the chrome, and the wide picture is to
            // be without it.
            if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
            // The compact one under the pointer, with its chrome; the wide one without.
            if (QLatin1String(layout) == QLatin1String("compact")) {
                hoverCard(*screen->featuredCard(HomeFeaturedPanel::notes), true);
                settle();
            }
            const QString name = QStringLiteral("home_notes_panel_%1").arg(QLatin1String(layout));
            EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), name, look.dark, look.malay)) << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace home_featured_notes_test
}  // namespace sk
