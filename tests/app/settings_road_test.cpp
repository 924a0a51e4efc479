#include "app/started_program_fixture.h"
#include "features/settings/default_view_dialog.h"
#include "features/settings/settings_general_screen.h"
#include "features/settings/settings_language_screen.h"
#include "features/settings/settings_theme_screen.h"
#include "features/settings/settings_tiles.h"
#include "features/settings/theme_screen_parts.h"
#include "ui/panels/panel_tile_list_view.h"
#include "ui/theme/theme_installer.h"

#include <QListWidget>
#include <QRadioButton>

namespace sk {
namespace settings_road_test {
namespace {

class SettingsRoadTest : public test::StartedProgramFixture {
protected:
    // Enter on the settings panel's tile of that row ("General", "Theme", "Language", ...).
    void openFromPanel(ProgramWindow& shown, int row) {
        PanelTileListView* list = StartedProgramFixture::shown<PanelTileListView>(shown);
        ASSERT_NE(list, nullptr);
        list->setFocus();
        list->setCurrentIndex(list->model()->index(row, 0));
        press(Qt::Key_Return);
    }
};

TEST_F(SettingsRoadTest, ATeacherTurnsTheProgramDarkAndMalayAndOpensItOnTheRecordsAfterARestart) {
    session([&](ProgramWindow& shown) {
        reachHome(shown);
        shown.router.go("/settings");
        SettingsGeneralScreen* general = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (general = StartedProgramFixture::shown<SettingsGeneralScreen>(shown)); }));
        EXPECT_EQ(shown.router.state().location.path, "/settings/general");
        desktop.answerModal([](QDialog& dialog) {
            QListWidget* list = static_cast<DefaultViewDialog&>(dialog).options();
            for (int step = 0; step < 3; ++step) QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            return dialog.result();
        });
        general->defaultViewTile()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        EXPECT_EQ(general->defaultViewTile()->subtitle(), "Records");
        shoot(shown.window, "settings_general");

        openFromPanel(shown, 1);
        SettingsThemeScreen* theme = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (theme = StartedProgramFixture::shown<SettingsThemeScreen>(shown)); }));
        theme->modeButton(AppThemeMode::dark)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        ASSERT_TRUE(spinUntil([] { return installedAppTheme() && installedAppTheme()->colors.dark; }));
        EXPECT_TRUE(theme->modeButton(AppThemeMode::dark)->isSelected());
        shoot(shown.window, "settings_theme_dark");

        openFromPanel(shown, 2);
        SettingsLanguageScreen* language = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (language = StartedProgramFixture::shown<SettingsLanguageScreen>(shown)); }));
        language->choice(AppLocale::english)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
        ASSERT_TRUE(spinUntil([&] { return language->heading()->text() == "Bahasa"; }));
        shoot(shown.window, "settings_language_ms");
        press(Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/settings/general"; }));
    });
    restartProgram();
    session([&](ProgramWindow& shown) {
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/records"; }));
        EXPECT_TRUE(installedAppTheme()->colors.dark);
        EXPECT_EQ(container().read(localeProvider).state(), AppLocale::bahasaMelayu);
    });
}

}  // namespace
}  // namespace settings_road_test
}  // namespace sk
