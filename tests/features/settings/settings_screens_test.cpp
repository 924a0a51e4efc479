/*
 * Drives the theme, general and language pages with mouse and keys and checks three things after
 * each change: what was stored, what the page shows and what a next start would read. The pages
 * work on the fixture's real notifiers over a settings store that can count and refuse writes, so
 * a refusal travels back to the page as a warning with the old value kept. Dialog answers are
 * queued on the recording desktop before the press that opens the dialog. Each page is kept by the
 * fixture, so the reference a show method returns stays valid until the test ends or the page is
 * shown anew.
 */
#include "features/settings/default_view_dialog.h"
#include "features/settings/settings_general_screen.h"
#include "features/settings/settings_language_screen.h"
#include "features/settings/settings_screen_fixture.h"
#include "features/settings/settings_theme_screen.h"
#include "features/settings/settings_tiles.h"
#include "features/settings/theme_preset_tiles.h"
#include "features/settings/theme_screen_parts.h"
#include "ui/installed_theme.h"
#include "ui/theme/color_scheme_presets.h"
#include "ui/views/adaptive_info_panel.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace settings_screens_test {
namespace {

QString storedText(const AppSettingsStore& settings, const QString& key) {
    // A key that was never written gives an empty text, so an empty result can stand for "nothing
    // stored".
    return settings.read(key).value().text().value_or(QString());
}

// The texts a widget shows, its own and its children's, to find a text on a page.
QStringList shownTexts(const QWidget& page) {
    QStringList texts;
    // findChildren goes down through all descendants and takes hidden ones too, so a text in this
    // list need not be visible. Tiles and swatches are asked for their texts through their own
    // getters.
    for (const QLabel* label : page.findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : page.findChildren<QAbstractButton*>()) texts << button->text();
    for (const SettingsTileButton* tile : page.findChildren<SettingsTileButton*>()) texts << tile->title() << tile->subtitle();
    for (const ThemeSwatch* swatch : page.findChildren<ThemeSwatch*>()) texts << swatch->label();
    return texts;
}

class SettingsScreensTest : public test::SettingsScreenFixture {
protected:
    SettingsThemeScreen& showTheme(QSize size = {1100, 900}) {
        // The root view re-themes the program from the stored settings.
        QObject::connect(&theme(), &AppThemeSettingsNotifier::changed, [this] {
            // The light theme is installed whatever mode is stored; what follows the settings here
            // is the colours, which the swatches are compared with.
            installAppTheme(AppTheme::light(theme().state()));
        });
        themeScreen = std::make_unique<SettingsThemeScreen>(theme(), notificationService(), router);
        return show(themeScreen, size);
    }
    SettingsGeneralScreen& showGeneral() {
        generalScreen = std::make_unique<SettingsGeneralScreen>(
            SettingsGeneralSeams{startup(), wallpaperSeams(), desktop, notificationService(), router});
        return show(generalScreen, {900, 900});
    }
    SettingsLanguageScreen& showLanguage() {
        languageScreen = std::make_unique<SettingsLanguageScreen>(locale(), notificationService(), router);
        return show(languageScreen, {700, 500});
    }

