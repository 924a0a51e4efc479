#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace sk {

// A call planned by a TimerSource. Destroying it cancels the call if it has not run yet.
class PlannedCall {
public:
    virtual ~PlannedCall() = default;
};

// Runs calls after a delay, on the thread that planned them, through its event loop. Injected
// wherever a decision waits for time, so that tests move time themselves.
class TimerSource {
public:
    virtual ~TimerSource() = default;

    // Runs `call` once, `delay` from now, unless the returned handle is destroyed first. The call
    // may destroy its own handle.
    [[nodiscard]] virtual std::unique_ptr<PlannedCall> callAfter(std::chrono::milliseconds delay,
                                                                 std::function<void()> call) = 0;
};

// Qt timers on the calling thread's event loop.
class EventLoopTimerSource final : public TimerSource {
public:
    [[nodiscard]] std::unique_ptr<PlannedCall> callAfter(std::chrono::milliseconds delay,
                                                         std::function<void()> call) override;
};

}  // namespace sk
