#include "application/archive/event_loop_pacing.h"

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

EventLoopPacing::EventLoopPacing(TimerSource& timers, std::chrono::milliseconds interval)
    : timers_(timers), interval_(interval) {
    sinceTurn_.start();
}

QCoro::Task<void> EventLoopPacing::turn() {
    co_await ZeroDelayCall{timers_, nullptr};
    sinceTurn_.restart();
}

QCoro::Task<void> EventLoopPacing::turnWhenDue() {
    if (sinceTurn_.elapsed() < interval_.count()) co_return;
    co_await turn();
}

}  // namespace sk