    // Declared before the pages, so a theme is in place when they are made and stays until they
    // are gone.
    const test::InstalledTheme installed{false};
    std::unique_ptr<SettingsThemeScreen> themeScreen;
    std::unique_ptr<SettingsGeneralScreen> generalScreen;
    std::unique_ptr<SettingsLanguageScreen> languageScreen;
};

TEST(SettingsTileButtonTest, AWrappingTileIsAsHighAsItsSubtitleAtEachWidth) {
    SettingsTileButton tile;
    tile.setTitle(QStringLiteral("Delete All Data"));
    tile.setSubtitleWraps(true);
    tile.setSubtitle(QStringLiteral("Deletes everything."));
    // The height of the short subtitle at 600 is the measure for the rest: the tile must come back
    // to exactly this value once the long text is gone.
    const int oneLine = tile.heightForWidth(600);
    EXPECT_EQ(tile.heightForWidth(600), oneLine);
    tile.setSubtitle(QString(QStringLiteral("Deletes forms, classes, groups and records. ")).repeated(6));
    const int wrapped = tile.heightForWidth(600);
    EXPECT_GT(wrapped, oneLine) << "a longer subtitle wraps onto more lines";
    EXPECT_GT(tile.heightForWidth(300), wrapped) << "a narrower tile wraps it onto more lines still";
    // Asked again after 300, so the height for the narrower width must not be given out for the
    // wider one.
    EXPECT_EQ(tile.heightForWidth(600), wrapped);
    tile.setSubtitle(QStringLiteral("Deletes everything."));
    EXPECT_EQ(tile.heightForWidth(600), oneLine);
}

// Sets one tile that is asked many times against a new tile asked only once, so a remembered
// height handed out for the wrong width shows as a difference.
TEST(SettingsTileButtonTest, AWrappingTileAskedAtWidthsInTurnGivesEachWidthItsOwnHeight) {
    const QString subtitle = QString(QStringLiteral("Deletes forms, classes, groups and records. ")).repeated(6);
    const auto freshHeight = [&](int width) {
        SettingsTileButton fresh;
        fresh.setSubtitleWraps(true);
        fresh.setSubtitle(subtitle);
        return fresh.heightForWidth(width);
    };
    SettingsTileButton tile;
    tile.setSubtitleWraps(true);
    tile.setSubtitle(subtitle);
    // As a layout asks: the size hint's width and the tile's own in turn, then a resize through
    // more widths than are kept, then back.
    for (const int width : {320, 600, 320, 600, 250, 300, 350, 400, 450, 320, 600})
        EXPECT_EQ(tile.heightForWidth(width), freshHeight(width)) << width;
    tile.setSubtitle(QStringLiteral("Deletes everything."));
    // The short subtitle is measured at a width asked for before, where an old height might still
    // be remembered; freshHeight still uses the long text.
    EXPECT_LT(tile.heightForWidth(320), freshHeight(320)) << "a new subtitle is measured again";
}

TEST_F(SettingsScreensTest, DarkIsStoredUnderBothKeysAndTheNextStartIsDarkWithTheButtonSelected) {
    SettingsThemeScreen& page = showTheme();
    EXPECT_TRUE(page.modeButton(AppThemeMode::system)->isSelected());
    QTest::mouseClick(page.modeButton(AppThemeMode::dark), Qt::LeftButton);
    // The mode is stored twice, as a plain word under its own key and inside the JSON of all theme
    // settings, and both must agree.
    EXPECT_EQ(storedText(settings, kThemeModeKey), "dark");
    EXPECT_EQ(appThemeSettingsFromJson(Json::parse(storedText(settings, kAppThemeSettingsKey).toStdString())).mode,
              AppThemeMode::dark);
    EXPECT_TRUE(page.modeButton(AppThemeMode::dark)->isSelected());
    EXPECT_FALSE(page.modeButton(AppThemeMode::system)->isSelected());
    // Counted just before the second press, so the check does not depend on how many writes came
    // earlier.
    const int writes = static_cast<int>(settings.written.count(kAppThemeSettingsKey));
    QTest::mouseClick(page.modeButton(AppThemeMode::dark), Qt::LeftButton);
    EXPECT_EQ(settings.written.count(kAppThemeSettingsKey), writes + 1) << "a selected button stores again";

    // A holder made anew over the store, as at the next start.
    AppThemeSettingsNotifier next(settings);
    // The new holder shares only the store with the old one, so the dark mode can have come from
    // nowhere else.
    EXPECT_EQ(next.state().mode, AppThemeMode::dark);
    SettingsThemeScreen restarted(next, notificationService(), router);
    EXPECT_TRUE(restarted.modeButton(AppThemeMode::dark)->isSelected());
}

TEST_F(SettingsScreensTest, APresetTileMarksOnlyItselfAndRecoloursTheSwatches) {
    SettingsThemeScreen& page = showTheme();
    // Stays on the model while the selection moves and aborts if the model tells of its changes
    // wrongly.
    QAbstractItemModelTester tester(page.presets(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QColor before = page.swatches()[0]->color();
    const int red = page.presets()->rowOf(ColorSchemePreset::red);
    // A preset the model does not list must stop the test here, since the row is used as an index
    // next.
    ASSERT_GE(red, 0);
    // Emits the grid's signal directly, so this covers what follows a pick and not how the mouse
    // makes one.
    Q_EMIT page.presetGrid()->picked(page.presets()->index(red));
    EXPECT_EQ(theme().state().scheme, ColorSchemePreset::red);
    QList<int> marked;
    // Goes through all the rows, so a mark left behind on the tile chosen before would be found as
    // well.
    for (int row = 0; row < page.presets()->rowCount(); ++row)
        if (page.presets()->index(row).data(ThemePresetListModel::SelectedRole).toBool()) marked << row;
    EXPECT_EQ(marked, QList<int>{red});
    // The swatch changes by way of the connection made in showTheme: the pick changes the
    // notifier, which installs the theme anew, and the page takes its colours from that.
    EXPECT_NE(page.swatches()[0]->color(), before);
    EXPECT_EQ(page.swatches()[0]->color(), installedColorScheme().primary);
    EXPECT_EQ(page.swatches()[1]->color(), installedColorScheme().secondary);
}

TEST_F(SettingsScreensTest, PresetsFlowInOneTwoOrThreeColumnsByWidth) {
    ThemePresetListModel presets;
    ThemePresetGrid grid;
    grid.setModel(&presets);
    grid.show();
    // 719 and 720 stand on either side of the first limit, 1159 and 1160 on either side of the
    // second.
    for (const auto& [width, columns] : std::vector<std::pair<int, int>>{{700, 1}, {719, 1}, {720, 2}, {800, 2}, {1159, 2}, {1160, 3}, {1200, 3}}) {
        grid.resize(width, 400);
        QApplication::processEvents();
        EXPECT_EQ(grid.columns().count, columns) << width;
        const QRect first = grid.visualRect(presets.index(0));
        // Columns have 12 pixels between them: at 720 two columns are (720 - 12) / 2 = 354 wide,
        // at 1160 three are (1160 - 24) / 3 = 378.67. One pixel is allowed for rounding.
        EXPECT_NEAR(first.width(), (width - 12.0 * (columns - 1)) / columns, 1) << width;
    }
}

// Pins which texts follow the language and which stay English, so a translation added to or lost
// from this page fails here.
TEST_F(SettingsScreensTest, InMalayTheModesTheFirstAndThirdHeadingsAndTheSwatchesChangeAndTheRestStaysEnglish) {
    SettingsThemeScreen& page = showTheme();
    EXPECT_TRUE(shownTexts(page).contains("Shell banner: Not assigned yet"));
    // Storing the locale makes the fixture's connection install the Malay texts; the events after
    // it let the page take them up before it is read.
    ASSERT_TRUE(locale().setLocale(AppLocale::bahasaMelayu).isSuccess());
    QApplication::processEvents();
    const QStringList shown = shownTexts(page);
    for (const char* malay : {"Tema Aplikasi", "Sistem", "Cerah", "Gelap", "Pratonton", "Utama", "Sekunder", "Tertier"})
        EXPECT_TRUE(shown.contains(malay)) << malay;
    for (const char* english : {"Decoration Intensity", "Choose a restrained or expressive decoration level.", "Subtle",
                                "Expressive", "Theme Presets", "Reserved Artwork Slots", "Shell banner: Not assigned yet",
                                "Card motif: Not assigned yet", "Home accent: Not assigned yet"})
        EXPECT_TRUE(shown.contains(english)) << english;
    // contains compares whole texts, so these short words are not found inside longer ones such as
    // the headings that stay.
    for (const char* gone : {"App Theme", "System", "Light", "Dark", "Preview", "Primary"})
        EXPECT_FALSE(shown.contains(gone)) << gone;
}

TEST_F(SettingsScreensTest, TheIntensitySegmentsStoreTheirValueAndTheKeyboardReachesEveryThemeControl) {
    SettingsThemeScreen& page = showTheme();
    page.modeButton(AppThemeMode::system)->setFocus(Qt::TabFocusReason);
    QSet<QWidget*> reached;
    for (int press = 0; press < 10; ++press) {
        // Noted before Tab is pressed, so the control the walk starts from counts as reached too.
        // Ten presses are more than the five stops checked below.
        reached << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The two segments are one stop, on the chosen one; the arrows move between them.
    for (QWidget* control : QList<QWidget*>{page.modeButton(AppThemeMode::system), page.modeButton(AppThemeMode::light),
                                            page.modeButton(AppThemeMode::dark),
                                            page.intensityButton(AppThemeDecorationIntensity::subtle), page.presetGrid()})
        EXPECT_TRUE(reached.contains(control)) << control->objectName().toStdString();
    // The keys go straight to the control named, whether or not the walk above left the focus on
    // it.
    QTest::keyClick(page.modeButton(AppThemeMode::light), Qt::Key_Return);
    EXPECT_EQ(theme().state().mode, AppThemeMode::light);
    QTest::keyClick(page.intensityButton(AppThemeDecorationIntensity::expressive), Qt::Key_Space);
    EXPECT_EQ(theme().state().decorationIntensity, AppThemeDecorationIntensity::expressive);
    EXPECT_TRUE(page.intensityButton(AppThemeDecorationIntensity::expressive)->isChecked());
    page.presetGrid()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.presetGrid(), Qt::Key_Right);
    QTest::keyClick(page.presetGrid(), Qt::Key_Space);
    // Nothing has chosen a preset yet, so the grid starts from the baseline one and Right leads to
    // its neighbour. The model's rows and the list of schemes must therefore run in the same
    // order.
    EXPECT_EQ(theme().state().scheme, appThemeSchemes().at(page.presets()->rowOf(ColorSchemePreset::materialBaseline) + 1));
}

TEST_F(SettingsScreensTest, RecordsChosenInTheDialogIsStoredShownAndOpenedAtTheNextStart) {
    SettingsGeneralScreen& page = showGeneral();
    EXPECT_EQ(page.defaultViewTile()->subtitle(), "Home");
    // Queued before the key press below, because the dialog is opened and answered within that
    // press.
    desktop.answerModal([](QDialog& dialog) {
        auto* list = static_cast<DefaultViewDialog&>(dialog).options();
        EXPECT_EQ(list->currentRow(), 0) << "the shown destination is chosen";
        // The list starts on row 0, Home, so three presses lead to row 3, the Records destination.
        for (int press = 0; press < 3; ++press) QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        return dialog.result();
    });
    page.defaultViewTile()->setFocus();
    QTest::keyClick(page.defaultViewTile(), Qt::Key_Return);
    // The whole stored text is compared, so a renamed key or an extra field fails here.
    EXPECT_EQ(storedText(settings, "startup_preferences"), R"({"defaultDestination":"records"})");
    EXPECT_EQ(page.defaultViewTile()->subtitle(), "Records");
    // Reads the store afresh and not the page's holder, as a start of the program would.
    EXPECT_EQ(startupRouteForPreferences(readStoredStartupPreferences(settings)), "/records");
}

TEST_F(SettingsScreensTest, EscapeDismissesTheDialogAndARefusedWriteWarnsAndKeepsTheStoredValue) {
    SettingsGeneralScreen& page = showGeneral();
    desktop.answerModal([](QDialog& dialog) {
        auto* list = static_cast<DefaultViewDialog&>(dialog).options();
        // The selection is moved first, so the test shows that Escape drops a choice already made
        // and not just an untouched dialog.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Escape);
        return dialog.result();
    });
    QTest::mouseClick(page.defaultViewTile(), Qt::LeftButton);
    EXPECT_TRUE(storedText(settings, "startup_preferences").isEmpty());

    // Refused only from here on, so the empty store above is owed to Escape and not to a refusal.
    settings.refused.insert("startup_preferences");
    desktop.answerModal([](QDialog& dialog) {
        QListWidget* list = static_cast<DefaultViewDialog&>(dialog).options();
        // An item view takes its mouse events on the viewport, and visualItemRect gives the place
        // in the viewport's coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        return dialog.result();
    });
    QTest::mouseClick(page.defaultViewTile(), Qt::LeftButton);
    EXPECT_EQ(page.defaultViewTile()->subtitle(), "Home");
    EXPECT_EQ(shownWarning(), "The setting could not be saved. Please try again.");
}

TEST_F(SettingsScreensTest, BahasaMelayuIsStoredAndThePagesTextsSwitchAtOnce) {
    SettingsLanguageScreen& page = showLanguage();
    EXPECT_TRUE(page.choice(AppLocale::english)->isChecked());
    EXPECT_EQ(page.heading()->text(), "Language");
    page.choice(AppLocale::english)->setFocus();
    // In a group of radio buttons an arrow key moves the focus and checks the next button in one
    // step, so this single press is the choice.
    QTest::keyClick(page.choice(AppLocale::english), Qt::Key_Down);
    EXPECT_EQ(storedText(settings, "app_locale"), "bahasaMelayu");
    EXPECT_TRUE(page.choice(AppLocale::bahasaMelayu)->isChecked());
    // The language is stored at once, but the page's texts are read only after the pending events
    // have run.
    QApplication::processEvents();
    EXPECT_EQ(page.heading()->text(), "Bahasa");
    EXPECT_TRUE(shownTexts(page).contains("Bahasa akan berubah serta-merta apabila dipilih."));
}

TEST_F(SettingsScreensTest, ARefusedLanguageWarnsAndTheStoredOneStaysChosen) {
    SettingsLanguageScreen& page = showLanguage();
    settings.refused.insert("app_locale");
    // A click checks the button by itself, so the page has to move the mark back when the write is
    // refused.
    page.choice(AppLocale::bahasaMelayu)->click();
    EXPECT_TRUE(page.choice(AppLocale::english)->isChecked());
    EXPECT_EQ(locale().state(), AppLocale::english);
    EXPECT_EQ(shownWarning(), "The setting could not be saved. Please try again.");
}

TEST_F(SettingsScreensTest, InMalayTheGeneralPageReadsMalayButTheWallpaperHeading) {
    SettingsGeneralScreen& page = showGeneral();
    ASSERT_TRUE(locale().setLocale(AppLocale::bahasaMelayu).isSuccess());
    QApplication::processEvents();
    // The wallpaper heading is expected as "Wallpaper" in a list that is otherwise Malay; the
    // match is on whole texts, so "Wallpaper lalai" does not stand in for it.
    const QStringList shown = shownTexts(page);
    for (const char* text : {"Paparan", "Paparan Asal", "Utama", "Wallpaper", "Tingkah Laku", "Pengesahan",
                             "Pemberitahuan belum diaktifkan dalam beta ini.", "Menutup aplikasi akan keluar terus.",
                             "Pilih Imej", "Wallpaper lalai"})
        EXPECT_TRUE(shown.contains(text)) << text;
}

// A page by the last part of its route, and the path a back request from it must lead to.
struct BackCase {
    const char* page;
    const char* fallback;
};

class SettingsBackTest : public SettingsScreensTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(SettingsBackTest, ABackRequestWithNothingToGoBackToGoesToTheFallback) {
    std::unique_ptr<QWidget> page;
    const QString name = GetParam().page;
    // One of the three names must match, or the page stays null and is dereferenced below.
    if (name == "general") page = std::make_unique<SettingsGeneralScreen>(
        SettingsGeneralSeams{startup(), wallpaperSeams(), desktop, notificationService(), router});
    if (name == "theme") page = std::make_unique<SettingsThemeScreen>(theme(), notificationService(), router);
    if (name == "language") page = std::make_unique<SettingsLanguageScreen>(locale(), notificationService(), router);
    // Only the router's location moves here; the page under test was made by hand and is no part
    // of the routes.
    router.go("/settings/" + name);
    EXPECT_TRUE(router.canPop()) << "the section's own page lies below, and is not gone back to";
    // The back handler is a base beside QWidget, so the cast goes across at run time; a page
    // without it makes the cast throw and fails the test.
    dynamic_cast<PageBackHandler&>(*page).handleBackRequest();
    EXPECT_EQ(router.state().location.path, GetParam().fallback);
}

// The general page falls back to the home page, while the theme and language pages fall back to
// the general one.
INSTANTIATE_TEST_SUITE_P(Pages, SettingsBackTest,
                         ::testing::Values(BackCase{"general", "/home"}, BackCase{"theme", "/settings/general"},
                                           BackCase{"language", "/settings/general"}));

}  // namespace
}  // namespace settings_screens_test
}  // namespace sk
