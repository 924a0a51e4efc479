#include "application/archive/event_loop_turn.h"

#include <chrono>
#include <coroutine>
#include <memory>

namespace sk {
namespace {

// Suspends the coroutine until the timer source's zero-delay call resumes it; a coroutine
// destroyed meanwhile cancels the call with its frame.
struct ZeroDelayCall {
    TimerSource& timers;
    std::unique_ptr<PlannedCall> planned;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        planned = timers.callAfter(std::chrono::milliseconds(0), [waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<void> nextEventLoopTurn(TimerSource& timers) {
    co_await ZeroDelayCall{timers, nullptr};
}

}  // namespace sk
