/*
 * Queues each task on the event loop even from the context's own thread, where a direct call would
 * run at once.
 */
#include "state/frame/post_frame_scheduler.h"

#include <QMetaObject>

namespace sk {

void QueuedPostFrameScheduler::afterFrame(QObject* context, std::function<void()> task) {
    QMetaObject::invokeMethod(context, std::move(task), Qt::QueuedConnection);
}

QueuedPostFrameScheduler& QueuedPostFrameScheduler::instance() {
    static QueuedPostFrameScheduler scheduler;
    return scheduler;
}

}  // namespace sk
