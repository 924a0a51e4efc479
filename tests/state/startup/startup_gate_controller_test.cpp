/*
 * Checks the gate that shows onboarding on a first start and otherwise sends the program to its
 * start destination. The gate listens to the onboarding and preference notifiers of the fixture's
 * container and navigates through a callback, which here only records the route. The hand-over is
 * queued, so tests can change or destroy things before settle lets it run. Whatever happens, a
 * gate hands over at most once.
 */
#include "state/startup/startup_gate_controller.h"

#include "state/providers/provider_graph_fixture.h"
#include "state/providers/settings_providers.h"
#include "state/tutorials/guided_tutorial_providers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace startup_gate_controller_test {
namespace {

class StartupGateControllerTest : public test::ProviderGraphFixture {
protected:
    OnboardingStateNotifier& onboarding() { return container->read(onboardingStateProvider); }
    StartupPreferencesNotifier& preferences() { return container->read(startupPreferencesProvider); }

    // Builds a gate wired to the container. Without a reader of its own, a test gets one that
    // fetches the tour controller from the container only when it is called.
    std::unique_ptr<StartupGateController> gate(StartupGateController::TutorialReader tutorial = {}) {
        if (!tutorial) {
            tutorial = [this]() -> GuidedTutorialController& { return container->read(guidedTutorialControllerProvider); };
        }
        return std::make_unique<StartupGateController>(onboarding(), preferences(), std::move(tutorial),
                                                       [this](const QString& route) { navigations.append(route); });
    }
    // Turns the loop several times, because queued work may itself queue more.
    void settle() {
        for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    }

    QStringList navigations;
};

TEST_F(StartupGateControllerTest, AFirstStartShowsOnboardingAndGoesNowhere) {
    auto controller = gate();
    settle();
    EXPECT_TRUE(controller->showsOnboarding());
    EXPECT_TRUE(navigations.isEmpty());
}

// Completing onboarding hides it at once but only queues the navigation. The destination is the
// one in force at that moment, so the switch to forms comes too late and /home is recorded. The
// later switch to classes does not navigate either.
TEST_F(StartupGateControllerTest, CompletingOnboardingHandsOverOnceToTheStartDestination) {
    auto controller = gate();
    ASSERT_TRUE(onboarding().setCompleted().isSuccess());
    EXPECT_FALSE(controller->showsOnboarding());
    // A preference change before the queued hand-over runs schedules nothing more.
    ASSERT_TRUE(preferences().setDefaultDestination(StartupDestination::forms).isSuccess());
    settle();
    EXPECT_EQ(navigations, QStringList({"/home"}));
    ASSERT_TRUE(preferences().setDefaultDestination(StartupDestination::classes).isSuccess());
    settle();
    EXPECT_EQ(navigations, QStringList({"/home"}));
}

// Completion has queued a hand-over to /records, but leaveTo takes over: its first call navigates,
// and the second call and the queued hand-over add nothing.
TEST_F(StartupGateControllerTest, OnboardingThatLeavesByItselfIsTheOnlyNavigation) {
    ASSERT_TRUE(preferences().setDefaultDestination(StartupDestination::records).isSuccess());
    auto controller = gate();
    ASSERT_TRUE(onboarding().setCompleted().isSuccess());
    controller->leaveTo("/home");
    controller->leaveTo("/home");
    settle();
    EXPECT_EQ(navigations, QStringList({"/home"})) << "the scheduled hand-over adds none";
}

// Here both settings are stored before the gate exists, so it must hand over by itself, without
// any change to react to.
TEST_F(StartupGateControllerTest, ACompletedOnboardingGoesToTheStoredDestination) {
    ASSERT_TRUE(onboarding().setCompleted().isSuccess());
    ASSERT_TRUE(preferences().setDefaultDestination(StartupDestination::records).isSuccess());
    auto controller = gate();
    settle();
    EXPECT_EQ(navigations, QStringList({"/records"}));
}

TEST_F(StartupGateControllerTest, AGateRemovedBeforeItsHandOverGoesNowhere) {
    ASSERT_TRUE(onboarding().setCompleted().isSuccess());
    auto controller = gate();
    // Destroys the gate while its hand-over is still queued; the queued call must then do nothing.
    controller.reset();
    settle();
    EXPECT_TRUE(navigations.isEmpty());
}

// The reader's exception must neither escape into the event loop nor cost the user the navigation.
TEST_F(StartupGateControllerTest, AFailingTourKeepsTheStartDestination) {
    ASSERT_TRUE(onboarding().setCompleted().isSuccess());
    auto controller = gate([]() -> GuidedTutorialController& { throw std::runtime_error("no tour"); });
    settle();
    EXPECT_EQ(navigations, QStringList({"/home"}));
}

}  // namespace
}  // namespace startup_gate_controller_test
}  // namespace sk
