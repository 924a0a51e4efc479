#pragma once

#include "application/connections/http_access.h"
#include "core/time/timer_source.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace sk {

// One answered HTTP exchange: its status, reason phrase, raw "Content-Type" header and body.
struct HttpAnswer {
    int status = 0;
    QString reasonPhrase;
    QByteArray contentType;
    QByteArray body;
};

// How one exchange ended: answered, out of time, or without an answer (`transportError` says
// why).
struct HttpOutcome {
    std::optional<HttpAnswer> answer;
    bool timedOut = false;
    QString transportError;
};

// Sends the request (its body sent as it is, none for a request without one) through `http` and
// reads the whole answer, within `limit` as `timers` count it: at the limit the reply is aborted
// and the outcome says `timedOut`; `http` itself stays usable. Redirects are never followed,
// whatever the request says, so a token never goes to another address.
QCoro::Task<HttpOutcome> exchangeHttp(HttpSender& http, HttpRequest request, TimerSource& timers,
                                      std::chrono::milliseconds limit);

// Whether tokens may be sent to the address: https, or http to this computer (127.0.0.1, ::1,
// localhost) for the local test backend.
bool isAllowedHostedAddress(const QUrl& address);

}  // namespace sk
