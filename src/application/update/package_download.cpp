#include "application/update/package_download.h"

#include "application/update/package_download_run.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace sk {

QCoro::Task<PackageDownloadOutcome> streamReplyToFile(QNetworkReply* reply, QString path, PackageDownloadRules rules,
                                                      TimerSource& timers,
                                                      std::function<void(std::int64_t received)> onChunk) {
    const auto run = std::make_unique<PackageDownloadRun>(reply, std::move(path), rules, timers, std::move(onChunk));
    PackageDownloadRun* const waited = run.get();
    if (!waited->isOver()) co_await qCoro(waited, &PackageDownloadRun::ended);
    PackageDownloadOutcome outcome = waited->outcome();
    co_return outcome;
}

QCoro::Task<PackageDownloadOutcome> downloadToFile(QNetworkAccessManager& http, QUrl address, QString path,
                                                   std::int64_t maxBytes, TimerSource& timers,
                                                   std::chrono::milliseconds chunkLimit,
                                                   std::function<void(std::int64_t received)> onChunk) {
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    PackageDownloadRules rules;
    rules.maxBytes = maxBytes;
    rules.chunkLimit = chunkLimit;
    co_return co_await streamReplyToFile(http.get(request), std::move(path), rules, timers, std::move(onChunk));
}

}  // namespace sk
