/*
 * Checks the service that turns short calls such as showSuccess into notification requests, using
 * a real host controller on a hand-moved clock. The service builds the request, with its default
 * duration and cleaned error text, and the host shows or queues it. Tests read the result from the
 * host's state. As the host brings up the next notification through a queued call, a test with
 * several in line has to run the event loop between them.
 */
#include "state/notifications/app_notification_service.h"

#include "state/notifications/app_notification_host_controller.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace sk {
namespace app_notification_service_test {
namespace {

using std::chrono::milliseconds;

class AppNotificationServiceTest : public ::testing::Test {
protected:
    // The active notification's id and message; -1 and "" when none is shown.
    std::pair<std::int64_t, QString> onScreen() const {
        const auto& active = host.state().active;
        return active ? std::pair{active->id, active->request.message} : std::pair<std::int64_t, QString>{-1, {}};
    }

    // How long the active notification stays: the time until the host shows nothing.
    std::int64_t millisecondsOnScreen() {
        // Moves in steps of 500, so results are exact for durations that are multiples of it: 5000
        // takes ten steps. The 60,000 limit ends the loop for a persistent notification. The next
        // in line cannot slip in unnoticed, since advancing the timers does not run the event
        // loop.
        std::int64_t elapsed = 0;
        while (host.state().active && elapsed < 60'000) {
            timers.advanceMilliseconds(500);
            elapsed += 500;
        }
        return elapsed;
    }

