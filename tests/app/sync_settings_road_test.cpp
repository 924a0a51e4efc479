/*
 * Leads the started program to the sync settings page and checks what a signed-out person sees
 * there, once with local sync off and once with it switched on. Both tests run inside session(),
 * reach home first and then poll with spinUntil, since a click or key press need not have changed
 * the page by the time it returns. The page's cards are read from its widgets, the place reached
 * from the router's path, and the services made so far from the container.
 */
#include "app/started_program_fixture.h"
#include "features/sync/local_sync_section_view.h"
#include "features/sync/online_sync_card.h"
#include "features/sync/settings_sync_screen.h"
#include "features/sync/widgets/sync_card_blocks.h"
#include "state/providers/automatic_sync_providers.h"
#include "state/providers/local_sync_providers.h"
#include "ui/panels/panel_tile_list_view.h"
#include "ui/shell/primary_navigation_rail.h"
#include "ui/shell/online_sync_indicator_button.h"

#include <QPushButton>

namespace sk {
namespace sync_settings_road_test {
namespace {

class SyncSettingsRoadTest : public test::StartedProgramFixture {};

TEST_F(SyncSettingsRoadTest, TheSyncPageOpensFromTheShellAndTheSettingsPanelAndGoesBackToTheGeneralPage) {
    session([&](ProgramWindow& shown) {
        reachHome(shown);
        PrimaryNavigationRail* rail = StartedProgramFixture::shown<PrimaryNavigationRail>(shown);
        ASSERT_NE(rail, nullptr);
        QTest::mouseClick(rail->syncIndicator(), Qt::LeftButton);
        SettingsSyncScreen* page = nullptr;
        // The lambda assigns and tests in one expression, so page holds the screen once the wait
        // succeeds. A failed ASSERT leaves the session's lambda, which keeps a null page from
        // being used below.
        ASSERT_TRUE(spinUntil([&] { return (page = StartedProgramFixture::shown<SettingsSyncScreen>(shown)) != nullptr; }));
        EXPECT_EQ(shown.router.state().location.path, "/settings/sync");
        EXPECT_TRUE(page->comingSoonCard()->isVisible());
        // No backend signs anyone in here: the online section asks for the account.
        ASSERT_TRUE(spinUntil([&] { return page->onlineAccessCard()->isVisible(); }));
        for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
        shoot(shown.window, "settings_sync_signed_out");
        // Local sync is switched off: the page makes nothing of it.
        EXPECT_FALSE(container().holds(localSyncReviewServiceProvider));

        // The focus is put inside the page before Alt+Left. The way back ends on the general
        // settings page, although the test came here by the shell's indicator.
        page->onlineAccessCard()->button()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/settings/general"; }));

        shown.router.go("/settings");
        PanelTileListView* list = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (list = StartedProgramFixture::shown<PanelTileListView>(shown)) != nullptr; }));
        list->setFocus();
        // Rows count from 0, so row 4 is the fifth entry. An entry added or removed above it
        // changes which page Return opens, and the path check below then fails.
        list->setCurrentIndex(list->model()->index(4, 0));
        press(Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/settings/sync"; }));
        ASSERT_TRUE(spinUntil([&] { return StartedProgramFixture::shown<SettingsSyncScreen>(shown) != nullptr; }));
    });
}

class SwitchedOnSyncSettingsRoadTest : public test::StartedProgramFixture {
public:
    // The override goes through the base constructor, so the switch is on before the test body
    // runs.
    SwitchedOnSyncSettingsRoadTest()
        : StartedProgramFixture({localSyncEnabledProvider.overrideWith(std::make_shared<const bool>(true))}) {}
};

TEST_F(SwitchedOnSyncSettingsRoadTest, WithTheSwitchOnThePageShowsTheLocalSyncSection) {
    session([&](ProgramWindow& shown) {
        reachHome(shown);
        shown.router.go("/settings/sync");
        SettingsSyncScreen* page = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (page = StartedProgramFixture::shown<SettingsSyncScreen>(shown)) != nullptr; }));
        // The pointer is checked first because the wait's lambda goes through it on every turn.
        ASSERT_NE(page->localSyncSection(), nullptr);
        ASSERT_TRUE(spinUntil([&] { return page->localSyncSection()->accessCard()->isVisible(); }));
        EXPECT_FALSE(page->comingSoonCard()->isVisible());
        EXPECT_EQ(page->localSyncSection()->accessCard()->title(), "Local Sync requires account access");
        for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
        shoot(shown.window, "settings_sync_local_sync_signed_out");
        // Signed out, nothing of Local Sync runs.
        EXPECT_FALSE(container().holds(localNetworkSyncServiceProvider));
        page->localSyncSection()->accessCard()->button()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/account/general"; }));
    });
}

}  // namespace
}  // namespace sync_settings_road_test
}  // namespace sk
