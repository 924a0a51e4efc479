/*
 * Applies one complete profile through the service and then reads each part back from the notifier
 * that owns it. Theme, locale and wallpaper are compared at once, whereas page views, list orders,
 * item overrides and the school logo are awaited by running the event loop. Giving each part a
 * value of its own makes a part that was not passed on show up.
 */
#include "state/providers/service_providers.h"

#include "application/images/image_fixtures.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/settings_providers.h"

#include <QImage>

#include <gtest/gtest.h>

namespace sk {
namespace service_providers_test {
namespace {

QByteArray logoPicture() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return test::encoded(image, "PNG");
}

class AppProfileServiceProviderTest : public test::ProviderGraphFixture {};

TEST_F(AppProfileServiceProviderTest, AnAppliedProfileIsWhatEverySettingsNotifierReads) {
    AppProfileService& profile = container->read(appProfileServiceProvider);
    // Two reads must give the same object, since state applied to one instance would not reach
    // users of another.
    EXPECT_EQ(&profile, &container->read(appProfileServiceProvider));
    // The picture is stored before the profile is applied, because the logo refers to it only by
    // its sha256.
    const auto logo = container->read(attachmentServiceProvider).storeBlob(logoPicture(), "image/png");
    ASSERT_TRUE(logo.isSuccess());

    const Timestamp now = clock.now().toUtc();
    AppProfileState state = AppProfileState::defaults(now);
    state.themeSettings.mode = AppThemeMode::dark;
    state.locale = AppLocale::bahasaMelayu;
    state.wallpaperSettings = SecondaryPanelWallpaperSettings::asset("assets/wallpapers/leaves.jpg");
    state.schoolLogo = SchoolLogo{logo.value().sha256, now, now};
    // The name after the prefix matches PageViewContext::groupsHome, and the three JSON fields
    // become the settings compared below.
    state.pageViewSettings.insert("page_view_settings_groupsHome",
                                  Json::parse(R"({"searchQuery":"warna","sortOption":"nameDesc","isGridView":true})"));
    state.listOrders = {{"classes", {"c2", "c1"}}};
    state.itemOverrides.renames.insert("c1", "5 Amanah");
    state.itemOverrides.softDeleted = {"g9"};
    ASSERT_TRUE(profile.applyState(state).isSuccess());

    EXPECT_EQ(container->read(appThemeSettingsProvider).state().mode, AppThemeMode::dark);
    EXPECT_EQ(container->read(localeProvider).state(), AppLocale::bahasaMelayu);
    EXPECT_EQ(container->read(secondaryPanelWallpaperProvider).state(), state.wallpaperSettings);
    // Page views, list orders and item overrides load from the event loop.
    const PageViewSettings groupsHome{"warna", PageSortOption::nameDesc, true};
    EXPECT_TRUE(spinUntil([&] {
        return container->read(pageViewSettingsNotifierProvider).getSettings(PageViewContext::groupsHome) == groupsHome &&
               container->read(listOrderProvider).state().getOrder("classes") == QStringList{"c2", "c1"} &&
               container->read(itemOverridesProvider).state() == state.itemOverrides;
    }));
    // Holding a subscription keeps the logo notifier listened to while its state is still loading.
    const auto subscription = container->listen(schoolLogoNotifierProvider, [] {});
    ASSERT_TRUE(spinUntil([&] { return container->read(schoolLogoNotifierProvider).state().hasData(); }));
    EXPECT_EQ(container->read(schoolLogoNotifierProvider).state().data(), state.schoolLogo);
}

}  // namespace
}  // namespace service_providers_test
}  // namespace sk
