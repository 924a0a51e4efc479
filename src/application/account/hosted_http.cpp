/*
 * Runs one HTTP request to its end within a time limit, and decides by scheme and host which
 * addresses may be used at all. The reply's finish is the single point the exchange waits for, so
 * an answer, a transport failure and the abort at the limit all come out through the same path.
 */
#include "application/account/hosted_http.h"

#include "application/connections/http_reply_finished.h"
#include "application/connections/loopback_host.h"


#include <memory>

namespace sk {

QCoro::Task<HttpOutcome> exchangeHttp(HttpSender& http, HttpRequest request, TimerSource& timers,
                                      std::chrono::milliseconds limit) {
    request.redirects = HttpRedirects::none;
    const std::unique_ptr<HttpReply> reply = http.send(request);
    // Shared with the callback and read after the wait: an aborted reply finishes too, and without
    // the flag it would look like a transport failure.
    auto timedOut = std::make_shared<bool>(false);
    std::unique_ptr<PlannedCall> deadline = timers.callAfter(limit, [&reply, timedOut] {
        if (reply->isFinished()) return;
        *timedOut = true;
        reply->abort();
    });
    co_await HttpReplyFinished(*reply);
    deadline.reset();

    HttpOutcome outcome;
    if (*timedOut) {
        outcome.timedOut = true;
        co_return outcome;
    }
    const std::optional<int> status = reply->status();
    if (!status) {
        outcome.transportError = reply->errorText();
        co_return outcome;
    }
    outcome.answer = HttpAnswer{*status, reply->reasonPhrase(), reply->rawHeader("Content-Type"), reply->body().readAll()};
    co_return outcome;
}

bool isAllowedHostedAddress(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty()) return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == u"https") return true;
    if (scheme != u"http") return false;
    const QString host = address.host().toLower();
    if (host == u"localhost") return true;
    return isLoopbackHost(host);
}

}  // namespace sk
