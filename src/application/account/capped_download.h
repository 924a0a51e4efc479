#pragma once

#include "application/connections/http_access.h"
#include "core/time/timer_source.h"

#include <QByteArray>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace sk {

// How a download from an address given by someone else ended.
struct CappedDownload {
    enum class Ending {
        answered,        // `status`, `contentType` and `body` hold the answer
        refusedAddress,  // not https (nor http to this computer), or a redirect to another scheme
                         // or to such an address: nothing more was sent
        tooLarge,        // the body (or its announced length) went past the cap; the rest was not read
                         // (`status` holds the answer's status when one came)
        timedOut,
        failed,          // no answer: the connection failed
    };

    Ending ending = Ending::failed;
    int status = 0;
    QByteArray contentType;  // the raw "Content-Type" header; empty when there is none
    QByteArray body;
};

// Where a capped download follows a redirect: to the same scheme, or only to the same origin
// (scheme, host and port) as the address asked for.
enum class CappedRedirects { sameScheme, sameOrigin };

// GETs the address through `http` and keeps at most `maxBytes` of body, checked while it arrives.
// Only https is fetched, or plain http to this computer (127.0.0.1, ::1, localhost) for the local
// test backend; a redirect is followed only as `redirects` allows and to such an address, at most
// five times. Within `limit` as `timers` count it; at the limit the reply is aborted.
QCoro::Task<CappedDownload> downloadCapped(HttpSender& http, QUrl address, TimerSource& timers,
                                           std::chrono::milliseconds limit, std::int64_t maxBytes,
                                           CappedRedirects redirects = CappedRedirects::sameScheme);

// Reads the answer of a request already sent (`reply`, destroyed at the end) as downloadCapped
// does, following no redirect of its own.
QCoro::Task<CappedDownload> readCapped(std::unique_ptr<HttpReply> reply, TimerSource& timers,
                                       std::chrono::milliseconds limit, std::int64_t maxBytes);

}  // namespace sk
