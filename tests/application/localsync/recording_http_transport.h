#pragma once

#include "application/localsync/local_sync_http_transport.h"

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sk::test {

// A reply that opens no socket: the test says what comes and when.
class ScriptedReply final : public QNetworkReply {
public:
    ScriptedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request) {
        setOperation(operation);
        setRequest(request);
        setUrl(request.url());
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // The head: the status and the headers (a "content-length" among them is read as such).
    void answer(int status, const std::vector<std::pair<QByteArray, QByteArray>>& headers = {}) {
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        for (const auto& [name, value] : headers) setRawHeader(name, value);
        Q_EMIT metaDataChanged();
    }
    void send(const QByteArray& bytes) {
        pending_ += bytes;
        Q_EMIT readyRead();
    }
    void end() {
        setFinished(true);
        Q_EMIT finished();
    }
    // The connection fails as a socket does.
    void fail(NetworkError error = QNetworkReply::ConnectionRefusedError) {
        setError(error, QStringLiteral("Connection refused"));
        Q_EMIT errorOccurred(error);
        end();
    }
    // Head, body and end at once.
    void answerWhole(int status, const QByteArray& body, std::vector<std::pair<QByteArray, QByteArray>> headers = {}) {
        headers.emplace_back("content-length", QByteArray::number(body.size()));
        answer(status, headers);
        if (!body.isEmpty()) send(body);
        end();
    }

    void abort() override {
        if (isFinished()) return;
        *aborted = true;
        fail(QNetworkReply::OperationCanceledError);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return pending_.size() + QNetworkReply::bytesAvailable(); }

    // Outlives the reply, which its reader deletes.
    std::shared_ptr<bool> aborted = std::make_shared<bool>(false);

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 length = std::min<qint64>(maxSize, pending_.size());
        std::copy_n(pending_.constData(), length, data);
        pending_.remove(0, length);
        return length;
    }

private:
    QByteArray pending_;
};

// Records every request and answers those the test scripted for their address, through the
// event loop as a network would; an address without a script never answers by itself.
class RecordingHttpTransport final : public LocalSyncHttpTransport {
public:
    struct Sent {
        QByteArray method;
        QUrl url;
        QNetworkRequest request;
        QByteArray body;
        QPointer<ScriptedReply> reply;
        std::shared_ptr<bool> aborted;
    };
    using Script = std::function<void(ScriptedReply&)>;

    QNetworkReply* get(const QNetworkRequest& request) override { return record("GET", request, {}); }
    QNetworkReply* post(const QNetworkRequest& request, const QByteArray& body) override {
        return record("POST", request, body);
    }

    // `script` answers every request to the address.
    void on(const QString& url, Script script) { scripts[url] = std::move(script); }

    QStringList sentAddresses() const {
        QStringList addresses;
        for (const Sent& one : sent) addresses << QString::fromLatin1(one.method) + ' ' + one.url.toString();
        return addresses;
    }

    std::vector<Sent> sent;
    QMap<QString, Script> scripts;

private:
    QNetworkReply* record(const QByteArray& method, const QNetworkRequest& request, const QByteArray& body) {
        auto* reply = new ScriptedReply(method == "GET" ? QNetworkAccessManager::GetOperation : QNetworkAccessManager::PostOperation,
                                        request);
        sent.push_back({method, request.url(), request, body, reply, reply->aborted});
        const auto script = scripts.find(request.url().toString());
        if (script != scripts.end()) {
            QMetaObject::invokeMethod(reply, [reply, run = *script] { run(*reply); }, Qt::QueuedConnection);
        }
        return reply;
    }
};

}  // namespace sk::test
