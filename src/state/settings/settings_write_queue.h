#pragma once

#include <QObject>

#include <deque>
#include <functional>

namespace sk {

// The writes of one settings holder, run one after another in the order they were queued, so the
// store and the outbox see the changes in the order the teacher made them even when a step
// finishes late. The holder changes its state at once and queues the write; the first step
// starts from the event loop, never inside the call that queued it. A step gets `done` and calls
// it once when it has finished (a synchronous step calls it before it returns); the next step
// starts from the event loop after that. Steps still queued when the queue is destroyed never
// run, and a `done` called after that does nothing. Main thread only.
class SettingsWriteQueue final : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void()>;
    using Step = std::function<void(Done done)>;

    using QObject::QObject;

    void enqueue(Step step);
    // A step that has finished when it returns.
    void enqueueNow(std::function<void()> step);

    // No step is waiting or running.
    bool isIdle() const { return steps_.empty() && !running_; }

signals:
    // The last queued step has finished.
    void idle();

private:
    void scheduleNext();
    void runNext();

    std::deque<Step> steps_;
    bool running_ = false;
};

}  // namespace sk
