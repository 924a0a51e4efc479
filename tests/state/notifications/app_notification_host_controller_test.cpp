/*
 * Drives the notification queue with a hand-moved clock and records every state it publishes. One
 * notification is active at a time and the rest wait. When the active one ends, by its timer or by
 * dismiss(), an empty state is published at once, and the next in line comes up through a queued
 * call. Time and the event loop are therefore stepped separately: advancing the timers ends a
 * notification, processEvents() brings on the next.
 */
#include "state/notifications/app_notification_host_controller.h"

#include "support/manual_clock.h"
#include "support/manual_timer_source.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace app_notification_host_controller_test {
namespace {

using State = AppNotificationHostController::State;
using std::chrono::milliseconds;

AppNotificationRequest request(const char* message, milliseconds duration = milliseconds(4000),
                               bool persistent = false) {
    return {std::nullopt, message, AppNotificationType::info, duration, std::nullopt, persistent};
}

class AppNotificationHostControllerTest : public ::testing::Test {
protected:
    // Copies the state at each signal, so short-lived states such as the empty one between two
    // notifications are kept too.
    AppNotificationHostControllerTest() {
        QObject::connect(&controller, &AppNotificationHostController::changed,
                         [this] { published.push_back(controller.state()); });
    }

    // The message on screen and the number waiting, for each published state.
    std::vector<std::pair<QString, int>> shown() const {
        std::vector<std::pair<QString, int>> seen;
        // With nothing active the message is empty, so {"", 2} means a bare screen with two
        // waiting.
        for (const State& state : published)
            seen.emplace_back(state.active ? state.active->request.message : QString(), state.queuedCount);
        return seen;
    }

    // Declaration order counts: the timers are built on the clock and the controller on the
    // timers.
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    AppNotificationHostController controller{timers};
    std::vector<State> published;
};

TEST_F(AppNotificationHostControllerTest, ThreeShownAtOnceAreShownOneAtATimeInOrder) {
    EXPECT_EQ(controller.state(), State{});
    controller.show(request("Saved"));
    controller.show(request("Exported"));
    controller.show(request("Shared"));
    // Showing more while one is active changes the waiting count alone, yet each call publishes.
    EXPECT_EQ(shown(), (std::vector<std::pair<QString, int>>{{"Saved", 0}, {"Saved", 1}, {"Saved", 2}}));
    EXPECT_EQ(controller.state().active->id, 0);

    published.clear();
    controller.dismiss(0);
    EXPECT_EQ(shown(), (std::vector<std::pair<QString, int>>{{"", 2}})) << "the empty state comes first";
    QCoreApplication::processEvents();
    // Moving "Exported" from the queue to the screen takes it out of the count, from 2 to 1.
    EXPECT_EQ(shown(), (std::vector<std::pair<QString, int>>{{"", 2}, {"Exported", 1}}));
    EXPECT_EQ(controller.state().active->id, 1);

    controller.dismiss(1);
    QCoreApplication::processEvents();
    controller.dismiss(2);
    QCoreApplication::processEvents();
    // The last dismissal finds an empty queue, so the event loop adds no further state after {"",
    // 0}.
    EXPECT_EQ(shown(), (std::vector<std::pair<QString, int>>{
                           {"", 2}, {"Exported", 1}, {"", 1}, {"Shared", 0}, {"", 0}}));
}

TEST_F(AppNotificationHostControllerTest, ANotificationIsDismissedWhenItsDurationRunsOut) {
    controller.show(request("Saved", milliseconds(4000)));
    controller.show(request("Failed", milliseconds(6000)));
    // One millisecond short of the 4000, then the last one, to pin the exact end.
    timers.advanceMilliseconds(3999);
    EXPECT_EQ(controller.state().active->request.message, "Saved");
    timers.advanceMilliseconds(1);
    EXPECT_EQ(controller.state(), (State{std::nullopt, 1}));

    QCoreApplication::processEvents();
    EXPECT_EQ(controller.state().active->request.message, "Failed");
    // The second duration counts from when "Failed" appears, not from its show() call: it comes up
    // at 4000 and ends at 10000.
    timers.advanceMilliseconds(5999);
    EXPECT_TRUE(controller.state().active);
    timers.advanceMilliseconds(1);
    EXPECT_EQ(controller.state(), State{});
    EXPECT_EQ(timers.pendingCount(), 0);
}

TEST_F(AppNotificationHostControllerTest, APersistentNotificationHasNoTimerAndHoldsBackTheQueue) {
    controller.show(request("Sign in again", milliseconds(5000), true));
    controller.show(request("Saved"));
    // Zero covers both: the persistent one ignores its 5000 milliseconds, and the one behind it
    // gets no timer while it waits.
    EXPECT_EQ(timers.pendingCount(), 0);
    timers.advanceMilliseconds(600'000);
    EXPECT_EQ(controller.state().active->request.message, "Sign in again");
    controller.dismiss(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.state().active->request.message, "Saved");
    EXPECT_EQ(timers.pendingCount(), 1);
}

TEST_F(AppNotificationHostControllerTest, AStaleOrQueuedIdChangesNothing) {
    controller.show(request("Saved"));
    controller.show(request("Exported"));
    published.clear();
    // Id 1 belongs to the waiting "Exported" and 7 was never given out. Dismissal acts on the
    // active id alone, so the queue keeps its entry.
    controller.dismiss(1);
    controller.dismiss(7);
    EXPECT_TRUE(published.empty());

    controller.dismiss(0);
    QCoreApplication::processEvents();
    published.clear();
    // Id 0 has already gone, and a repeated dismissal must not hit its successor.
    controller.dismiss(0);
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(controller.state().active->id, 1);
}

TEST_F(AppNotificationHostControllerTest, ADismissalByHandCancelsTheTimerSoItCannotEndTheNextOne) {
    controller.show(request("Saved", milliseconds(4000)));
    timers.advanceMilliseconds(3000);
    controller.dismiss(0);
    // With an empty queue the new one is shown at once, without the event loop.
    controller.show(request("Exported", milliseconds(4000)));
    EXPECT_EQ(timers.pendingCount(), 1);
    // This reaches 4000, when the first timer would have fired; the new one runs until 7000.
    timers.advanceMilliseconds(1000);
    EXPECT_EQ(controller.state().active->request.message, "Exported");
}

// Ids go 0, 1, 2 although the screen is empty between rounds. Starting again at 0 would let a late
// dismissal match a newer notification.
TEST_F(AppNotificationHostControllerTest, IdsKeepCountingAcrossTheWholeLife) {
    for (int round = 0; round < 3; ++round) {
        controller.show(request("Saved"));
        EXPECT_EQ(controller.state().active->id, round);
        controller.dismiss(round);
    }
}

TEST_F(AppNotificationHostControllerTest, DestroyingTheControllerCancelsItsTimerAndItsPendingNext) {
    auto owned = std::make_unique<AppNotificationHostController>(timers);
    owned->show(request("Saved"));
    owned->show(request("Exported"));
    // Leaves the call that would show "Exported" still queued when the controller is destroyed.
    owned->dismiss(0);
    owned->show(request("Shared"));
    owned.reset();
    EXPECT_EQ(timers.pendingCount(), 0);
    // Delivers whatever is still queued; the test passes if nothing reaches the destroyed
    // controller.
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace app_notification_host_controller_test
}  // namespace sk
