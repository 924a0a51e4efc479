#pragma once

#include <QByteArray>
#include <QtNetwork/QNetworkRequest>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace sk {

// Sends Local Sync's requests to another device. Each reply belongs to the caller, who deletes it
// (later) once it is done with it.
class LocalSyncHttpTransport {
public:
    virtual ~LocalSyncHttpTransport() = default;
    virtual QNetworkReply* get(const QNetworkRequest& request) = 0;
    virtual QNetworkReply* post(const QNetworkRequest& request, const QByteArray& body) = 0;
};

// A QNetworkAccessManager of its own that never goes through a proxy, so that a backup stays on
// this network, follows no redirect and asks for the body as it is (no compression).
class NetworkLocalSyncHttpTransport final : public LocalSyncHttpTransport {
public:
    NetworkLocalSyncHttpTransport();
    ~NetworkLocalSyncHttpTransport() override;

    QNetworkReply* get(const QNetworkRequest& request) override;
    QNetworkReply* post(const QNetworkRequest& request, const QByteArray& body) override;

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
};

}  // namespace sk
