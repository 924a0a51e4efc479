/*
 * Checks the featured image panel of the home screen: which picture it shows, what a click or key
 * opens, and how the picture's ratio reaches the featured height. Most tests put an image or a
 * wallpaper setting into the container, build a screen on it, and read back the panel, the
 * controller's state and the viewer calls gathered in `viewed`. The choice of picture is also
 * checked by deriving the screen state without a widget, and the ratio rule by reporting numbers
 * straight to the controller. Uploads and pictures finish through workers, so the tests wait for
 * them before they read a result.
 */
#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "application/settings/secondary_panel_wallpaper_settings.h"
#include "features/home/home_featured.h"
#include "features/home/home_image_panel.h"
#include "features/home/home_picture_fixtures.h"
#include "features/home/home_screen_fixture.h"
#include "features/home/widgets/home_image_preview.h"
#include "state/home/home_screen_state.h"
#include "state/providers/home_dashboard_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/settings_providers.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sk {
namespace home_image_panel_test {
namespace {

class HomeImagePanelTest : public test::HomeScreenFixture {
protected:
    // Starts the notifier's coroutine and runs events until it has finished, so the image is
    // stored when this returns. The lambda captures nothing and takes all it needs as parameters:
    // a coroutine keeps its parameters in its frame but not the closure, and this closure is gone
    // at the end of the statement, while the coroutine may still be suspended.
    void addImage(const QString& name, const QByteArray& bytes) {
        bool done = false;
        [](HomeDashboardNotifier& notifier, QByteArray picture, QString file, bool& finished) -> QCoro::Task<> {
            const bool added = co_await notifier.addImage(std::move(picture), std::move(file));
            EXPECT_TRUE(added);
            finished = true;
        }(container->read(homeDashboardNotifierProvider), bytes, name, done);
        ASSERT_TRUE(test::waitForWorkers([&] { return done; }));
        settle();
    }
    HomeImagePanel& panelOf(HomeScreen& screen) { return *screen.featuredCard(HomeFeaturedPanel::image)->imagePanel(); }
    // Writes straight into the settings box and not through the notifier. The tests here therefore
    // call it before they build a screen, which then finds the setting in place.
    void storeWallpaper(const SecondaryPanelWallpaperSettings& settings) {
        ASSERT_TRUE(writeStoredSecondaryPanelWallpaperSettings(container->read(appSettingsBoxProvider), settings).isSuccess());
    }
};

TEST_F(HomeImagePanelTest, AnUploadedImageShowsAndTheFeaturedHeightFollowsItsRatio) {
    auto screen = makeScreen({1280, 820});
    EXPECT_EQ(panelOf(*screen).shows(), HomeImagePanel::Shows::empty);
    const int before = screen->layoutShown().featuredHeight;
    addImage("timetable.png", test::homeFixture("timetable_wide.png"));
    ASSERT_EQ(panelOf(*screen).shows(), HomeImagePanel::Shows::image);
    // 16:9 is the ratio the controller holds until a picture is measured, so leaving that value is
    // the sign that the measurement has arrived.
    ASSERT_TRUE(test::waitForWorkers([&] { return screen->controller().state().view.featuredAspectRatio != 16.0 / 9.0; }));
    settle();
    EXPECT_DOUBLE_EQ(screen->controller().state().view.featuredAspectRatio, 240.0 / 90.0);
    // 240:90 is about 2.67 against 1.78 for 16:9. A wider picture needs less height at the same
    // width, so the featured area has to shrink.
    EXPECT_LT(screen->layoutShown().featuredHeight, before);
    EXPECT_EQ(panelOf(*screen).preview()->picture().status(), HomeImagePicture::Status::ready);
    // A click opens the full picture titled with its name.
    QTest::mouseClick(panelOf(*screen).preview(), Qt::LeftButton);
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0].title, "timetable.png");
    // Deleting it leaves the ratio as it was and brings the empty state back.
    ASSERT_TRUE(container->read(homeDashboardServiceProvider)
                    .deleteImage(container->read(homeDashboardStateProvider).value().data().images.front().sha256)
                    .isSuccess());
    settle();
    EXPECT_EQ(panelOf(*screen).shows(), HomeImagePanel::Shows::empty);
    EXPECT_DOUBLE_EQ(screen->controller().state().view.featuredAspectRatio, 240.0 / 90.0);
}

