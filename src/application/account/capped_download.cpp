#include "application/account/capped_download.h"

#include "application/account/hosted_http.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QPointer>

#include <qcoro/qcorosignal.h>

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

void stopDownload(QNetworkReply* reply, DownloadWatch& watch, CappedDownload::Ending reason) {
    if (watch.stopped) return;
    watch.stopped = true;
    watch.stoppedFor = reason;
    reply->abort();
}

}  // namespace

QCoro::Task<CappedDownload> downloadCapped(QNetworkAccessManager& http, QUrl address, TimerSource& timers,
                                           std::chrono::milliseconds limit, std::int64_t maxBytes,
                                           CappedRedirects redirects) {
    if (!isAllowedHostedAddress(address)) {
        CappedDownload refused;
        refused.ending = CappedDownload::Ending::refusedAddress;
        co_return refused;
    }
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    QNetworkReply* reply = http.get(request);
    auto refusedRedirect = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [reply, refusedRedirect, address, redirects](const QUrl& target) {
        const QUrl next = address.resolved(target);
        const auto originOnly =
            QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo;
        const bool sameOrigin = next.adjusted(originOnly) == address.adjusted(originOnly);
        if (next.scheme().compare(address.scheme(), Qt::CaseInsensitive) == 0 && isAllowedHostedAddress(next) &&
            (redirects == CappedRedirects::sameScheme || sameOrigin)) {
            Q_EMIT reply->redirectAllowed();
        } else {
            *refusedRedirect = true;
            reply->abort();
        }
    });
    CappedDownload outcome = co_await readCapped(reply, timers, limit, maxBytes);
    if (*refusedRedirect) outcome = CappedDownload{CappedDownload::Ending::refusedAddress, 0, {}, {}};
    co_return outcome;
}

QCoro::Task<CappedDownload> readCapped(QNetworkReply* reply, TimerSource& timers, std::chrono::milliseconds limit,
                                       std::int64_t maxBytes) {
    CappedDownload outcome;
    const QPointer<QNetworkReply> guarded(reply);
    auto watch = std::make_shared<DownloadWatch>();
    const auto noteStatus = [&outcome, guarded] {
        const QVariant status = guarded ? guarded->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
        if (status.isValid()) outcome.status = status.toInt();
    };

    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, watch, maxBytes] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > maxBytes)
            stopDownload(reply, *watch, CappedDownload::Ending::tooLarge);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, watch, maxBytes] {
        if (watch->stopped) return;
        watch->body += reply->readAll();
        if (watch->body.size() > maxBytes) {
            watch->body.clear();
            stopDownload(reply, *watch, CappedDownload::Ending::tooLarge);
        }
    });
    std::unique_ptr<PlannedCall> deadline = timers.callAfter(limit, [guarded, watch] {
        if (guarded && !guarded->isFinished()) stopDownload(guarded.data(), *watch, CappedDownload::Ending::timedOut);
    });
    if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
    deadline.reset();

    if (!guarded) co_return outcome;
    reply->deleteLater();
    if (watch->stopped) {
        outcome.ending = watch->stoppedFor;
        if (outcome.ending == CappedDownload::Ending::tooLarge) noteStatus();
        co_return outcome;
    }
    watch->body += reply->readAll();
    if (watch->body.size() > maxBytes) {
        outcome.ending = CappedDownload::Ending::tooLarge;
        noteStatus();
        co_return outcome;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) co_return outcome;
    outcome.ending = CappedDownload::Ending::answered;
    outcome.status = status.toInt();
    outcome.contentType = reply->rawHeader("Content-Type");
    outcome.body = std::move(watch->body);
    co_return outcome;
}

}  // namespace sk
