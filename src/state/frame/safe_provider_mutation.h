#pragma once

#include "state/frame/post_frame_scheduler.h"

#include <QObject>

#include <functional>

namespace sk {

// Marks work that builds, lays out or paints a view from shared state: while one is open, that
// state must not change under it. Open one in paint events and in view rebuilds that read state
// holders. Scopes nest. User-interface thread only.
class FrameBuildScope {
public:
    FrameBuildScope();
    ~FrameBuildScope();
    FrameBuildScope(const FrameBuildScope&) = delete;
    FrameBuildScope& operator=(const FrameBuildScope&) = delete;

    static bool isOpen();
};

struct ProviderMutationOptions {
    // A deferred change is dropped when this is destroyed first; the application object when null.
    QObject* context = nullptr;
    PostFrameScheduler* scheduler = &QueuedPostFrameScheduler::instance();
};

// Changes shared state now, or, while a frame build scope is open, right after the current frame's
// work returns, never inside it. Runs now as well while there is no application object to queue on.
void runProviderMutationSafely(std::function<void()> change, const ProviderMutationOptions& options = {});

}  // namespace sk
