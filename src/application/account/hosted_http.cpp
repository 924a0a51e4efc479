#include "application/account/hosted_http.h"

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace sk {

QCoro::Task<HttpOutcome> exchangeHttp(QNetworkAccessManager& http, QNetworkRequest request, QByteArray verb,
                                      std::optional<QByteArray> body, TimerSource& timers,
                                      std::chrono::milliseconds limit) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = body ? http.sendCustomRequest(request, verb, *body) : http.sendCustomRequest(request, verb);
    const QPointer<QNetworkReply> guarded(reply);
    auto timedOut = std::make_shared<bool>(false);
    std::unique_ptr<PlannedCall> deadline = timers.callAfter(limit, [guarded, timedOut] {
        if (!guarded || guarded->isFinished()) return;
        *timedOut = true;
        guarded->abort();
    });
    if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
    deadline.reset();

    HttpOutcome outcome;
    if (!guarded) {
        outcome.transportError = QStringLiteral("the HTTP client was closed");
        co_return outcome;
    }
    reply->deleteLater();
    if (*timedOut) {
        outcome.timedOut = true;
        co_return outcome;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        outcome.transportError = reply->errorString();
        co_return outcome;
    }
    outcome.answer = HttpAnswer{status.toInt(), reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
                                reply->rawHeader("Content-Type"), reply->readAll()};
    co_return outcome;
}

bool isAllowedHostedAddress(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty()) return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == u"https") return true;
    if (scheme != u"http") return false;
    const QString host = address.host().toLower();
    if (host == u"localhost") return true;
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

}  // namespace sk
