#include "ui/shell/shell_screen.h"

#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "state/panels/panel_sources.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/settings_providers.h"
#include "support/log_capture.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/panels/secondary_panel_factory.h"
#include "ui/shell/shell_screen_fixture.h"
#include "ui/themed_reference_image.h"

namespace sk {
namespace shell_screen_look_test {
namespace {

struct ShellShot {
    const char* name;
    QSize size;
    const char* location;
    int wallpaper;  // the catalog's number; 0: none
};

// The three layouts, each on a page that shows what it has: the desktop's panel with its artwork,
// and with a wallpaper, the tablet's rail with its collapse button, the narrow window's tabs and
// bottom bar.
constexpr ShellShot kShots[] = {
    {"shell_screen_desktop", {1440, 900}, "/home", 0},
    {"shell_screen_desktop_wallpaper", {1440, 900}, "/settings/theme", 7},
    {"shell_screen_tablet", {800, 1000}, "/classes", 0},
    {"shell_screen_mobile", {500, 800}, "/forms", 0},
};

// The shell with the program's own secondary panels over a fresh store.
class ShellScreenLookTest : public test::ShellScreenFixtureOver<test::ProviderGraphFixture>,
                            public ::testing::WithParamInterface<test::Look> {
protected:
    ShellScreenLookTest() {
        collaborators.makeSecondaryPanel = [this](int branch, std::function<void()> onNavigate, QWidget* parent) {
            return createSecondaryPanel(kNavDestinations.at(static_cast<std::size_t>(branch)),
                                        {[this] { return std::make_unique<PanelSources>(*container); }, router,
                                         std::move(onNavigate)},
                                        parent);
        };
    }

    void chooseWallpaper(int number) {
        auto& wallpaper = container->read(secondaryPanelWallpaperProvider);
        if (number == 0) {
            ASSERT_TRUE(wallpaper.clear().isSuccess());
        } else {
            ASSERT_TRUE(wallpaper.selectAsset(secondaryPanelWallpaperCatalog().at(number - 1)).isSuccess());
        }
    }
};

TEST_P(ShellScreenLookTest, EachLayoutLooksAsItsReference) {
    const test::Look look = GetParam();
    test::LogCapture logs;
    test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    for (const ShellShot& shot : kShots) {
        SCOPED_TRACE(shot.name);
        chooseWallpaper(shot.wallpaper);
        open(shot.size, QString::fromLatin1(shot.location));
        spinUntil([] { return false; });
        EXPECT_TRUE(test::matchesThemedReference(view->grab().toImage(), QLatin1String(shot.name), look.dark, look.malay));
    }
    // Every rail item, panel tile and app bar button showed its picture or its glyph.
    EXPECT_TRUE(logs.withPrefix("picture missing").isEmpty());
    EXPECT_TRUE(logs.withPrefix("materialIcon unresolved").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Looks, ShellScreenLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace shell_screen_look_test
}  // namespace sk
