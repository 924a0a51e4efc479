#pragma once

#include "application/connections/http_access.h"
#include "core/time/timer_source.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>

namespace sk {

// How one GET of the catalog worker ended.
struct CatalogFetchOutcome {
    enum class Kind {
        answered,        // an answer came whole: `status` and `body`
        timedOut,        // no answer, or no next bytes, within the stall limit
        tooLarge,        // more than the most bytes allowed came; reading stopped at once
        redirectedAway,  // a redirect pointed where the caller may not follow
        failed           // the transport failed (`error` says how)
    };
    Kind kind = Kind::answered;
    int status = 0;
    QByteArray body;
    QString error;
};

// What to fetch: the address, the "Accept" header, the most body bytes taken (of any status) and
// which redirect targets may be followed (at most five in a row).
struct CatalogFetchRequest {
    QUrl address;
    QByteArray accept;
    std::int64_t maxBytes = 0;
    std::function<bool(const QUrl&)> mayFollow;
};

// GETs the address with only the "Accept" header, following the redirects the request allows
// itself. The body is read as it arrives and dropped the moment it passes the cap; the wait for
// the answer and for each next block is at most `stallLimit` as `timers` count it. `http` and
// `timers` must outlive the task.
QCoro::Task<CatalogFetchOutcome> fetchCatalogResource(HttpSender& http, CatalogFetchRequest request,
                                                      TimerSource& timers, std::chrono::milliseconds stallLimit);

}  // namespace sk
