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
#include <memory>

namespace sk {

// How streaming a download into a file ended.
struct PackageDownloadOutcome {
    enum class Kind {
        complete,     // the body ended; `receivedBytes` were written
        badStatus,    // the answer's status was not 200 (`status`); nothing was written
        timedOut,     // no answer, or no next chunk, within the limit; what came stays written
        tooLarge,     // more than the most bytes allowed came; reading stopped at once
        wrongLength,  // a 200 whose announced length the rules refuse, or whose body ended short of it
        failed        // the transport or the file failed (`error` says which)
    };
    Kind kind = Kind::complete;
    int status = 0;
    std::int64_t receivedBytes = 0;
    QString error;
    QByteArray errorBody;  // of a `badStatus` answer, as much as the rules keep
};

struct PackageDownloadRules;

// Streams the body of a GET of `address` (no extra headers, redirects not followed) into the
// file at `path`, created (or emptied) once the answer is a 200, and flushed and closed before
// this returns. The wait for the answer, and for each next chunk, is at most `chunkLimit` as
// `timers` count it. `onChunk` is called with the total received after each chunk is written.
// Reading stops as soon as more than `maxBytes` have come. The bytes go straight from the
// socket to the file, never whole in memory. `http` and `timers` must outlive the task; a
// closed `http` ends it as failed.
QCoro::Task<PackageDownloadOutcome> downloadToFile(HttpSender& http, QUrl address, QString path,
                                                   std::int64_t maxBytes, TimerSource& timers,
                                                   std::chrono::milliseconds chunkLimit,
                                                   std::function<void(std::int64_t received)> onChunk);

// Streams the body of a 200 answer of `reply` (a request already sent, redirects not followed)
// into the file at `path` as downloadToFile does, under `rules`. The reply is let go when the
// download ends.
QCoro::Task<PackageDownloadOutcome> streamReplyToFile(std::unique_ptr<HttpReply> reply, QString path,
                                                      PackageDownloadRules rules, TimerSource& timers,
                                                      std::function<void(std::int64_t received)> onChunk = {});

}  // namespace sk
