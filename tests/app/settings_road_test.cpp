/*
 * Works the settings pages of the running program with keys and checks that each choice reaches
 * the tile, the provider or the installed theme. A page is opened from a row of the panel's list,
 * after which the focus returns to that list, and from there the Tab walk enters the page and
 * notes stops whose focus cannot be seen. One test covers the controls of the General, Theme and
 * Language pages, one carries choices over a restart, and one follows App Info to its three
 * subpages and back.
 */
#include "app/started_program_fixture.h"
#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "app/program_start.h"
#include "application/update/package_info.h"
#include "features/settings/default_view_dialog.h"
#include "features/settings/legal_document_screen.h"
#include "features/settings/license_list_model.h"
#include "features/settings/settings_app_info_screen.h"
#include "features/settings/settings_licenses_screen.h"
#include "features/settings/settings_general_screen.h"
#include "features/settings/settings_language_screen.h"
#include "features/settings/settings_theme_screen.h"
#include "features/settings/settings_tiles.h"
#include "features/settings/widgets/update_section.h"
#include "features/settings/theme_preset_tiles.h"
#include "features/settings/theme_screen_parts.h"
#include "features/settings/widgets/wallpaper_asset_tiles.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/settings_providers.h"
#include "support/log_capture.h"
#include "ui/panels/panel_tile_list_view.h"
#include "ui/shell/shell_app_bar.h"
#include "ui/theme/focus_visibility.h"
#include "ui/theme/theme_installer.h"
#include "ui/tutorials/guided_tutorial_target.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace sk {
namespace settings_road_test {
namespace {

class SettingsRoadTest : public test::StartedProgramFixture {
protected:
    // Enter on the settings panel's tile of that row ("General", "Theme", "Language", ...).
    void openFromPanel(ProgramWindow& shown, int row) {
        // Rows count from zero: the tests use 0 for General, 1 for Theme, 2 for Language and 7 for
        // App Info. A failed ASSERT leaves only this helper, so a caller notices it by the page
        // not appearing.
        PanelTileListView* list = StartedProgramFixture::shown<PanelTileListView>(shown);
        ASSERT_NE(list, nullptr);
        list->setFocus();
        list->setCurrentIndex(list->model()->index(row, 0));
        press(Qt::Key_Return);
    }
    // The page's Tab stops in the order Tab reaches them from where the focus is, once round
    // (the shell's own stops are passed over); each named in `unseen` where its focus cannot be seen.
    static QList<QWidget*> tabThrough(ProgramWindow& shown, QWidget& page, QStringList& unseen) {
        // A second place for the focus, needed by the visibility check. At -200, -200 and 40 by 20
        // in size it lies wholly outside the window's visible area, and ClickFocus keeps it out of
        // the Tab order, so the walk never lands on it. It has to be shown, since a hidden widget
        // cannot take the focus. As a local it leaves the window when the walk returns.
        QLineEdit elsewhere(&shown.window);
        elsewhere.setFocusPolicy(Qt::ClickFocus);
        elsewhere.setGeometry(-200, -200, 40, 20);
        elsewhere.show();
        QList<QWidget*> reached;
        // With stops shell, A, B, shell the first is skipped, A and B are recorded and the second
        // shell stop ends the walk. The limit of 80 ends it where the page is never reached.
        for (int step = 0; step < 80; ++step) {
            press(Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            if (!focused || !page.isAncestorOf(focused)) {
                // Focus outside the page means "not there yet" while nothing is recorded, and
                // "walked out again" afterwards.
                if (!reached.isEmpty()) break;
                continue;
            }
            // Covers a page whose Tab order turns back on itself without passing through the
            // shell.
            if (reached.contains(focused)) break;
            reached << focused;
            // Names are added and the list is never cleared, so one list can collect the findings
            // of several pages.
            if (!test::focusShowsOn(shown.window, *focused, elsewhere)) unseen << test::focusStopName(*focused);
        }
        return reached;
    }
    static QString appBarTitle(ProgramWindow& shown) {
        const ShellAppBar* bar = StartedProgramFixture::shown<ShellAppBar>(shown);
        // Without a visible app bar the title is empty, which callers polling for a certain title
        // simply treat as not yet reached.
        return bar ? bar->title()->accessibleName() : QString();
    }
    template <class Page>
    Page* open(ProgramWindow& shown, int row) {
        openFromPanel(shown, row);
        Page* page = nullptr;
        // ASSERT cannot be used in a function that returns a pointer, so a page that fails to
        // appear comes back as null and callers have to check for it.
        EXPECT_TRUE(spinUntil([&] { return (page = StartedProgramFixture::shown<Page>(shown)) != nullptr; }));
        // Gives work queued by the page's appearance a chance to run before the focus is moved.
        for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
        // Back on the panel's tile, from where Tab walks on into the page.
        if (auto* list = StartedProgramFixture::shown<PanelTileListView>(shown)) list->setFocus(Qt::TabFocusReason);
        return page;
    }
};

TEST_F(SettingsRoadTest, EveryControlOfTheThreePagesIsReachedByTabAndWorkedByKeys) {
    session([&](ProgramWindow& shown) {
        reachHome(shown);
        shown.router.go("/settings");
        ASSERT_TRUE(spinUntil([&] { return StartedProgramFixture::shown<PanelTileListView>(shown) != nullptr; }));
        // Shared by the three walks and checked once at the end, so a stop with unseen focus on
        // one page does not keep the others from being tested.
        QStringList unseen;

        // General: the Default View tile (its dialog by arrows and Enter, Escape dismissing it), the
        // wallpaper card's Pick Image and its tiles.
        auto* general = open<SettingsGeneralScreen>(shown, 0);
        ASSERT_NE(general, nullptr);
        shoot(shown.window, "settings_general_without_custom_wallpaper");
        QList<QWidget*> reached = tabThrough(shown, *general, unseen);
        SecondaryPanelWallpaperCard* card = general->wallpaperCard();
        // Only presence among the stops is checked, not their order.
        for (QWidget* control : QList<QWidget*>{general->defaultViewTile(), card->pickButton(), card->grid()})
            EXPECT_TRUE(reached.contains(control)) << test::focusStopName(*control).toStdString();
        // Escape goes to the option list, which has the keys, and the result it leaves in the
        // dialog is passed on. The cast is unchecked and relies on the tile opening this dialog.
        desktop.answerModal([](QDialog& dialog) {
            QTest::keyClick(static_cast<DefaultViewDialog&>(dialog).options(), Qt::Key_Escape);
            return dialog.result();
        });
        general->defaultViewTile()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        EXPECT_EQ(general->defaultViewTile()->subtitle(), "Home") << "Escape changes nothing";
        desktop.answerModal([](QDialog& dialog) {
            QListWidget* list = static_cast<DefaultViewDialog&>(dialog).options();
            // One step down from Home is Classes, so the list has to open on the present choice.
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            return dialog.result();
        });
        // Space opens the dialog this time where Enter did before, so both keys are covered. No
        // focus is set in between: the tile has to have it back after the first dialog.
        press(Qt::Key_Space);
        EXPECT_EQ(general->defaultViewTile()->subtitle(), "Classes");
        card->grid()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Right);
        // Read after the arrow has moved the current tile and before Space picks it. The row then
        // serves as index into the catalogue, so the grid has to list the wallpapers in the
        // catalogue's order.
        const int tile = card->grid()->currentIndex().row();
        press(Qt::Key_Space);
        EXPECT_EQ(container().read(secondaryPanelWallpaperProvider).state(),
                  SecondaryPanelWallpaperSettings::asset(secondaryPanelWallpaperCatalog().at(tile)));

        // Theme: the three modes, the intensity segments (one stop) and the preset tiles.
        auto* theme = open<SettingsThemeScreen>(shown, 1);
        ASSERT_NE(theme, nullptr);
        // The list of stops is replaced for each page, while unseen goes on growing.
        reached = tabThrough(shown, *theme, unseen);
        for (QWidget* control : QList<QWidget*>{theme->modeButton(AppThemeMode::system), theme->modeButton(AppThemeMode::light),
                                                theme->modeButton(AppThemeMode::dark),
                                                theme->intensityButton(AppThemeDecorationIntensity::subtle),
                                                theme->presetGrid()})
            EXPECT_TRUE(reached.contains(control)) << test::focusStopName(*control).toStdString();
        AppThemeSettingsNotifier& settings = container().read(appThemeSettingsProvider);
        // Neighbouring modes differ, so from the second round on a press without effect would
        // leave the old mode and fail. System is chosen with Enter and the other two with Space,
        // which covers both keys.
        for (const AppThemeMode mode : {AppThemeMode::dark, AppThemeMode::system, AppThemeMode::light}) {
            theme->modeButton(mode)->setFocus(Qt::TabFocusReason);
            press(mode == AppThemeMode::system ? Qt::Key_Return : Qt::Key_Space);
            EXPECT_EQ(settings.state().mode, mode);
        }
        theme->intensityButton(AppThemeDecorationIntensity::subtle)->setFocus(Qt::TabFocusReason);
        // Within the segments the arrow only moves and Space chooses: from subtle, one step right
        // leads to expressive.
        press(Qt::Key_Right);
        press(Qt::Key_Space);
        EXPECT_EQ(settings.state().decorationIntensity, AppThemeDecorationIntensity::expressive);
        // Space picks a tile; Enter is left to the page (in the first start's theme page it finishes).
        theme->presetGrid()->setFocus(Qt::TabFocusReason);
        // Compared only for being different, so the test does not depend on the order of the
        // presets.
        const ColorSchemePreset before = settings.state().scheme;
        press(Qt::Key_Right);
        press(Qt::Key_Space);
        EXPECT_NE(settings.state().scheme, before);
        shoot(shown.window, "settings_theme_by_keys");

        // Language: the two choices, one stop, moved by the arrows; the page, its app bar and its
        // tour target speak the chosen language at once, and so do the other two pages'.
        auto* language = open<SettingsLanguageScreen>(shown, 2);
        ASSERT_NE(language, nullptr);
        reached = tabThrough(shown, *language, unseen);
        EXPECT_TRUE(reached.contains(language->choice(AppLocale::english)));
        language->choice(AppLocale::english)->setFocus(Qt::TabFocusReason);
        // No Space follows, since here the arrow itself makes the choice.
        press(Qt::Key_Down);
        ASSERT_TRUE(spinUntil([&] { return appBarTitle(shown) == "Bahasa"; })) << appBarTitle(shown).toStdString();
        EXPECT_EQ(language->tourTarget()->title(), "Bahasa");
        // The pages met before are shown again (or made again) in Malay.
        shown.router.go("/settings/theme");
        EXPECT_TRUE(spinUntil([&] { return appBarTitle(shown) == "Tema"; })) << appBarTitle(shown).toStdString();
        // The pointer is fetched again because the page may have been rebuilt for the new
        // language, which would leave the old pointer dangling. The same holds for the two pages
        // that follow.
        ASSERT_TRUE(spinUntil([&] { return (theme = StartedProgramFixture::shown<SettingsThemeScreen>(shown)) != nullptr; }));
        EXPECT_EQ(theme->tourTarget()->title(), "Tema Aplikasi");
        shown.router.go("/settings/general");
        EXPECT_TRUE(spinUntil([&] { return appBarTitle(shown) == "Tetapan"; })) << appBarTitle(shown).toStdString();
        ASSERT_TRUE(spinUntil([&] { return (general = StartedProgramFixture::shown<SettingsGeneralScreen>(shown)) != nullptr; }));
        EXPECT_EQ(general->tourTarget()->title(), "Umum");
        shoot(shown.window, "settings_general_ms");
        shown.router.go("/settings/language");
        ASSERT_TRUE(spinUntil([&] { return (language = StartedProgramFixture::shown<SettingsLanguageScreen>(shown)) != nullptr; }));
        // Malay is now the chosen one, so the focus starts there and Up leads back to English.
        language->choice(AppLocale::bahasaMelayu)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Up);
        EXPECT_TRUE(spinUntil([&] { return appBarTitle(shown) == "Language"; })) << appBarTitle(shown).toStdString();
        EXPECT_EQ(language->tourTarget()->title(), "Language");

        // On failure every stop noted in the three walks is printed on its own line.
        EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QLatin1Char('\n')).toStdString();
    });
}

