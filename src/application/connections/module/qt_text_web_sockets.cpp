// WebSocket client connections, through Qt WebSockets.

#include "application/connections/text_web_socket.h"

#include <QtWebSockets/QWebSocket>

namespace sk {
namespace {

class QtTextWebSocket final : public TextWebSocket {
public:
    // All four handlers must be set: they are called without a check, and calling an empty
    // std::function throws.
    explicit QtTextWebSocket(Handlers handlers) : handlers_(std::move(handlers)) {
        QObject::connect(&socket_, &QWebSocket::connected, &receiver_, [this] { handlers_.connected(); });
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, &receiver_,
                         [this](const QString& message) { handlers_.received(message); });
        // In QWebSocket, error names both a getter and a signal, so the overload has to be picked
        // by its argument.
        QObject::connect(&socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &receiver_,
                         [this] { handlers_.failed(socket_.errorString()); });
        QObject::connect(&socket_, &QWebSocket::disconnected, &receiver_,
                         [this] { handlers_.disconnected(); });
    }

    void open(const QUrl& address) override { socket_.open(address); }
    bool isConnected() const override { return socket_.state() == QAbstractSocket::ConnectedState; }
    // The number of bytes sent is not passed on, so a caller that needs to know checks
    // isConnected() first.
    void send(const QString& message) override { socket_.sendTextMessage(message); }
    // Cuts every signal that leads to receiver_ at once. No method connects them again, so this is
    // final for the object, though the socket itself can still be closed.
    void silence() override { socket_.disconnect(&receiver_); }
    void close() override { socket_.close(); }
    void abort() override { socket_.abort(); }

private:
    const Handlers handlers_;
    // The context of the handlers' connections, so that silencing them leaves the socket's own.
    QObject receiver_;
    // Declared last, so it is destroyed first, while receiver_ and handlers_, which its signals
    // use, still exist.
    QWebSocket socket_;
};

class QtTextWebSockets final : public TextWebSockets {
public:
    std::unique_ptr<TextWebSocket> make(TextWebSocket::Handlers handlers) const override {
        return std::make_unique<QtTextWebSocket>(std::move(handlers));
    }
};

}  // namespace
}  // namespace sk

extern "C" __attribute__((visibility("default"))) const sk::TextWebSockets* sk_text_web_sockets() {
    static const sk::QtTextWebSockets sockets;
    return &sockets;
}