TEST_F(HomeImagePanelTest, ABuiltInWallpaperWinsAndOpensAsWallpaper) {
    // Both choices are filled in, a catalog entry and a custom hash, to show that the built-in one
    // is taken when the two are present.
    storeWallpaper({secondaryPanelWallpaperCatalog().at(2), QString(64, QLatin1Char('a'))});
    auto screen = makeScreen({600, 1200});
    HomeImagePanel& panel = panelOf(*screen);
    ASSERT_EQ(panel.shows(), HomeImagePanel::Shows::wallpaper);
    EXPECT_TRUE(panel.wallpaper()->hasPicture());
    QTest::mouseClick(panel.wallpaper(), Qt::LeftButton);
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0].title, "Wallpaper");
    EXPECT_FALSE(QImage::fromData(viewed[0].bytes).isNull());
    // The keyboard reaches it and opens it too.
    panel.wallpaper()->setFocus();
    QTest::keyClick(panel.wallpaper(), Qt::Key_Space);
    // The count includes the click above, so the key press added exactly one call.
    EXPECT_EQ(viewed.size(), 2u);
}

TEST_F(HomeImagePanelTest, ACustomWallpaperWithoutItsBytesLeavesTheePanelBlank) {
    // No bytes are stored for this hash. The panel must still report a wallpaper and not fall back
    // to its empty state, but it has no picture, so a click must not reach the viewer.
    storeWallpaper(SecondaryPanelWallpaperSettings::custom(QString(64, QLatin1Char('b'))));
    auto screen = makeScreen({1280, 820});
    HomeImagePanel& panel = panelOf(*screen);
    EXPECT_EQ(panel.shows(), HomeImagePanel::Shows::wallpaper);
    EXPECT_FALSE(panel.wallpaper()->hasPicture());
    QTest::mouseClick(panel.wallpaper(), Qt::LeftButton);
    EXPECT_TRUE(viewed.empty());
}

TEST_F(HomeImagePanelTest, ACustomWallpaperShowsAndItsRatioIsMeasured) {
    bool done = false;
    // Goes through the notifier, unlike storeWallpaper, so that the bytes are stored along with
    // the setting. As in addImage, the closure captures nothing because the coroutine can outlive
    // it.
    [](SecondaryPanelWallpaperNotifier& wallpaper, QByteArray bytes, bool& finished) -> QCoro::Task<> {
        const auto chosen = co_await wallpaper.selectCustomImage(std::move(bytes));
        EXPECT_TRUE(chosen.isSuccess());
        finished = true;
    }(container->read(secondaryPanelWallpaperProvider), test::homeFixture("schedule_tall.png"), done);
    // The choice has to be finished before the screen is built, so that the wallpaper is already
    // known at its first layout.
    ASSERT_TRUE(test::waitForWorkers([&] { return done; }));
    auto screen = makeScreen({1280, 820});
    HomeImagePanel& panel = panelOf(*screen);
    ASSERT_EQ(panel.shows(), HomeImagePanel::Shows::wallpaper);
    ASSERT_TRUE(test::waitForWorkers([&] { return panel.wallpaper()->hasPicture(); }));
    ASSERT_TRUE(test::waitForWorkers([&] { return screen->controller().state().view.featuredAspectRatio != 16.0 / 9.0; }));
    // The picture is taller than wide: 90 / 160 is 0.5625, and anything from 0.5525 to 0.5725
    // passes.
    EXPECT_NEAR(screen->controller().state().view.featuredAspectRatio, 90.0 / 160.0, 0.01);
}