TEST_F(SettingsRoadTest, ATeacherTurnsTheProgramDarkAndMalayAndOpensItOnTheRecordsAfterARestart) {
    session([&](ProgramWindow& shown) {
        reachHome(shown);
        shown.router.go("/settings");
        SettingsGeneralScreen* general = nullptr;
        // No tile is pressed here: going to /settings already shows the General page, as the path
        // below confirms.
        ASSERT_TRUE(spinUntil([&] { return (general = StartedProgramFixture::shown<SettingsGeneralScreen>(shown)); }));
        EXPECT_EQ(shown.router.state().location.path, "/settings/general");
        desktop.answerModal([](QDialog& dialog) {
            QListWidget* list = static_cast<DefaultViewDialog&>(dialog).options();
            // Three steps down from Home reach Records, which the subtitle confirms.
            for (int step = 0; step < 3; ++step) QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            return dialog.result();
        });
        general->defaultViewTile()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        EXPECT_EQ(general->defaultViewTile()->subtitle(), "Records");
        shoot(shown.window, "settings_general");

        // Opened without the helper that returns the focus to the panel, since no Tab walk
        // follows.
        openFromPanel(shown, 1);
        SettingsThemeScreen* theme = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (theme = StartedProgramFixture::shown<SettingsThemeScreen>(shown)); }));
        theme->modeButton(AppThemeMode::dark)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        // The theme pointer is tested before use because this is polled while the theme is being
        // changed.
        ASSERT_TRUE(spinUntil([] { return installedAppTheme() && installedAppTheme()->colors.dark; }));
        EXPECT_TRUE(theme->modeButton(AppThemeMode::dark)->isSelected());
        shoot(shown.window, "settings_theme_dark");

        openFromPanel(shown, 2);
        SettingsLanguageScreen* language = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (language = StartedProgramFixture::shown<SettingsLanguageScreen>(shown)); }));
        language->choice(AppLocale::english)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
        // The heading turning to Malay is the sign that the choice has taken effect, so the
        // picture is taken after it.
        ASSERT_TRUE(spinUntil([&] { return language->heading()->text() == "Bahasa"; }));
        shoot(shown.window, "settings_language_ms");
        // The way led from General to Theme to Language, yet one step back is expected to reach
        // General: pages opened from the panel do not pile up on one another.
        press(Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/settings/general"; }));
    });
    // Has to stand between the two sessions, so that the second sees only what was kept over the
    // restart.
    restartProgram();
    session([&](ProgramWindow& shown) {
        // Waits for /records and not for home, because the default view chosen before the restart
        // decides where the program opens.
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/records"; }));
        // Nothing has been pressed in this session, so dark mode and Malay can only come from the
        // stored settings.
        EXPECT_TRUE(installedAppTheme()->colors.dark);
        EXPECT_EQ(container().read(localeProvider).state(), AppLocale::bahasaMelayu);
    });
}

