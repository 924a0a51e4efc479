/*
 * Checks the main window as a whole: its chain of nested hosts around the current page, its
 * language, its theme and its looks against stored images. Tests write settings first and then
 * call openWindow(), which builds a notifier on those settings and a shown window on top of it.
 * Theme changes are then read straight from the window's palette, while language changes need a
 * pass of the event loop before the labels are read. The settings store, the texts and the
 * notifier belong to the fixture and outlive the window that a test holds.
 */
#include "ui/root/root_view.h"

#include "data/settings_store_fixture.h"
#include "support/image_comparison.h"
#include "ui/texts/app_texts.h"
#include "ui/theme/theme_installer.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStyle>

#include <gtest/gtest.h>

namespace sk {
namespace root_view_test {
namespace {

class RootViewTest : public test::SettingsStoreFixture {
protected:
    // The window installs its theme on the whole application; later tests in the same run get
    // the plain look back.
    ~RootViewTest() override {
        qApp->setStyleSheet({});
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    // The notifier is built anew here, so it starts from what the store holds at this moment;
    // settings written later must go through the notifier. The call also destroys the notifier of
    // an earlier window, so that window must be gone by then. The loops below keep to this because
    // their window ends with each turn.
    std::unique_ptr<RootView> openWindow(bool desktopIsDark = false) {
        notifier = std::make_unique<AppThemeSettingsNotifier>(*settings);
        auto window = std::make_unique<RootView>(*notifier, texts, desktopIsDark);
        window->resize(480, 320);
        window->show();
        QApplication::processEvents();
        return window;
    }

    static QStringList visibleTexts(const QWidget& window) {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            // isVisible() is true only when the ancestors are shown too, so labels of a hidden
            // window or page are left out.
            if (label->isVisible()) texts.append(label->text());
        }
        return texts;
    }

    TextSetInstaller texts;
    std::unique_ptr<AppThemeSettingsNotifier> notifier;
};

TEST_F(RootViewTest, PagesShowInsideTheFiveHostsWhichNavigationKeeps) {
    auto window = openWindow();
    QStringList names;
    for (const PassThroughHost* host : window->hosts()) names.append(host->objectName());
    EXPECT_EQ(names, RootView::hostNames());
    EXPECT_EQ(names.front(), "AccountSessionBootstrapGate");
    EXPECT_EQ(names.back(), "AccountUserIdSetupGate");
    EXPECT_EQ(window->centralWidget(), window->hosts().front());
    // The hosts form a chain: the first is the central widget, and host i - 1 holds host i as its
    // child. The page sits in the last one.
    for (qsizetype i = 1; i < window->hosts().size(); ++i) {
        EXPECT_EQ(window->hosts()[i - 1]->child(), window->hosts()[i]);
    }

    // A QPointer turns null when its object dies, so the comparison below also catches a host that
    // was destroyed and rebuilt at the same address.
    QList<QPointer<PassThroughHost>> before;
    for (PassThroughHost* host : window->hosts()) before.append(host);
    QPointer<QWidget> firstPage = window->currentPage();
    auto* next = new QLabel(QStringLiteral("next page"));
    window->showPage(next);
    // No event pass has run since showPage(), so the old page must be deleted within the call, not
    // by deleteLater().
    EXPECT_TRUE(firstPage.isNull());
    EXPECT_EQ(window->currentPage(), next);
    EXPECT_TRUE(window->hosts().back()->isAncestorOf(next));
    for (qsizetype i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].data(), window->hosts()[i]);

