/*
 * Accepts local connections, cuts their bytes into requests, passes each to the handler and writes
 * back what it returns. Every accepted connection within the limit has its own deadline timer, a
 * buffer of bytes not yet parsed, and a flag saying that an answer is still outstanding. While
 * that flag is set no further request is parsed, which keeps answers in the order of their
 * requests. An answer goes out whole, as a stream in blocks, or later through answerLater.
 * Connections can also be given away to another owner before their bytes are read.
 */
#include "test-backend/http_server.h"

#include "test-backend/http_request_parser.h"

#include <QtNetwork/QHostAddress>
#include <QPointer>
#include <QtNetwork/QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace sk::testbackend {
namespace {

QByteArray serializedHead(const HttpResponse& response) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    // A stream's full length is announced even when it will stop early, so the client goes on
    // waiting for the rest.
    const qint64 length = response.stream ? response.stream->length : response.body.size();
    return out + "content-length: " + QByteArray::number(length) + "\r\n\r\n";
}

QByteArray serialized(const HttpResponse& response) { return serializedHead(response) + response.body; }

// How much of a streamed body may wait in the socket's buffer before the next block is written.
constexpr qint64 kStreamBlock = 256 * 1024;

// Writes the streamed body block by block as the socket drains, keeping the connection's
// deadline fresh while bytes go out; `done` runs once the last byte the body sends is written.
void sendStream(QTcpSocket* socket, QTimer* deadline, std::shared_ptr<const StreamedBody> stream,
                std::function<void()> done) {
    const std::int64_t end = std::min(stream->length, stream->stopAfter.value_or(stream->length));
    // Shared, because the connected slot is a copy of the lambda and must go on counting where the
    // first direct call left off.
    auto sent = std::make_shared<std::int64_t>(0);
    auto pump = std::make_shared<QMetaObject::Connection>();
    const auto writeMore = [socket, deadline, stream, end, sent, pump, done] {
        // Tops the socket up to two blocks and then waits for it to drain. If nothing drains
        // meanwhile, a 600000-byte body queues 262144 bytes twice, pauses, and sends the last
        // 75712 later.
        while (*sent < end && socket->bytesToWrite() < 2 * kStreamBlock) {
            const std::int64_t count = std::min<std::int64_t>(kStreamBlock, end - *sent);
            socket->write(stream->bytesAt(*sent, count));
            *sent += count;
        }
        // Restarted whenever bytes have gone out, so a slow download may outlast the time limit,
        // but a client that stops reading is dropped.
        deadline->start();
        if (*sent < end) return;
        QObject::disconnect(*pump);
        // A body cut short holds the connection: nothing more is sent until the deadline drops it.
        if (end == stream->length) done();
    };
    *pump = QObject::connect(socket, &QTcpSocket::bytesWritten, socket, writeMore);
    // The first blocks need a direct call. The signal is connected before it because a short body
    // ends within this very call and disconnects the pump.
    writeMore();
}

void answerAndClose(QTcpSocket* socket, int status, const QByteArray& code) {
    HttpResponse response = HttpResponse::error(status, code, QString::fromLatin1(reasonPhrase(status)));
    response.headers.emplaceBack("connection", "close");
    socket->write(serialized(response));
    // Closes only after the pending answer has been written. The connection isn't reused, as the
    // start of a next request can't be known after a refused one.
    socket->disconnectFromHost();
}

}  // namespace

HttpServer::HttpServer(Handler handler, std::chrono::milliseconds requestTimeLimit, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), requestTimeLimit_(requestTimeLimit) {
    connect(&server_, &QTcpServer::newConnection, this, &HttpServer::accept);
}

HttpServer::~HttpServer() {
    // The open connections go with the listening socket; none of them may reach back here then.
    for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>()) socket->disconnect();
}

bool HttpServer::listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

void HttpServer::accept() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // A connection over the limit is never counted in open_, so closing it must not lower the
        // count either.
        if (open_ >= kMaxConnections) {
            answerAndClose(socket, 503, "too_many_connections");
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        ++open_;
        // A child of the socket, so the timer is deleted with it.
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        deadline->setInterval(requestTimeLimit_);
        connect(deadline, &QTimer::timeout, socket, [socket] { socket->abort(); });
        deadline->start();
        auto buffer = std::make_shared<QByteArray>();
        auto holding = std::make_shared<bool>(false);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            --open_;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, deadline, buffer, holding] {
            // An empty buffer means that no part of a request has been taken in, so the peek sees
            // a request's first bytes. Peeking leaves them in the socket for the new owner.
            if (handOver_ && buffer->isEmpty()) {
                const QByteArray head = socket->peek(handOverPrefix_.size());
                // Too few bytes to decide, but they fit so far: wait for more.
                if (head.size() < handOverPrefix_.size() && handOverPrefix_.startsWith(head)) return;
                if (head == handOverPrefix_) {
                    // Also cuts the disconnected slot, which is why open_ is lowered by hand here.
                    // From now on this class no longer deletes the socket when it disconnects.
                    QObject::disconnect(socket, nullptr, nullptr, nullptr);
                    delete deadline;
                    --open_;
                    handOver_(socket);
                    return;
                }
            }
            buffer->append(socket->readAll());
            // Several requests may have arrived together; they are answered one after another.
            while (!*holding) {
                ParseOutcome outcome = parseHttpRequest(*buffer);
                using Kind = ParseOutcome::Kind;
                if (outcome.kind == Kind::incomplete) return;
                if (outcome.kind == Kind::headerTooLarge) return answerAndClose(socket, 431, "header_too_large");
                if (outcome.kind == Kind::bodyTooLarge) return answerAndClose(socket, 413, "body_too_large");
                if (outcome.kind == Kind::badRequest) return answerAndClose(socket, 400, "bad_request");
                // Removed before the handler runs, so the buffer already begins at the next
                // request.
                buffer->remove(0, outcome.frameSize);
                // The handler may run code that destroys the socket, which has to be noticed
                // before it is used again.
                const QPointer<QTcpSocket> alive(socket);
                outcome.request.answerLater = [alive, deadline, holding](const HttpResponse& late) {
                    // Takes effect once, and only after the handler has returned nothing, since
                    // the flag is set after that. A living socket also means a living deadline,
                    // its child.
                    if (!alive || !*holding) return;
                    *holding = false;
                    alive->write(serialized(late));
                    deadline->start();
                };
                const std::optional<HttpResponse> response = handler_(outcome.request);
                if (!alive) return;
                if (!response) {
                    // Held: nothing more is read on this connection until the deadline drops it.
                    *holding = true;
                    return;
                }
                if (response->stream) {
                    *holding = true;
                    // The flag is set before the stream starts, because a short body clears it
                    // again inside sendStream.
                    socket->write(serializedHead(*response));
                    sendStream(socket, deadline, response->stream, [holding] { *holding = false; });
                    return;
                }
                socket->write(serialized(*response));
                // Gives the next request on this connection the full time limit.
                deadline->start();
            }
        });
    }
}

}  // namespace sk::testbackend
