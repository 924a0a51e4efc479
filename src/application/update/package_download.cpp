/*
 * Wraps a PackageDownloadRun as an awaitable task: downloadToFile sends the request and sets the
 * rules, and streamReplyToFile waits for the run to end.
 */
#include "application/update/package_download.h"

#include "application/update/package_download_run.h"

#include <qcoro/qcorosignal.h>

#include <memory>

namespace sk {

QCoro::Task<PackageDownloadOutcome> streamReplyToFile(std::unique_ptr<HttpReply> reply, QString path,
                                                      PackageDownloadRules rules, TimerSource& timers,
                                                      std::function<void(std::int64_t received)> onChunk) {
    // The task owns the run, which therefore lives across the wait and goes, with the reply it was
    // given, when the task is done.
    const auto run =
        std::make_unique<PackageDownloadRun>(std::move(reply), std::move(path), rules, timers, std::move(onChunk));
    PackageDownloadRun* const waited = run.get();
    // A run that is already over is not awaited, because a signal emitted earlier would never wake
    // this task.
    if (!waited->isOver()) co_await qCoro(waited, &PackageDownloadRun::ended);
    PackageDownloadOutcome outcome = waited->outcome();
    co_return outcome;
}

QCoro::Task<PackageDownloadOutcome> downloadToFile(HttpSender& http, QUrl address, QString path,
                                                   std::int64_t maxBytes, TimerSource& timers,
                                                   std::chrono::milliseconds chunkLimit,
                                                   std::function<void(std::int64_t received)> onChunk) {
    // No header is added here, so the backend key stays out of the download.
    HttpRequest request;
    request.url = std::move(address);
    PackageDownloadRules rules;
    rules.maxBytes = maxBytes;
    rules.chunkLimit = chunkLimit;
    co_return co_await streamReplyToFile(http.send(request), std::move(path), rules, timers, std::move(onChunk));
}

}  // namespace sk
