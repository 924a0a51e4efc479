/*
 * Plans zero-delay calls on the event loop's timers and turns the loop by hand to see when, and
 * whether, they run. The handle from callAfter() owns the waiting call, so each test keeps it
 * until the call should run or be cancelled.
 */
#include "core/time/timer_source.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace sk {
namespace timer_source_test {
namespace {

using std::chrono::milliseconds;

TEST(EventLoopTimerSourceTest, ACallRunsFromTheEventLoopNeverInsideTheCallThatPlannedIt) {
    EventLoopTimerSource timers;
    int runs = 0;
    const auto planned = timers.callAfter(milliseconds(0), [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    // The second turn would expose a call that repeats, since the count must stay at exactly 1.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST(EventLoopTimerSourceTest, DestroyingTheHandleCancelsTheCall) {
    EventLoopTimerSource timers;
    int runs = 0;
    auto planned = timers.callAfter(milliseconds(0), [&] { ++runs; });
    planned.reset();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

// Counts the deferred deletions the event loop delivers to any object.
class DeferredDeletes final : public QObject {
public:
    // A filter on the application object sees events for other objects too, so the count does not
    // depend on which object is deleted.
    DeferredDeletes() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeferredDeletes() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DeferredDelete) ++count;
        return QObject::eventFilter(watched, event);
    }
};

TEST(EventLoopTimerSourceTest, ReplacingAWaitingCallLeavesNothingForTheEventLoop) {
    EventLoopTimerSource timers;
    int runs = 0;
    auto planned = timers.callAfter(milliseconds(0), [&] { ++runs; });
    const DeferredDeletes deletes;
    // The new call is planned before the assignment destroys the old handle. A result of 10 means
    // only the second ran; 11 would mean that both did.
    planned = timers.callAfter(milliseconds(0), [&] { runs += 10; });
    // Asks for deferred deletions by type, so one left behind by the replaced call would be
    // counted here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(deletes.count, 0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 10);
}

TEST(EventLoopTimerSourceTest, ACallMayDestroyItsOwnHandle) {
    EventLoopTimerSource timers;
    std::unique_ptr<PlannedCall> planned;
    int runs = 0;
    planned = timers.callAfter(milliseconds(0), [&] {
        ++runs;
        planned.reset();
    });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(planned, nullptr);
}

}  // namespace
}  // namespace timer_source_test
}  // namespace sk
