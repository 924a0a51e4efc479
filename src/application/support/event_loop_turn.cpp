#include "application/support/event_loop_turn.h"

#include <QCoreApplication>
#include <QTimer>

#include <coroutine>
#include <memory>
#include <utility>

namespace sk {
namespace {

// Resumes its coroutine straight from its own zero-delay timer, with the owner as the call's
// context: a turn whose coroutine was destroyed takes its timer with it, and one whose owner went
// is never resumed. Nothing is posted on the way, so no later turn of the event loop can resume
// work whose services are gone by then.
class EventLoopTurn {
public:
    explicit EventLoopTurn(const QObject& owner) : owner_(&owner), timer_(std::make_unique<QTimer>()) {
        timer_->setSingleShot(true);
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        QObject::connect(timer_.get(), &QTimer::timeout, owner_, [waiting] { waiting.resume(); });
        timer_->start(0);
    }
    void await_resume() const noexcept {}

private:
    const QObject* owner_;
    // Held apart so that the turn can be moved into the awaiting coroutine before it suspends.
    std::unique_ptr<QTimer> timer_;
};

}  // namespace

QCoro::Task<void> nextEventLoopTurn() {
    const QObject& program = *QCoreApplication::instance();
    co_await nextEventLoopTurn(program);
}

QCoro::Task<void> nextEventLoopTurn(const QObject& owner) {
    EventLoopTurn turn(owner);
    co_await std::move(turn);
}

}  // namespace sk
