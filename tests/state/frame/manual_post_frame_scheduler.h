/*
 * Queues post-frame tasks and runs them, in the order they came, when a test calls endFrame.
 */
#pragma once

#include "state/frame/post_frame_scheduler.h"

#include <QList>
#include <QPointer>

#include <utility>

namespace sk::test {

// Keeps post-frame work until the test ends the frame.
class ManualPostFrameScheduler final : public PostFrameScheduler {
public:
    void afterFrame(QObject* context, std::function<void()> task) override {
        pending_.append({context, std::move(task)});
    }

    qsizetype pendingCount() const { return pending_.size(); }

    void endFrame() {
        // Empties the queue first, so a task queued by a running task waits for the next endFrame
        // and cannot disturb the loop.
        const auto tasks = std::exchange(pending_, {});
        for (const auto& [context, task] : tasks)
            if (context) task();
    }

private:
    // The QPointer turns null when its object is destroyed, and endFrame then skips the task.
    QList<std::pair<QPointer<QObject>, std::function<void()>>> pending_;
};

}  // namespace sk::test
