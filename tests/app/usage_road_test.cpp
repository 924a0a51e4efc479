/*
 * Drives the usage and achievements pages of a started program, with actions recorded through the
 * usage service standing in for a teacher's work. Each test runs inside a session: it reaches the
 * home page, records actions, routes to a page and polls until the page or its text has caught up,
 * because routing and refreshing need the event loop to run. The service read from the container
 * is the source of the counts on screen, so a page is checked against it or against fixed
 * sentences. Language and theme are then switched through their providers and a picture is taken
 * of each look. Both tests end by setting English and light again.
 */
#include "app/started_program_fixture.h"
#include "application/usage/usage_stats_service.h"
#include "features/account/account_achievements_screen.h"
#include "features/account/account_usage_recent_activity_screen.h"
#include "features/account/account_usage_screen.h"
#include "features/account/usage_timeline_model.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/settings_providers.h"
#include "ui/panels/panel_tile_list_view.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>

namespace sk {
namespace usage_road_test {
namespace {

// Adds nothing to the fixture; the name only groups the tests below.
class UsageRoadTest : public test::StartedProgramFixture {};

// Checks three things in one session: the usage cards follow the recorded actions, the button
// leads to the full timeline, and Alt+Left returns. The order matters, since the later counts
// include the events recorded at the start.
TEST_F(UsageRoadTest, TheUsagePagesFollowWhatTheTeacherDoesAndLeadToTheTimelineAndBack) {
    session([&](ProgramWindow& shown) {
        reachHome(shown);
        UsageStatsService& usage = container().read(usageStatsServiceProvider);
        usage.recordGroupCreated(QStringLiteral("g1"), QStringLiteral("Choir"));
        usage.recordClassDeleted(QStringLiteral("c1"), QStringLiteral("5 Amanah"));
        // Six forms bring the total to nine recorded actions: one group, one deleted class, six
        // forms and one export. That is more than the card lists, so the subtitle below can show
        // that its count stops at 6.
        for (int i = 0; i < 6; ++i) usage.recordFormCreated(QStringLiteral("f%1").arg(i), QStringLiteral("Term %1").arg(i));
        usage.recordExportCompleted(QStringLiteral("exports_pdf"), QStringLiteral("Marks"), 3);

        // Entered by the /account address on purpose: the router has to end at /settings/usage,
        // which is checked once the page is up.
        shown.router.go("/account/usage");
        AccountUsageScreen* page = nullptr;
        // The page can be there before its cards are, so both are waited for. The && keeps cards()
        // from being called while page is still null.
        ASSERT_TRUE(spinUntil([&] { return (page = StartedProgramFixture::shown<AccountUsageScreen>(shown)) && page->cards(); }));
        EXPECT_EQ(shown.router.state().location.path, "/settings/usage");
        EXPECT_EQ(page->cards()->findChild<QLabel*>("UsageRecentSubtitle")->text(),
                  "Showing the latest 6 actions tracked on this device.");
        // A new action shows at once.
        usage.recordGroupCreated(QStringLiteral("g2"), QStringLiteral("Scouts"));
        // The cards are fetched again on each poll and may be absent for a moment, hence the empty
        // list as the other choice. The isEmpty() test must come before front(), which needs at
        // least one element. The newest action has to be the first value, so Scouts must stand
        // ahead of the export recorded before it.
        ASSERT_TRUE(spinUntil([&] {
            const auto values = page->cards() ? page->cards()->findChildren<QLabel*>("UsageRowValue") : QList<QLabel*>();
            return !values.isEmpty() && values.front()->text().startsWith("Scouts on ");
        }));

        // Each language is paired with each mode, and the name becomes part of the picture's name,
        // so it has to differ from row to row.
        const struct {
            const char* name;
            AppLocale locale;
            AppThemeMode mode;
        } looks[] = {{"light_en", AppLocale::english, AppThemeMode::light},
                     {"dark_en", AppLocale::english, AppThemeMode::dark},
                     {"light_ms", AppLocale::bahasaMelayu, AppThemeMode::light},
                     {"dark_ms", AppLocale::bahasaMelayu, AppThemeMode::dark}};
        // One full round trip per look. A round has to end on the usage page, because the next one
        // starts by looking for it again.
        for (const auto& look : looks) {
            EXPECT_TRUE(container().read(localeProvider).setLocale(look.locale).isSuccess());
            EXPECT_TRUE(container().read(appThemeSettingsProvider).setThemeMode(look.mode).isSuccess());
            shown.router.go("/settings/usage");
            ASSERT_TRUE(spinUntil([&] { return (page = StartedProgramFixture::shown<AccountUsageScreen>(shown)) && page->cards(); }));
            // Lets queued events, such as layout and repaint after the switch, run before the
            // picture is taken.
            QApplication::processEvents();
            shoot(shown.window, (std::string("usage_") + look.name).c_str());
            if (look.locale == AppLocale::bahasaMelayu)
                EXPECT_EQ(page->cards()->findChild<QPushButton*>("UsageViewAllButton")->text(), "Lihat Semua");

            page->cards()->findChild<QPushButton*>("UsageViewAllButton")->click();
            // Reset for each look so that the wait below finds the timeline opened by this click
            // and not a pointer from the round before.
            AccountUsageRecentActivityScreen* timeline = nullptr;
            ASSERT_TRUE(spinUntil([&] { return (timeline = StartedProgramFixture::shown<AccountUsageRecentActivityScreen>(shown)); }));
            EXPECT_EQ(shown.router.state().location.path, "/settings/usage/recent-activity");
            // Read from the service rather than written as a number, so the check holds however
            // many events the list contains. Unlike the card with its limit of 6, the timeline
            // must have one row for each of these events.
            const std::size_t events = usage.getState().recentEvents.size();
            EXPECT_EQ(timeline->model()->rowCount(), static_cast<int>(events));
            // The chip carries the same number with a translated ending, which shows that the
            // timeline was built in the chosen language too.
            EXPECT_EQ(timeline->countChip()->text(),
                      QString::number(events) + (look.locale == AppLocale::english ? " tracked actions" : " tindakan dijejaki"));
            QApplication::processEvents();
            shoot(shown.window, (std::string("usage_timeline_") + look.name).c_str());
            // Alt+Left goes back to the usage page.
            QApplication::setActiveWindow(&shown.window);
            // The focus is put inside the timeline so that the key press is tried from where a
            // keyboard user would be.
            timeline->timeline()->setFocus();
            press(Qt::Key_Left, Qt::AltModifier);
            ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/settings/usage"; }));
        }
        // The last look leaves Malay and dark set, so both settings are put back before the
        // session ends.
        EXPECT_TRUE(container().read(localeProvider).setLocale(AppLocale::english).isSuccess());
        EXPECT_TRUE(container().read(appThemeSettingsProvider).setThemeMode(AppThemeMode::light).isSuccess());
    });
}

// Follows the unlocked count from 2 to 3 while the page stays open, then checks the same count in
// the other language.
TEST_F(UsageRoadTest, TheAchievementsPageMovesAnAchievementOnceItsActionIsDone) {
    session([&](ProgramWindow& shown) {
        reachHome(shown);
        UsageStatsService& usage = container().read(usageStatsServiceProvider);
        // These two actions unlock one achievement each, which gives the 2 of 5 expected when the
        // page opens.
        usage.recordProShopVisited();
        usage.recordFormInstalled(QStringLiteral("t1"), QStringLiteral("Attendance"));
        // Reached as a teacher reaches it: the account panel's second tile, by Enter.
        shown.router.go("/account/general");
        PanelTileListView* panel = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (panel = StartedProgramFixture::shown<PanelTileListView>(shown)); }));
        panel->setFocus();
        // Rows count from zero, so row 1 is the second tile. Moving another tile into that place
        // would open a different page and the wait for the achievements page would fail.
        panel->setCurrentIndex(panel->model()->index(1, 0));
        press(Qt::Key_Return);
        AccountAchievementsScreen* page = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (page = StartedProgramFixture::shown<AccountAchievementsScreen>(shown)); }));
        EXPECT_TRUE(spinUntil([&] { return page->summary()->text() == "2 of 5 achievements unlocked"; }));
        // The first saved record unlocks a third achievement. The page is not opened again, so the
        // new count has to arrive through its own refresh.
        usage.recordSavedRecordCreated(QStringLiteral("r1"), QStringLiteral("Week 1"));
        ASSERT_TRUE(spinUntil([&] { return page->summary()->text() == "3 of 5 achievements unlocked"; }));

        // Two looks are enough to cover both languages and both modes once.
        const struct {
            const char* name;
            AppLocale locale;
            AppThemeMode mode;
        } looks[] = {{"light_en", AppLocale::english, AppThemeMode::light},
                     {"dark_ms", AppLocale::bahasaMelayu, AppThemeMode::dark}};
        for (const auto& look : looks) {
            EXPECT_TRUE(container().read(localeProvider).setLocale(look.locale).isSuccess());
            EXPECT_TRUE(container().read(appThemeSettingsProvider).setThemeMode(look.mode).isSuccess());
            shown.router.go("/account/achievements");
            ASSERT_TRUE(spinUntil([&] { return (page = StartedProgramFixture::shown<AccountAchievementsScreen>(shown)); }));
            QApplication::processEvents();
            shoot(shown.window, (std::string("achievements_") + look.name).c_str());
        }
        // Reads the page left by the last round, so this sentence depends on the Malay row being
        // last in the table. The count is still 3: switching looks unlocks nothing.
        EXPECT_EQ(page->summary()->text(), "3 daripada 5 pencapaian telah dibuka");
        EXPECT_TRUE(container().read(localeProvider).setLocale(AppLocale::english).isSuccess());
        EXPECT_TRUE(container().read(appThemeSettingsProvider).setThemeMode(AppThemeMode::light).isSuccess());
    });
}

}  // namespace
}  // namespace usage_road_test
}  // namespace sk
