#pragma once

#include "core/time/timer_source.h"
#include "support/manual_clock.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>

namespace sk::test {

// Timers that run only when the test moves its manual clock forward.
class ManualTimerSource final : public TimerSource {
public:
    explicit ManualTimerSource(ManualClock& clock) : clock_(clock) {}

    std::unique_ptr<PlannedCall> callAfter(std::chrono::milliseconds delay, std::function<void()> call) override;

    // Moves the clock forward by the amount, stopping at each planned call that falls due on the
    // way (earliest first, equal times in the order they were planned) to run it.
    void advanceMilliseconds(std::int64_t ms);
    // Calls planned and neither run nor cancelled.
    int pendingCount() const;

private:
    struct Planned {
        Timestamp due;
        std::function<void()> call;
        bool done = false;
    };
    class Handle;

    ManualClock& clock_;
    std::list<std::shared_ptr<Planned>> planned_;
};

}  // namespace sk::test
