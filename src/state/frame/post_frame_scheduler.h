#pragma once

#include <QObject>

#include <functional>

namespace sk {

// Runs work once the current event and the frame it belongs to are done. Tests give their own
// scheduler and decide when the frame ends.
class PostFrameScheduler {
public:
    virtual ~PostFrameScheduler() = default;
    // `task` does not run when `context` is destroyed first.
    virtual void afterFrame(QObject* context, std::function<void()> task) = 0;
};

// The event loop's own: a queued call on the context's thread.
class QueuedPostFrameScheduler final : public PostFrameScheduler {
public:
    void afterFrame(QObject* context, std::function<void()> task) override;

    static QueuedPostFrameScheduler& instance();
};

}  // namespace sk
