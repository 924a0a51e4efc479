#include "ui/router/app_router.h"

#include "state/providers/provider_graph_fixture.h"
#include "state/providers/settings_providers.h"

#include <gtest/gtest.h>

namespace sk {
namespace app_router_test {
namespace {

class AppRouterTest : public test::ProviderGraphFixture {
protected:
    NavigationErrorNotifier& errors() { return container->read(navigationErrorProvider); }

    AppRouter router{appRouteTable(), [this](const RouteFailure& failure) { errors().logError(failure.location.text()); }};

    QStringList pagesOf(NavDestination destination) const {
        QStringList names;
        for (const RoutePage& page : router.state().branches[branchIndex(destination)]) names.append(page.name);
        return names;
    }
    AppRouter::RootEntry::Kind top() const { return router.state().root.back().kind; }
};

TEST_F(AppRouterTest, AnUnknownLocationShowsTheFallbackAndAddsOneRouteNotFoundError) {
    ASSERT_TRUE(spinUntil([&] { return errors().isLoaded(); }));
    router.go("/nowhere/at-all?code=secret");
    EXPECT_EQ(top(), AppRouter::RootEntry::Kind::fallback);
    EXPECT_EQ(router.state().location.text(), "/nowhere/at-all?code=secret");
    ASSERT_EQ(errors().state().size(), 1u);
    EXPECT_EQ(errors().state()[0].requestedPath, "/nowhere/at-all");
    EXPECT_EQ(errors().state()[0].reason, "Route not found");
}

TEST_F(AppRouterTest, AFailingLogStillShowsTheFallback) {
    AppRouter throwing(appRouteTable(), [](const RouteFailure&) { throw std::runtime_error("log is gone"); });
    throwing.go("/nowhere");
    EXPECT_EQ(throwing.state().root.back().kind, AppRouter::RootEntry::Kind::fallback);
}

TEST_F(AppRouterTest, TheFirstLocationIsTheStartupGateAlsoForTheBareRoot) {
    router.go("/");
    EXPECT_EQ(router.state().location.text(), "/startup");
    ASSERT_EQ(router.state().root.size(), 1u);
    EXPECT_EQ(router.state().root[0].page.name, "StartupGateScreen");
}

TEST_F(AppRouterTest, BranchStacksSurviveASwitchAndReselectingABranchReturnsItToItsRoot) {
    router.go("/records/r1/edit");
    router.go("/classes/c1");
    EXPECT_EQ(router.state().currentBranch, NavDestination::classes);
    EXPECT_EQ(pagesOf(NavDestination::records),
              QStringList({"RecordsScreen", "SavedRecordDetailScreen", "SavedRecordEditScreen"}));

    router.goBranch(NavDestination::records);
    EXPECT_EQ(router.state().location.text(), "/records/r1/edit");
    EXPECT_EQ(pagesOf(NavDestination::classes), QStringList({"ClassesScreen", "ClassDetailScreen"}));

    router.goBranch(NavDestination::records, true);
    EXPECT_EQ(router.state().location.text(), "/records");
    EXPECT_EQ(pagesOf(NavDestination::records), QStringList({"RecordsScreen"}));

    // A section never shown opens on its top route, through its redirects.
    router.goBranch(NavDestination::settings);
    EXPECT_EQ(router.state().location.text(), "/settings/general");
}

TEST_F(AppRouterTest, PushStacksOnTheShownBranchAndPopComesBack) {
    router.go("/classes");
    router.push("/classes/c1/students/s1");
    EXPECT_EQ(pagesOf(NavDestination::classes), QStringList({"ClassesScreen", "StudentDetailScreen"}));
    ASSERT_TRUE(router.canPop());
    router.pop();
    EXPECT_EQ(router.state().location.text(), "/classes");
    EXPECT_FALSE(router.canPop());
    router.pop();
    EXPECT_EQ(router.state().location.text(), "/classes");

    router.push("/nowhere");
    EXPECT_EQ(top(), AppRouter::RootEntry::Kind::fallback);
    ASSERT_TRUE(router.canPop());
    router.pop();
    EXPECT_EQ(top(), AppRouter::RootEntry::Kind::shell);
}

TEST_F(AppRouterTest, TheBackActionPopsWhenItCanElseGoesToItsFallbackRoute) {
    // Nested pages lie under the privacy policy: back shows the one below it.
    router.go("/settings/app-info/privacy");
    router.goBack("/settings/general");
    EXPECT_EQ(router.state().location.text(), "/settings/app-info");
    // Reached directly with nothing below: the screen's fallback route.
    router.go("/classes");
    router.goBack("/home");
    EXPECT_EQ(router.state().location.text(), "/home");

    router.go("/settings/theme");
    router.push("/settings/usage");
    router.goBack("/home");
    EXPECT_EQ(router.state().location.text(), "/settings/theme");
}

TEST_F(AppRouterTest, ChangedFiresOnlyOnARealChange) {
    int changes = 0;
    QObject::connect(&router, &AppRouter::changed, [&] { ++changes; });
    router.go("/home");
    router.go("/home");
    router.pop();
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace app_router_test
}  // namespace sk
