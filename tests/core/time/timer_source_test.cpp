#include "core/time/timer_source.h"

#include <QCoreApplication>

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
