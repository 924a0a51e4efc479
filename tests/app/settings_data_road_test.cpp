/*
 * Takes the data page of the settings through clearing the cache by keys, then visits the cloud
 * backups page and returns. The one test sets the route to the settings, opens the page from the
 * panel's list, walks it with Tab and confirms the dialog by typing its word. The outcome is read
 * from the notification controller's state and the route.
 */
#include "app/started_program_fixture.h"
#include "features/settings/settings_cloud_backups_screen.h"
#include "features/settings/settings_data_screen.h"
#include "features/settings/settings_tiles.h"
#include "features/settings/widgets/storage_card.h"
#include "state/providers/personal_surface_providers.h"
#include "ui/dialogs/destructive_confirmation_dialog.h"
#include "ui/panels/panel_tile_list_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sk {
namespace settings_data_road_test {
namespace {

class SettingsDataRoadTest : public test::StartedProgramFixture {};

TEST_F(SettingsDataRoadTest, ATeacherClearsTheCacheFromTheKeyboardAlone) {
    session([&](ProgramWindow& shown) {
        reachHome(shown);
        shown.router.go("/settings");
        PanelTileListView* list = nullptr;
        // The lambda's parameter is also called shown and hides the fixture's template of that
        // name, hence the qualified call here and below.
        ASSERT_TRUE(spinUntil([&] { return (list = StartedProgramFixture::shown<PanelTileListView>(shown)) != nullptr; }));
        list->setFocus();
        list->setCurrentIndex(list->model()->index(3, 0));  // "Data Management"
        press(Qt::Key_Return);
        SettingsDataScreen* page = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (page = StartedProgramFixture::shown<SettingsDataScreen>(shown)) != nullptr; }));
        EXPECT_EQ(shown.router.state().location.path, "/settings/data");
        // The walk starts only when the storage card has loaded, so that Tab meets the page in its
        // settled state.
        ASSERT_TRUE(spinUntil([&] { return !page->storageCard()->isLoading(); }));

        // Tab reaches both backup buttons and every tile of the danger zone.
        QList<QWidget*> reached;
        list->setFocus(Qt::TabFocusReason);
        // Stops at the Clear Cache tile or after 40 presses. Stops outside the page are passed
        // over and not recorded.
        for (int step = 0; step < 40 && !reached.contains(page->tile(SettingsDataScreen::Tile::clearCache)); ++step) {
            press(Qt::Key_Tab);
            if (QWidget* focused = QApplication::focusWidget(); focused && page->isAncestorOf(focused)) reached << focused;
        }
        // The walk ended at the tile, so these checks also require both backup buttons to come
        // before it in the Tab order.
        EXPECT_TRUE(reached.contains(page->exportButton()));
        EXPECT_TRUE(reached.contains(page->importButton()));
        // Fails if the 40 presses ran out, and makes sure that the two further presses start from
        // this tile.
        ASSERT_EQ(QApplication::focusWidget(), page->tile(SettingsDataScreen::Tile::clearCache));
        // Reset All therefore has to be one of the next two stops after Clear Cache.
        for (int step = 0; step < 2; ++step) {
            press(Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        EXPECT_TRUE(reached.contains(page->tile(SettingsDataScreen::Tile::resetAll)));

        // Back on the tile, Enter asks for the word; typed and confirmed with Enter.
        page->tile(SettingsDataScreen::Tile::clearCache)->setFocus(Qt::TabFocusReason);
        QString title;
        desktop.answerModal([&title](QDialog& dialog) {
            title = dialog.windowTitle();
            dialog.show();
            // The cast is unchecked and relies on this tile opening a
            // DestructiveConfirmationDialog.
            QLineEdit* field = static_cast<DestructiveConfirmationDialog&>(dialog).wordField();
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("DELETE"));
            QTest::keyClick(field, Qt::Key_Return);
            return dialog.result();
        });
        press(Qt::Key_Return);
        AppNotificationHostController& notices = container().read(appNotificationHostControllerProvider);
        // The active notice is an optional that is read two lines on, so the test must not
        // continue without it.
        ASSERT_TRUE(spinUntil([&] { return notices.state().active.has_value(); }));
        EXPECT_EQ(title, "Clear Cache");
        EXPECT_EQ(notices.state().active->request.message, "Cache cleared!");
        EXPECT_EQ(shown.router.state().location.path, "/settings/data");
        // The progress dialog is found by its object name; the next page is opened after waiting
        // for it to be gone from the window.
        EXPECT_TRUE(spinUntil([&] { return shown.window.findChildren<QDialog*>(QStringLiteral("BlockingProgressDialog")).isEmpty(); }));

        shown.router.push("/settings/data/cloud-backups");
        SettingsCloudBackupsScreen* cloud = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (cloud = StartedProgramFixture::shown<SettingsCloudBackupsScreen>(shown)) != nullptr; }));
        EXPECT_EQ(cloud->chip()->text(), "Coming Soon");
        // Calls the page's own back handling directly, without a key, and expects it to lead to
        // the data page.
        cloud->handleBackRequest();
        EXPECT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/settings/data"; }));
    });
}

}  // namespace
}  // namespace settings_data_road_test
}  // namespace sk
