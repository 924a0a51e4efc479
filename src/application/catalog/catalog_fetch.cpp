#include "application/catalog/catalog_fetch.h"

#include "application/catalog/catalog_fetch_run.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkRequest>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace sk {
namespace {

constexpr int kMostRedirects = 5;

}  // namespace

CatalogFetchRun::CatalogFetchRun(QNetworkReply* reply, std::int64_t maxBytes, TimerSource& timers,
                                 std::chrono::milliseconds stallLimit)
    : reply_(reply), maxBytes_(maxBytes), timers_(timers), stallLimit_(stallLimit) {
    connect(reply, &QIODevice::readyRead, this, &CatalogFetchRun::readAvailable);
    connect(reply, &QNetworkReply::finished, this, &CatalogFetchRun::replyFinished);
    connect(reply, &QObject::destroyed, this,
            [this] { finish(CatalogFetchOutcome::Kind::failed, QStringLiteral("the HTTP client was closed")); });
    armDeadline();
    if (reply->isFinished()) QMetaObject::invokeMethod(this, &CatalogFetchRun::replyFinished, Qt::QueuedConnection);
}

CatalogFetchRun::~CatalogFetchRun() {
    deadline_.reset();
    releaseReply();
}

void CatalogFetchRun::releaseReply() {
    if (!reply_) return;
    reply_->disconnect(this);
    if (!reply_->isFinished()) reply_->abort();
    reply_->deleteLater();
    reply_.clear();
}

void CatalogFetchRun::armDeadline() {
    deadline_ = timers_.callAfter(stallLimit_, [this] { finish(CatalogFetchOutcome::Kind::timedOut); });
}

void CatalogFetchRun::readAvailable() {
    if (over_ || !reply_) return;
    const qint64 available = reply_->bytesAvailable();
    if (available <= 0) return;
    if (std::int64_t(outcome_.body.size()) + available > maxBytes_) {
        finish(CatalogFetchOutcome::Kind::tooLarge);
        return;
    }
    // Read in place, into room for the whole declared body within the cap: no copy of each
    // block, no growing by copies.
    const qsizetype had = outcome_.body.size();
    if (had == 0) {
        const qint64 declared = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        outcome_.body.reserve(qsizetype(std::clamp<std::int64_t>(declared, available, maxBytes_)));
    }
    outcome_.body.resize(had + qsizetype(available));
    const qint64 got = reply_->read(outcome_.body.data() + had, available);
    outcome_.body.resize(had + qsizetype(std::max<qint64>(got, 0)));
    armDeadline();
}

void CatalogFetchRun::replyFinished() {
    if (over_ || !reply_) return;
    readAvailable();
    if (over_) return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        finish(CatalogFetchOutcome::Kind::failed, reply_->errorString());
        return;
    }
    outcome_.status = status.toInt();
    if (outcome_.status >= 300 && outcome_.status < 400) {
        const QUrl location = reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (location.isValid()) redirect_ = reply_->url().resolved(location);
    }
    finish(CatalogFetchOutcome::Kind::answered);
}

void CatalogFetchRun::finish(CatalogFetchOutcome::Kind kind, const QString& error) {
    if (over_) return;
    over_ = true;
    outcome_.kind = kind;
    outcome_.error = error;
    deadline_.reset();
    releaseReply();
    Q_EMIT ended();
}

QCoro::Task<CatalogFetchOutcome> fetchCatalogResource(QNetworkAccessManager& http, CatalogFetchRequest request,
                                                      TimerSource& timers, std::chrono::milliseconds stallLimit) {
    QUrl address = request.address;
    for (int redirects = 0;; ++redirects) {
        QNetworkRequest get(address);
        get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        get.setRawHeader("Accept", request.accept);
        const auto run = std::make_unique<CatalogFetchRun>(http.get(get), request.maxBytes, timers, stallLimit);
        CatalogFetchRun* const waited = run.get();
        if (!waited->isOver()) co_await qCoro(waited, &CatalogFetchRun::ended);
        CatalogFetchOutcome outcome = waited->outcome();
        const QUrl target = waited->redirectTarget();
        if (outcome.kind != CatalogFetchOutcome::Kind::answered || target.isEmpty()) co_return outcome;
        if (redirects == kMostRedirects || !request.mayFollow || !request.mayFollow(target)) {
            outcome.kind = CatalogFetchOutcome::Kind::redirectedAway;
            co_return outcome;
        }
        address = target;
    }
}

}  // namespace sk
