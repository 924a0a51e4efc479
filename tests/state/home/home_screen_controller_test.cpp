/*
 * Runs the home screen controller on the fixture's provider container, with timers that the test
 * moves by hand. Data goes from the services through HomeScreenSources into the controller's
 * state, and the changed signal reports a new state. Since the sources deliver later, tests spin
 * until a condition holds before they read loaded content. View choices and the minute tick are
 * checked apart from the content, which must stay the same when just the time moves.
 */
#include "state/home/home_screen_controller.h"

#include "application/classes/class_group_service.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "support/manual_timer_source.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace home_screen_controller_test {
namespace {

class HomeScreenControllerTest : public test::ProviderGraphFixture {
protected:
    // Returns once the content has left its loading state, so a spy attached afterwards does not
    // count the signals of the first load.
    std::unique_ptr<HomeScreenController> makeController() {
        auto controller = std::make_unique<HomeScreenController>(std::make_unique<HomeScreenSources>(*container), clock, timers);
        spinUntil([&] { return !controller->state().content.loading; });
        return controller;
    }

    // Built on the fixture's clock, so advancing the timers also moves the time the controller
    // reads.
    test::ManualTimerSource timers{clock};
};

// Each card remembers its own section, so choosing groups for one leaves records chosen on the
// other. Featured pages are clamped to 0 and 1: asking for 5 gives 1, and -1 gives 0.
TEST_F(HomeScreenControllerTest, SectionChoicesGoToTheCardThatOffersThem) {
    auto controller = makeController();
    EXPECT_EQ(controller->state().view, HomeScreenController::ViewState{});
    EXPECT_EQ(controller->sectionOf(HomeListCard::activity), HomeListSection::timeline);
    EXPECT_EQ(controller->sectionOf(HomeListCard::collections), HomeListSection::classes);
    controller->chooseSection(HomeListSection::records);
    controller->chooseSection(HomeListSection::groups);
    EXPECT_EQ(controller->sectionOf(HomeListCard::activity), HomeListSection::records);
    EXPECT_EQ(controller->sectionOf(HomeListCard::collections), HomeListSection::groups);
    controller->showFeaturedPage(5);
    EXPECT_EQ(controller->state().view.featuredPage, 1);
    controller->showFeaturedPage(-1);
    EXPECT_EQ(controller->state().view.featuredPage, 0);
}

TEST_F(HomeScreenControllerTest, LabelsCountFromANewNowEachMinuteWithoutReadingTheSourcesAgain) {
    auto controller = makeController();
    const HomeScreenState content = controller->state().content;
    const Timestamp opened = controller->state().now;
    QSignalSpy changes(controller.get(), &HomeScreenController::changed);
    // Nothing may happen at 59 seconds. The next second completes the minute and gives one signal.
    timers.advanceMilliseconds(59'000);
    EXPECT_EQ(changes.count(), 0);
    timers.advanceMilliseconds(1'000);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(controller->state().now.microsecondsSinceEpoch() - opened.microsecondsSinceEpoch(), 60'000'000);
    EXPECT_EQ(controller->state().content, content);
    timers.advanceMilliseconds(60'000);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(HomeScreenControllerTest, AClassCreatedShowsInTheTimelineAndTheRecentClasses) {
    auto controller = makeController();
    EXPECT_TRUE(controller->state().content.timeline.empty());
    ASSERT_TRUE(container->read(classGroupServiceProvider).createClassGroup({.name = "5 Amanah"}).isSuccess());
    // Stops the test if the class never arrives, because the next line reads the first element.
    ASSERT_TRUE(spinUntil([&] { return !controller->state().content.recentClasses.empty(); }));
    EXPECT_EQ(controller->state().content.recentClasses[0].title, "5 Amanah");
    ASSERT_EQ(controller->state().content.timeline.size(), 1u);
    EXPECT_EQ(controller->state().content.timeline[0].kind, HomeTimelineKind::classCreated);
}

TEST_F(HomeScreenControllerTest, TheSourcesFirstValuesAreShownInOneChange) {
    // The sources deliver their first values one after another, each in a call of its own: the
    // page is told of them, and built, once.
    ASSERT_TRUE(container->read(classGroupServiceProvider).createClassGroup({.name = "5 Amanah"}).isSuccess());
    // Built directly rather than by makeController, so that the spy is in place before the first
    // values arrive.
    HomeScreenController controller(std::make_unique<HomeScreenSources>(*container), clock, timers);
    QSignalSpy changes(&controller, &HomeScreenController::changed);
    // The condition never holds, so this spins for the full wait and gives a surplus second signal
    // time to show up.
    spinUntil([] { return false; });
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(controller.state().content.loading);
    ASSERT_EQ(controller.state().content.recentClasses.size(), 1u);
    EXPECT_EQ(controller.state().content.recentClasses[0].title, "5 Amanah");
}

TEST_F(HomeScreenControllerTest, TheDashboardIsTheSixthSource) {
    // The stored dashboard loads like the five lists: once its stream has delivered, it no longer
    // keeps the page in its skeleton.
    HomeScreenSources sources(*container);
    ASSERT_TRUE(spinUntil([&] { return !sources.values().dashboard.isLoading(); }));
}

}  // namespace
}  // namespace home_screen_controller_test
}  // namespace sk