TEST_F(HomeImagePanelTest, TheImagePanelChoosesTheActiveImageThenTheBuiltInThenTheCustomWallpaper) {
    const std::vector<HomeDashboardImage> none;
    // Marked as active by the `true`; the panel's choice rests on that mark.
    const HomeDashboardImage active{QString(64, 'c'), "a.png", "image/jpeg", std::nullopt, true, {}, {}};
    const QString asset = secondaryPanelWallpaperCatalog().at(0);
    const QString sha = QString(64, 'd');
    struct Case {
        const char* name;
        std::vector<HomeDashboardImage> images;
        SecondaryPanelWallpaperSettings wallpaper;
        HomeImagePanelContent expected;
    };
    // The expected content lists the image, the built-in asset and the custom hash in that order,
    // and at most one of them is set. A choice with a lower rank must be left out entirely, not
    // passed along beside the winner.
    const std::vector<Case> cases{
        {"nothing", none, {}, {}},
        {"an active image over both wallpapers", {active}, {asset, sha}, {active, std::nullopt, std::nullopt}},
        {"both wallpapers", none, {asset, sha}, {std::nullopt, asset, std::nullopt}},
        {"the custom one", none, SecondaryPanelWallpaperSettings::custom(sha), {std::nullopt, std::nullopt, sha}},
    };
    // Every source is given as loaded data, empty where it does not matter, so the images and the
    // wallpaper are the only things that differ between cases.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto records = AsyncValue<SavedRecordList>::data({});
        const auto forms = AsyncValue<std::vector<CombinedFormItem>>::data({});
        const auto templates = AsyncValue<std::vector<FormTemplate>>::data({});
        const auto classes = AsyncValue<std::vector<ClassGroup>>::data({});
        const auto groups = AsyncValue<std::vector<Group>>::data({});
        HomeDashboardState dashboard;
        dashboard.images = each.images;
        const auto stored = AsyncValue<HomeDashboardState>::data(dashboard);
        const HomeScreenState state =
            deriveHomeScreenState({records, forms, templates, classes, groups, stored, each.wallpaper});
        EXPECT_EQ(state.imagePanel, each.expected);
        // The name is turned into a std::string because comparing two `const char*` would compare
        // addresses, not text.
        EXPECT_EQ(state.imagePanel.isEmpty(), std::string(each.name) == "nothing");
    }
}

TEST_F(HomeImagePanelTest, OnlyAFiniteRatioAboveZeroThatMovesByATenthOfAPercentIsTaken) {
    auto screen = makeScreen({1280, 820});
    HomeScreenController& controller = screen->controller();
    int changes = 0;
    QObject::connect(&controller, &HomeScreenController::changed, [&changes] { ++changes; });
    struct Case {
        double reported;
        double expected;
    };
    const double sixteenNinths = 16.0 / 9.0;
    // The cases share one controller and run in order, each starting from the ratio the last one
    // left. 1.7780 is only 0.0002 from 16:9 and is ignored. From 1.5, the step of 0.0009 to 1.5009
    // is ignored and the step of 0.0011 to 1.5011 is taken. The limit thus lies near 0.001 as a
    // plain difference: as a share of 1.5, the step taken is only about 0.07 percent.
    for (const Case& each : std::vector<Case>{{1.7780, sixteenNinths},
                                              {0, sixteenNinths},
                                              {-1, sixteenNinths},
                                              {std::numeric_limits<double>::infinity(), sixteenNinths},
                                              {std::numeric_limits<double>::quiet_NaN(), sixteenNinths},
                                              {1.5, 1.5},
                                              {1.5009, 1.5},
                                              {1.5011, 1.5011}}) {
        SCOPED_TRACE(each.reported);
        controller.reportPictureRatio(each.reported);
        EXPECT_DOUBLE_EQ(controller.state().view.featuredAspectRatio, each.expected);
    }
    // Only 1.5 and 1.5011 were taken; a refused ratio must not announce a change.
    EXPECT_EQ(changes, 2);
}

TEST_F(HomeImagePanelTest, LooksAsDesignedWithAnImageAndAWallpaper) {
    // The wallpaper pass comes first because nothing is removed between passes. In the second pass
    // the wallpaper is still stored and the active image has to win over it.
    for (const bool image : {false, true}) {
        if (image) {
            addImage("chart.png", test::homeFixture("square_chart.png"));
        } else {
            storeWallpaper(SecondaryPanelWallpaperSettings::asset(secondaryPanelWallpaperCatalog().at(4)));
        }
        for (const test::Look look : test::kAllLooks) {
            SCOPED_TRACE(test::lookName(look));
            // The theme and the texts are installed before the screen is built and live until the
            // end of the turn, so the whole picture is made in one look.
            const test::InstalledTheme theme(look.dark);
            TextSetInstaller texts;
            texts.use(test::localeOf(look.malay));
            auto screen = makeScreen({1280, 820});
            HomeImagePanel& panel = panelOf(*screen);
            if (image) ASSERT_TRUE(test::waitForWorkers([&] { return panel.preview()->picture().status() == HomeImagePicture::Status::ready; }));
            settle();
            // A focused widget may draw a focus mark, which would make the grab depend on where
            // the focus happened to land.
            if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
            const QString name = image ? QStringLiteral("home_featured_image") : QStringLiteral("home_featured_wallpaper");
            QWidget* card = screen->featuredCard(HomeFeaturedPanel::image);
            EXPECT_TRUE(test::matchesThemedReference(card->grab().toImage(), name, look.dark, look.malay)) << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace home_image_panel_test
}  // namespace sk
