#include "application/sync/local_change_sync_mute.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>

namespace sk {
namespace {

// A store event is a queued call; a watch stream plans its delivery as another, and a stream made
// of other streams adds one more. Each turn below queues behind what the turn before let run.
constexpr int kChangeEventTurns = 3;

// Resumes the coroutine in a queued call, after everything already queued.
struct NextQueuedTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<> changeEventsDelivered() {
    for (int turn = 0; turn < kChangeEventTurns; ++turn) co_await NextQueuedTurn{};
}

}  // namespace sk
