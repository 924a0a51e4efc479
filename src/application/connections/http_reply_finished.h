#pragma once

#include "application/connections/http_access.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>

namespace sk {

// `co_await HttpReplyFinished(reply)` waits until the reply has finished, and resumes from the
// event loop, as awaiting a Qt signal does. A reply already finished does not wait.
class HttpReplyFinished {
public:
    explicit HttpReplyFinished(HttpReply& reply) : reply_(&reply), context_(std::make_unique<QObject>()) {}

    bool await_ready() const { return reply_->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiting) {
        // Queued on an object of the wait's own: a waiting task destroyed first is never resumed,
        // even by a reply that outlives it.
        reply_->onFinished([context = QPointer<QObject>(context_.get()), waiting] {
            if (context)
                QMetaObject::invokeMethod(context.data(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
        });
    }
    void await_resume() { reply_->onFinished({}); }

private:
    HttpReply* reply_;
    std::unique_ptr<QObject> context_;
};

}  // namespace sk
