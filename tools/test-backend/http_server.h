#pragma once

#include "test-backend/http_message.h"

#include <QObject>
#include <QtNetwork/QTcpServer>

#include <chrono>
#include <functional>
#include <optional>

namespace sk::testbackend {

// A small HTTP/1.1 server on 127.0.0.1 only: it accepts connections (at most kMaxConnections at
// once), reads requests under the parser's limits, hands each to the handler and writes its
// answer. A request must arrive whole and be answered within `requestTimeLimit`; a connection that
// stays idle as long is dropped too. Knows nothing of routes. Main thread only.
class HttpServer final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<std::optional<HttpResponse>(const HttpRequest&)>;
    static constexpr int kMaxConnections = 64;

    explicit HttpServer(Handler handler, std::chrono::milliseconds requestTimeLimit = std::chrono::seconds(30),
                        QObject* parent = nullptr);
    ~HttpServer() override;

    // Listens on 127.0.0.1 at the port (0: a free one). False when the port cannot be bound.
    bool listen(quint16 port = 0);
    quint16 port() const { return server_.serverPort(); }
    // Connections whose first request is a GET of a path starting with `pathPrefix` go to
    // `take` before anything of them is read (a WebSocket upgrade); the server forgets them.
    void handOver(const QByteArray& pathPrefix, std::function<void(QTcpSocket*)> take) {
        handOverPrefix_ = "GET " + pathPrefix;
        handOver_ = std::move(take);
    }

private:
    void accept();

    Handler handler_;
    std::chrono::milliseconds requestTimeLimit_;
    QTcpServer server_;
    int open_ = 0;
    QByteArray handOverPrefix_;
    std::function<void(QTcpSocket*)> handOver_;
};

}  // namespace sk::testbackend
