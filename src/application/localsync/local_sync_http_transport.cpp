#include "application/localsync/local_sync_http_transport.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>

namespace sk {

namespace {

QNetworkRequest directRequest(QNetworkRequest request) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Named, so that the manager neither asks for nor inflates a compressed body: the bytes
    // counted are the bytes sent.
    request.setRawHeader("accept-encoding", "identity");
    return request;
}

}  // namespace

NetworkLocalSyncHttpTransport::NetworkLocalSyncHttpTransport() : manager_(std::make_unique<QNetworkAccessManager>()) {
    manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

NetworkLocalSyncHttpTransport::~NetworkLocalSyncHttpTransport() = default;

QNetworkReply* NetworkLocalSyncHttpTransport::get(const QNetworkRequest& request) {
    return manager_->get(directRequest(request));
}

QNetworkReply* NetworkLocalSyncHttpTransport::post(const QNetworkRequest& request, const QByteArray& body) {
    return manager_->post(directRequest(request), body);
}

}  // namespace sk
