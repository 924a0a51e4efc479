#include "application/support/event_loop_turn.h"

#include <QCoreApplication>
#include <QTimer>

#include <coroutine>

namespace sk {
namespace {

// Resumes its coroutine straight from its own zero-delay timer, with the owner as the call's
// context: a turn whose coroutine was destroyed takes its timer with it, and one whose owner went
// is never resumed. Nothing is posted on the way, so no later turn of the event loop can resume
// work whose services are gone by then.
class EventLoopTurn {
public:
    explicit EventLoopTurn(const QObject& owner) : owner_(owner) { timer_.setSingleShot(true); }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        QObject::connect(&timer_, &QTimer::timeout, &owner_, [waiting] { waiting.resume(); });
        timer_.start(0);
    }
    void await_resume() const noexcept {}

private:
    const QObject& owner_;
    QTimer timer_;
};

}  // namespace

QCoro::Task<void> nextEventLoopTurn() {
    const QObject& program = *QCoreApplication::instance();
    co_await nextEventLoopTurn(program);
}

QCoro::Task<void> nextEventLoopTurn(const QObject& owner) {
    EventLoopTurn turn(owner);
    co_await turn;
}

}  // namespace sk
