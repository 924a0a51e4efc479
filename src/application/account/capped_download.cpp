/*
 * Downloads in two steps: `downloadCapped` checks the address, sends the request and judges
 * redirects, then hands the reply to `readCapped`, which collects the body until the reply
 * finishes or is stopped. The header, data and deadline handlers share one `DownloadWatch`, and
 * whichever stops the reply first decides the ending. They hold the reply by reference, so the
 * coroutine must own it until they can no longer run.
 */
#include "application/account/capped_download.h"

#include "application/account/hosted_http.h"
#include "application/connections/http_reply_finished.h"

#include <memory>

namespace sk {
namespace {

constexpr int kMaxRedirects = 5;

// What the reply's handlers saw while it ran.
struct DownloadWatch {
    QByteArray body;
    CappedDownload::Ending stoppedFor = CappedDownload::Ending::answered;
    bool stopped = false;
};

// `stopped` is set before the abort, so whatever the abort sets off already finds the reason
// recorded, and a later reason cannot replace it.
void stopDownload(HttpReply& reply, DownloadWatch& watch, CappedDownload::Ending reason) {
    if (watch.stopped) return;
    watch.stopped = true;
    watch.stoppedFor = reason;
    reply.abort();
}

}  // namespace

QCoro::Task<CappedDownload> downloadCapped(HttpSender& http, QUrl address, TimerSource& timers,
                                           std::chrono::milliseconds limit, std::int64_t maxBytes,
                                           CappedRedirects redirects) {
    if (!isAllowedHostedAddress(address)) {
        CappedDownload refused;
        refused.ending = CappedDownload::Ending::refusedAddress;
        co_return refused;
    }
    HttpRequest request;
    request.url = address;
    request.redirects = HttpRedirects::whenAllowed;
    request.maxRedirects = kMaxRedirects;
    std::unique_ptr<HttpReply> reply = http.send(request);
    // Shared with the handler, which moves along with the reply into `readCapped`; the flag is
    // read after that reply is gone.
    auto refusedRedirect = std::make_shared<bool>(false);
    reply->onRedirect([refusedRedirect, address, redirects](const QUrl& target) {
        const QUrl next = address.resolved(target);
        // Scheme, host and port are what remains to compare, so a hop to another port of the same
        // host fails `sameOrigin` but can pass `sameScheme`.
        const auto originOnly =
            QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo;
        const bool sameOrigin = next.adjusted(originOnly) == address.adjusted(originOnly);
        const bool allowed = next.scheme().compare(address.scheme(), Qt::CaseInsensitive) == 0 &&
                             isAllowedHostedAddress(next) &&
                             (redirects == CappedRedirects::sameScheme || sameOrigin);
        if (!allowed) *refusedRedirect = true;
        return allowed;
    });
    CappedDownload outcome = co_await readCapped(std::move(reply), timers, limit, maxBytes);
    // `readCapped` knows nothing of a refused redirect, so the flag overrides its ending and drops
    // any status and body.
    if (*refusedRedirect) outcome = CappedDownload{CappedDownload::Ending::refusedAddress, 0, {}, {}};
    co_return outcome;
}

QCoro::Task<CappedDownload> readCapped(std::unique_ptr<HttpReply> reply, TimerSource& timers,
                                       std::chrono::milliseconds limit, std::int64_t maxBytes) {
    CappedDownload outcome;
    auto watch = std::make_shared<DownloadWatch>();
    HttpReply& read = *reply;
    const auto noteStatus = [&outcome, &read] {
        if (const std::optional<int> status = read.status()) outcome.status = *status;
    };

    read.onHeaders([&read, watch, maxBytes] {
        const std::optional<qint64> announced = read.announcedLength();
        if (announced && *announced > maxBytes) stopDownload(read, *watch, CappedDownload::Ending::tooLarge);
    });
    read.onReadyRead([&read, watch, maxBytes] {
        if (watch->stopped) return;
        watch->body += read.body().readAll();
        // With a cap of 1000, two chunks of 600 make 1200 and stop the reply; exactly 1000 is
        // still accepted.
        if (watch->body.size() > maxBytes) {
            watch->body.clear();
            stopDownload(read, *watch, CappedDownload::Ending::tooLarge);
        }
    });
    std::unique_ptr<PlannedCall> deadline = timers.callAfter(limit, [&read, watch] {
        if (!read.isFinished()) stopDownload(read, *watch, CappedDownload::Ending::timedOut);
    });
    co_await HttpReplyFinished(read);
    deadline.reset();

    if (watch->stopped) {
        outcome.ending = watch->stoppedFor;
        if (outcome.ending == CappedDownload::Ending::tooLarge) noteStatus();
        co_return outcome;
    }
    // Bytes left unread when the reply finished are taken here, so the cap is checked once more.
    watch->body += read.body().readAll();
    if (watch->body.size() > maxBytes) {
        outcome.ending = CappedDownload::Ending::tooLarge;
        noteStatus();
        co_return outcome;
    }
    const std::optional<int> status = read.status();
    // Without a status no answer came, and `outcome` keeps its default ending, `failed`.
    if (!status) co_return outcome;
    outcome.ending = CappedDownload::Ending::answered;
    outcome.status = *status;
    outcome.contentType = read.rawHeader("Content-Type");
    outcome.body = std::move(watch->body);
    co_return outcome;
}

}  // namespace sk
