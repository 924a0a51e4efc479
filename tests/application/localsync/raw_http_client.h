#pragma once

#include "domain/common/json.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMap>
#include <QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

#include <cstdint>
#include <functional>

namespace sk::test {

// One reply as it came over the wire.
struct RawHttpReply {
    int status = 0;  // 0: no status line came
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

// A plain TCP client on 127.0.0.1 that writes what the test gives it, byte for byte, and keeps
// everything the server sends. Waiting runs this thread's event loop, so a server in the same
// thread answers meanwhile; the limits are real time and only end a test that would otherwise hang.
class RawHttpClient {
public:
    explicit RawHttpClient(std::uint16_t port) {
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { received_ += socket_.readAll(); });
        QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { closed_ = true; });
        QObject::connect(&socket_, &QTcpSocket::errorOccurred, [this] { closed_ = socket_.state() != QAbstractSocket::ConnectedState; });
        socket_.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        spinUntil([this] { return socket_.state() == QAbstractSocket::ConnectedState || closed_; });
    }

    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray& bytes) { socket_.write(bytes); }
    // Until the server closes the connection; false when it stays open for `ms`.
    bool waitForClose(int ms = 10'000) {
        spinUntil([this] { return closed_; }, ms);
        if (socket_.bytesAvailable() > 0) received_ += socket_.readAll();
        return closed_;
    }
    // Until a whole reply (its head and as many body bytes as its content length says) is in, or
    // the server closes; false when neither happens within `ms`.
    bool waitForReply(int ms = 10'000) {
        return spinUntil([this] { return closed_ || hasWholeReply(); }, ms);
    }
    // Runs the event loop until the condition holds or `ms` pass.
    static bool spinUntil(const std::function<bool()>& condition, int ms = 10'000) {
        QDeadlineTimer deadline(ms);
        while (!condition() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        }
        return condition();
    }
    const QByteArray& received() const { return received_; }

    RawHttpReply reply() const {
        RawHttpReply reply;
        const qsizetype end = received_.indexOf("\r\n\r\n");
        if (end < 0) return reply;
        const QList<QByteArray> lines = received_.left(end).split('\n');
        const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
        if (statusLine.size() >= 2) reply.status = statusLine[1].toInt();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) reply.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
        reply.body = received_.mid(end + 4);
        return reply;
    }

private:
    bool hasWholeReply() const {
        const qsizetype end = received_.indexOf("\r\n\r\n");
        if (end < 0) return false;
        const RawHttpReply head = reply();
        return head.headers.contains("content-length") && head.body.size() >= head.headers.value("content-length").toLongLong();
    }

    QTcpSocket socket_;
    QByteArray received_;
    bool closed_ = false;
};

// A request with a content length, closing after the reply.
inline QByteArray rawHttpRequest(const QByteArray& method, const QByteArray& path, const QByteArray& body = {}) {
    return method + ' ' + path + " HTTP/1.1\r\nhost: 127.0.0.1\r\ncontent-length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

// The "error" text of a JSON reply; empty when it has none.
inline QString errorOf(const RawHttpReply& reply) {
    const auto json = parseJson(QString::fromUtf8(reply.body));
    if (!json || !json->is_object() || !json->contains("error")) return {};
    return jsonString((*json)["error"]).value_or(QString());
}

// Sends the request on a connection of its own and waits for the whole reply.
inline RawHttpReply exchangeRawHttp(std::uint16_t port, const QByteArray& request) {
    RawHttpClient client(port);
    client.send(request);
    client.waitForReply();
    return client.reply();
}

}  // namespace sk::test