    // A null page is allowed and leaves an empty widget of size 0 by 0, so currentPage() can still
    // be dereferenced.
    window->showPage(nullptr);
    EXPECT_EQ(window->currentPage()->size(), QSize(0, 0));
}

TEST_F(RootViewTest, SwitchingTheLanguageChangesTheOpenWindowAtOnceButNotItsTitle) {
    auto window = openWindow();
    EXPECT_TRUE(visibleTexts(*window).contains("Sheet Keeper is starting..."));
    EXPECT_EQ(window->windowTitle(), "Quennet: Sheet Keeper");

    window->setLocale(AppLocale::bahasaMelayu);
    // The language change reaches the open windows on the event loop's next pass.
    QApplication::processEvents();
    EXPECT_TRUE(visibleTexts(*window).contains("Sheet Keeper sedang dimulakan..."));
    EXPECT_EQ(window->windowTitle(), "Quennet: Sheet Keeper");

    window->setLocale(AppLocale::english);
    QApplication::processEvents();
    EXPECT_TRUE(visibleTexts(*window).contains("Sheet Keeper is starting..."));
}

TEST_F(RootViewTest, StoredDarkModeShowsTheDarkThemeWhateverTheDesktop) {
    ASSERT_TRUE(writeStoredAppThemeSettings(*settings, {ColorSchemePreset::materialBaseline, AppThemeMode::dark}).isSuccess());
    const AppTheme dark = AppTheme::dark(AppThemeSettings{ColorSchemePreset::materialBaseline, AppThemeMode::dark});
    for (const bool desktopIsDark : {false, true}) {
        auto window = openWindow(desktopIsDark);
        EXPECT_TRUE(window->showsDark());
        EXPECT_EQ(window->palette().color(QPalette::Window), dark.pageBackground);
        // Turning the desktop round while the window is open must not change its colour either, so
        // both the start value and a later change are covered for each desktop.
        window->setDesktopIsDark(!desktopIsDark);
        EXPECT_EQ(window->palette().color(QPalette::Window), dark.pageBackground);
    }
}

// Nothing is stored here, so the window starts in system mode and takes the desktop's side. The
// desktop is still dark when the light mode is chosen, so the light background shows that the
// chosen mode wins. No event pass runs in between: the change has to be in place when the call
// returns.
TEST_F(RootViewTest, SystemModeFollowsTheDesktopAndAThemeChangeShowsAtOnce) {
    auto window = openWindow(false);
    EXPECT_FALSE(window->showsDark());
    window->setDesktopIsDark(true);
    EXPECT_TRUE(window->showsDark());
    ASSERT_TRUE(notifier->setThemeMode(AppThemeMode::light).isSuccess());
    EXPECT_EQ(window->palette().color(QPalette::Window), AppTheme::light(notifier->state()).pageBackground);
    ASSERT_TRUE(notifier->setThemeScheme(ColorSchemePreset::tealM3).isSuccess());
    EXPECT_EQ(installedAppTheme()->decoration.scheme, ColorSchemePreset::tealM3);
}

TEST_F(RootViewTest, TheWindowLooksAsItsReferenceInEachThemeAndLanguage) {
    const struct {
        AppThemeMode mode;
        AppLocale locale;
        const char* reference;
    } cases[] = {
        {AppThemeMode::light, AppLocale::english, "root_view_light_en.png"},
        {AppThemeMode::dark, AppLocale::english, "root_view_dark_en.png"},
        {AppThemeMode::light, AppLocale::bahasaMelayu, "root_view_light_ms.png"},
        {AppThemeMode::dark, AppLocale::bahasaMelayu, "root_view_dark_ms.png"},
    };
    for (const auto& shot : cases) {
        SCOPED_TRACE(shot.reference);
        ASSERT_TRUE(writeStoredAppThemeSettings(*settings, {ColorSchemePreset::materialBaseline, shot.mode}).isSuccess());
        auto window = openWindow();
        // `texts` outlives the windows of this loop, so the language is set in each turn, English
        // included, and does not carry over from the turn before.
        window->setLocale(shot.locale);
        QApplication::processEvents();
        // The images show the window at the 480 by 320 set in openWindow(); another size there
        // would call for new images.
        EXPECT_TRUE(test::matchesReferenceImage(window->grab().toImage(),
                                                QStringLiteral(SK_FIXTURES_DIR "/ui/") + shot.reference));
    }
}

}  // namespace
}  // namespace root_view_test
}  // namespace sk
