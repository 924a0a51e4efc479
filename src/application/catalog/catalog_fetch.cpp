/*
 * Fetches a resource by GET and follows permitted redirects itself, with a new run for each
 * request. A run gathers the body as blocks arrive and ends once, through finish, on a whole
 * answer, a transport failure, a passed cap or a stall. The task waits for that end, then returns
 * the outcome or asks the redirect's target next.
 */
#include "application/catalog/catalog_fetch.h"

#include "application/catalog/catalog_fetch_run.h"

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace sk {
namespace {

constexpr int kMostRedirects = 5;

}  // namespace

CatalogFetchRun::CatalogFetchRun(std::unique_ptr<HttpReply> reply, std::int64_t maxBytes, TimerSource& timers,
                                 std::chrono::milliseconds stallLimit)
    : reply_(std::move(reply)), maxBytes_(maxBytes), timers_(timers), stallLimit_(stallLimit) {
    reply_->onReadyRead([this] { readAvailable(); });
    reply_->onFinished([this] { replyFinished(); });
    armDeadline();
    // Covers a reply that had finished before the handlers were set. Queued, so the run does not
    // end inside its own constructor, before the task can wait for it.
    if (reply_->isFinished()) QMetaObject::invokeMethod(this, &CatalogFetchRun::replyFinished, Qt::QueuedConnection);
}

CatalogFetchRun::~CatalogFetchRun() = default;

void CatalogFetchRun::armDeadline() {
    deadline_ = timers_.callAfter(stallLimit_, [this] { finish(CatalogFetchOutcome::Kind::timedOut); });
}

void CatalogFetchRun::readAvailable() {
    if (over_ || !reply_) return;
    const qint64 available = reply_->body().bytesAvailable();
    if (available <= 0) return;
    // Checked before reading: with a cap of 100, 80 bytes held and 30 waiting, the run ends
    // without taking the block.
    if (std::int64_t(outcome_.body.size()) + available > maxBytes_) {
        finish(CatalogFetchOutcome::Kind::tooLarge);
        return;
    }
    // Read in place, into room for the whole declared body within the cap: no copy of each
    // block, no growing by copies.
    const qsizetype had = outcome_.body.size();
    if (had == 0) {
        const qint64 declared = reply_->announcedLength().value_or(0);
        // With 10 bytes waiting and a cap of 200, a declared length of 500 reserves 200, and no
        // declared length reserves 10.
        outcome_.body.reserve(qsizetype(std::clamp<std::int64_t>(declared, available, maxBytes_)));
    }
    outcome_.body.resize(had + qsizetype(available));
    const qint64 got = reply_->body().read(outcome_.body.data() + had, available);
    outcome_.body.resize(had + qsizetype(std::max<qint64>(got, 0)));
    // Replaces the running timer, so the limit applies to each wait and not to the whole download.
    armDeadline();
}

void CatalogFetchRun::replyFinished() {
    if (over_ || !reply_) return;
    readAvailable();
    // Reading the last bytes may have passed the cap and ended the run.
    if (over_) return;
    const std::optional<int> status = reply_->status();
    if (!status) {
        finish(CatalogFetchOutcome::Kind::failed, reply_->errorText());
        return;
    }
    outcome_.status = *status;
    if (outcome_.status >= 300 && outcome_.status < 400) {
        const QUrl location = reply_->redirectTarget();
        if (location.isValid()) redirect_ = reply_->url().resolved(location);
    }
    finish(CatalogFetchOutcome::Kind::answered);
}

void CatalogFetchRun::finish(CatalogFetchOutcome::Kind kind, const QString& error) {
    if (over_) return;
    // Set first, so later calls change nothing. The signal comes last, as the woken task may
    // destroy this run.
    over_ = true;
    outcome_.kind = kind;
    outcome_.error = error;
    deadline_.reset();
    reply_.reset();
    Q_EMIT ended();
}

QCoro::Task<CatalogFetchOutcome> fetchCatalogResource(HttpSender& http, CatalogFetchRequest request,
                                                      TimerSource& timers, std::chrono::milliseconds stallLimit) {
    QUrl address = request.address;
    for (int redirects = 0;; ++redirects) {
        HttpRequest get;
        get.url = address;
        get.addHeader("Accept", request.accept);
        const auto run = std::make_unique<CatalogFetchRun>(http.send(get), request.maxBytes, timers, stallLimit);
        CatalogFetchRun* const waited = run.get();
        if (!waited->isOver()) co_await qCoro(waited, &CatalogFetchRun::ended);
        CatalogFetchOutcome outcome = waited->outcome();
        const QUrl target = waited->redirectTarget();
        if (outcome.kind != CatalogFetchOutcome::Kind::answered || target.isEmpty()) co_return outcome;
        // The count starts at 0, so five redirects are followed and the sixth ends the fetch.
        // Without a mayFollow function none is followed.
        if (redirects == kMostRedirects || !request.mayFollow || !request.mayFollow(target)) {
            outcome.kind = CatalogFetchOutcome::Kind::redirectedAway;
            co_return outcome;
        }
        address = target;
    }
}

}  // namespace sk