TEST_F(SettingsRoadTest, TheAppInfoPageOpensFromThePanelShowsTheBuildsVersionAndLeadsToItsPagesByKeys) {
    nameProgram();
    // Made before the package info is loaded, so that a failure logged during the load is captured
    // and found below.
    const test::LogCapture logs;
    const PackageInfo info = loadPackageInfoSafely();
    // Both literals have to follow the build's version and number: raising those without changing
    // these fails here.
    EXPECT_EQ(info.version, "2.1.0");
    EXPECT_EQ(info.buildNumber, "212");
    EXPECT_TRUE(logs.withPrefix("loadPackageInfo failed").isEmpty());
    session([&](ProgramWindow& shown) {
        reachHome(shown);
        shown.router.go("/settings");
        ASSERT_TRUE(spinUntil([&] { return StartedProgramFixture::shown<PanelTileListView>(shown) != nullptr; }));
        auto* page = open<SettingsAppInfoScreen>(shown, 7);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(shown.router.state().location.path, "/settings/app-info");
        EXPECT_EQ(appBarTitle(shown), "App Info");
        shoot(shown.window, "settings_app_info");
        QStringList unseen;
        const QList<QWidget*> reached = tabThrough(shown, *page, unseen);
        // Each row has to be a Tab stop of its own, as the loop below relies on the rows to open
        // the subpages.
        for (QWidget* row : page->rows()) EXPECT_TRUE(reached.contains(row)) << test::focusStopName(*row).toStdString();
        EXPECT_TRUE(reached.contains(page->updateSection()->checkButton()));
        EXPECT_TRUE(unseen.isEmpty()) << unseen.join(", ").toStdString();
        // The position in this list matches the row on the page, so row 1 has to open the terms.
        // The headings cover only the first two rows, which is why they are read under row < 2.
        const QStringList pages{"/settings/app-info/privacy", "/settings/app-info/terms", "/settings/app-info/licenses"};
        const QStringList headings{"Privacy Policy", "Terms of Service"};
        // Each round starts and ends on App Info, and page is used again without a new lookup, so
        // that page has to stay alive while a subpage is shown.
        for (int row = 0; row < 3; ++row) {
            page->rows()[row]->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Return);
            ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == pages[row]; }));
            if (row < 2) {
                LegalDocumentScreen* legal = nullptr;
                // The document has to be visible as well as the screen, since its text is read
                // next.
                ASSERT_TRUE(spinUntil([&] {
                    legal = StartedProgramFixture::shown<LegalDocumentScreen>(shown);
                    return legal && legal->document()->isVisible();
                }));
                EXPECT_TRUE(legal->document()->text().contains(headings[row]));
                shoot(shown.window, row == 0 ? "settings_privacy_policy" : "settings_terms_of_service");
            } else {
                SettingsLicensesScreen* licenses = nullptr;
                // The bundles are read only after loading has ended; before that the list could be
                // incomplete.
                ASSERT_TRUE(spinUntil([&] {
                    licenses = StartedProgramFixture::shown<SettingsLicensesScreen>(shown);
                    return licenses && !licenses->isLoading();
                }));
                QStringList names;
                for (const LicensePackageBundle& bundle : licenses->model()->bundles()) names << bundle.packageName;
                // These names have to be present, and further packages do not disturb the check.
                for (const char* name : {"Qt Core", "Qt PDF", "QCoro", "libzip", "Noto fonts", "Sheet Keeper pictures"})
                    EXPECT_TRUE(names.contains(name)) << name;
                // bundles() is called separately for the start, the end and the comparison below,
                // so it has to hand out the same container each time for the iterators to belong
                // together.
                const auto material = std::find_if(licenses->model()->bundles().begin(), licenses->model()->bundles().end(),
                                                   [](const auto& bundle) { return bundle.packageName == "Material Icons"; });
                ASSERT_NE(material, licenses->model()->bundles().end());
                // The iterator may be followed only after the check against end(). Four paragraphs
                // are the least that pass.
                EXPECT_GT(material->textParagraphCount(), 3) << "the pictures' note and the font's copyright file";
                shoot(shown.window, "settings_licenses");
            }
            // Alt+Left is the way back from each subpage, and the wait keeps the next Enter from
            // being pressed before App Info is there again.
            press(Qt::Key_Left, Qt::AltModifier);
            ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/settings/app-info"; }));
        }
        // One more step back leaves App Info itself and is expected to end on General.
        press(Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/settings/general"; }));
    });
}

}  // namespace
}  // namespace settings_road_test
}  // namespace sk
