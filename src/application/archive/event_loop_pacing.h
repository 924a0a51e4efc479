#pragma once

#include "core/time/timer_source.h"

#include <QElapsedTimer>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace sk {

// Long work on the main thread (a restore of a full backup) gives the event loop a turn now and
// then, so that the window repaints and shows its progress meanwhile: the work awaits `turn()`
// where a step ends, or `turnWhenDue()` inside a long step, which lets the loop run only once
// `interval` of work passed since the last turn, so that the work itself barely slows down. A
// turn is a zero-delay call through the timer source. Main thread only.
class EventLoopPacing {
public:
    explicit EventLoopPacing(TimerSource& timers, std::chrono::milliseconds interval = std::chrono::milliseconds(50));

    // One turn of the event loop, whatever the time since the last.
    QCoro::Task<void> turn();
    // One turn when `interval` passed since the last; none otherwise.
    QCoro::Task<void> turnWhenDue();

private:
    TimerSource& timers_;
    std::chrono::milliseconds interval_;
    QElapsedTimer sinceTurn_;
};

}  // namespace sk
