/*
 * Runs queued steps one at a time, each from its own zero timer, with running_ making sure that
 * only one chain of timers exists.
 */
#include "state/settings/settings_write_queue.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace sk {

void SettingsWriteQueue::enqueue(Step step) {
    steps_.push_back(std::move(step));
    if (!running_) {
        running_ = true;
        scheduleNext();
    }
}

void SettingsWriteQueue::enqueueNow(std::function<void()> step) {
    enqueue([step = std::move(step)](const Done& done) {
        step();
        done();
    });
}

void SettingsWriteQueue::scheduleNext() {
    QTimer::singleShot(0, this, [this] { runNext(); });
}

void SettingsWriteQueue::runNext() {
    // running_ falls only here, one event loop turn after the last `done`, so a step queued before
    // then joins the chain.
    if (steps_.empty()) {
        running_ = false;
        Q_EMIT idle();
        return;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    // Shared by all copies of `done`, so a second call cannot start another step.
    auto finished = std::make_shared<bool>(false);
    step([queue = QPointer<SettingsWriteQueue>(this), finished] {
        if (*finished || !queue) return;
        *finished = true;
        queue->scheduleNext();
    });
}

}  // namespace sk
