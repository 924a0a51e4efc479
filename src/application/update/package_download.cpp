#include "application/update/package_download.h"

#include "application/update/package_download_run.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace sk {

QCoro::Task<PackageDownloadOutcome> downloadToFile(QNetworkAccessManager& http, QUrl address, QString path,
                                                   std::int64_t maxBytes, TimerSource& timers,
                                                   std::chrono::milliseconds chunkLimit,
                                                   std::function<void(std::int64_t received)> onChunk) {
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = http.get(request);
    const auto run = std::make_unique<PackageDownloadRun>(reply, std::move(path), maxBytes, timers, chunkLimit,
                                                   std::move(onChunk));
    PackageDownloadRun* const waited = run.get();
    if (!waited->isOver()) co_await qCoro(waited, &PackageDownloadRun::ended);
    PackageDownloadOutcome outcome = waited->outcome();
    co_return outcome;
}

}  // namespace sk