    // Each member is built on the one before it, so the order of declaration must stay.
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    AppNotificationHostController host{timers};
    AppNotificationService notifications{host};
};

TEST_F(AppNotificationServiceTest, EachKindBuildsItsRequestWithItsOwnDuration) {
    // One action object serves both the call and the expected request, so the two can compare
    // equal.
    const AppNotificationAction undo(QStringLiteral("Undo"), [] {});
    // A call on the service and the complete request the host should then hold.
    struct Case {
        std::function<void(AppNotificationService&)> call;
        AppNotificationRequest expected;
    };
    // Without options, success and info get 4000 milliseconds, warnings 5000 and errors 6000, with
    // no title or action and not persistent. Options replace single fields: the second warning
    // gives 9000 and persistent, the second error 2000.
    const std::vector<Case> cases = {
        {[&](auto& s) { s.showSuccess("Saved", {.title = "Record", .action = undo}); },
         {"Record", "Saved", AppNotificationType::success, milliseconds(4000), undo, false}},
        {[](auto& s) { s.showInfo("Copied"); },
         {std::nullopt, "Copied", AppNotificationType::info, milliseconds(4000), std::nullopt, false}},
        {[](auto& s) { s.showWarning("Offline"); },
         {std::nullopt, "Offline", AppNotificationType::warning, milliseconds(5000), std::nullopt, false}},
        {[](auto& s) { s.showWarning("Sign in", {.duration = milliseconds(9000), .persistent = true}); },
         {std::nullopt, "Sign in", AppNotificationType::warning, milliseconds(9000), std::nullopt, true}},
        {[](auto& s) { s.showError("Could not save the record."); },
         {std::nullopt, "Could not save the record.", AppNotificationType::error, milliseconds(6000), std::nullopt,
          false}},
        {[](auto& s) { s.showError("Disk full", {.duration = milliseconds(2000)}); },
         {std::nullopt, "Disk full", AppNotificationType::error, milliseconds(2000), std::nullopt, false}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].call(notifications);
        ASSERT_TRUE(host.state().active) << "case " << i;
        EXPECT_EQ(host.state().active->request, cases[i].expected) << "case " << i;
        // Empties the screen so that the next case is shown at once instead of queued, which would
        // leave this request active for the comparison.
        host.dismiss(host.state().active->id);
    }
}

TEST_F(AppNotificationServiceTest, TheKindsStayFourFourFiveAndSixSecondsCountedFromWhenEachIsShown) {
    notifications.showSuccess("Saved");
    notifications.showInfo("Copied");
    notifications.showWarning("Offline");
    notifications.showError("Could not export.");
    std::vector<std::pair<std::int64_t, QString>> shown;
    std::vector<std::int64_t> durations;
    // Each round notes the active notification, runs the clock until it is gone, and lets the
    // event loop bring up the next. Without processEvents() the screen would still be empty and
    // the loop would end after one round.
    while (host.state().active) {
        shown.push_back(onScreen());
        durations.push_back(millisecondsOnScreen());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(shown, (std::vector<std::pair<std::int64_t, QString>>{
                         {0, "Saved"}, {1, "Copied"}, {2, "Offline"}, {3, "Could not export."}}));
    // All four were requested at time 0. If waiting counted, "Offline" would have just 1000 left
    // after the first 4000; the full 5000 shows that its time starts on screen.
    EXPECT_EQ(durations, (std::vector<std::int64_t>{4000, 4000, 5000, 6000}));
}

TEST_F(AppNotificationServiceTest, APersistentWarningHoldsBackTheSuccessBehindItUntilClosed) {
    notifications.showWarning("Sign in again", {.persistent = true});
    notifications.showSuccess("Saved");
    // Ten minutes, far beyond any default duration, and the success behind it has not used up its
    // own time either.
    timers.advanceMilliseconds(600'000);
    EXPECT_EQ(onScreen(), (std::pair<std::int64_t, QString>{0, "Sign in again"}));
    EXPECT_EQ(host.state().queuedCount, 1);

    host.dismiss(0);
    EXPECT_EQ(onScreen().first, -1) << "the next one waits for a queued call";
    QCoreApplication::processEvents();
    EXPECT_EQ(onScreen(), (std::pair<std::int64_t, QString>{1, "Saved"}));
}

TEST_F(AppNotificationServiceTest, ALateDismissalOfAGoneNotificationLeavesTheNextOneAlone) {
    notifications.showInfo("Copied");
    notifications.showInfo("Pasted");
    // "Copied" runs out by itself here, so the later dismissal of id 0 comes too late, as when a
    // user closes it just as it ends.
    timers.advanceMilliseconds(4000);
    QCoreApplication::processEvents();
    ASSERT_EQ(onScreen(), (std::pair<std::int64_t, QString>{1, "Pasted"}));
    host.dismiss(0);
    EXPECT_EQ(onScreen(), (std::pair<std::int64_t, QString>{1, "Pasted"}));
}

TEST_F(AppNotificationServiceTest, ErrorsAreSanitisedAndTheOtherKindsAreShownAsWritten) {
    // The message as passed in and the text expected on screen for that type.
    struct Case {
        AppNotificationType type;
        QString message;
        QString shown;
    };
    const QString fallback = QStringLiteral("Something went wrong. Please try again.");
    // For errors, blank text and a raw type error become the fallback, while "Exception: " is cut
    // off a readable sentence and the rest stays. Warnings and successes keep everything, even an
    // empty message, outer spaces or the same prefix.
    const std::vector<Case> cases = {
        {AppNotificationType::error, "  ", fallback},
        {AppNotificationType::error, "", fallback},
        {AppNotificationType::error, "type 'Null' is not a subtype of type 'String'", fallback},
        {AppNotificationType::error, "Exception: The class could not be found.", "The class could not be found."},
        {AppNotificationType::warning, "", ""},
        {AppNotificationType::warning, "  Exception: status: 500  ", "  Exception: status: 500  "},
        {AppNotificationType::success, "Exception: done", "Exception: done"},
    };
    for (const Case& c : cases) {
        // Goes through the general show() rather than showError, so the cleaning depends on the
        // request's type and not on the method called.
        notifications.show({std::nullopt, c.message, c.type, milliseconds(1000), std::nullopt, false});
        ASSERT_TRUE(host.state().active);
        EXPECT_EQ(host.state().active->request.message, c.shown) << c.message.toStdString();
        // Otherwise the next message would wait in the queue and this one would be compared again.
        host.dismiss(host.state().active->id);
    }
}

}  // namespace
}  // namespace app_notification_service_test
}  // namespace sk
