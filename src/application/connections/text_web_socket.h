#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace sk {

// One WebSocket client connection that carries text messages. Destroying it drops the connection
// without a further report. Main thread only.
class TextWebSocket {
public:
    // What the connection reports, each on the main thread's event loop.
    struct Handlers {
        std::function<void()> connected;
        std::function<void(const QString& message)> received;
        // The socket's error, as Qt words it.
        std::function<void(const QString& error)> failed;
        std::function<void()> disconnected;
    };

    virtual ~TextWebSocket() = default;

    // Starts connecting to the address. A failure may reach the handlers during the call.
    virtual void open(const QUrl& address) = 0;
    virtual bool isConnected() const = 0;
    virtual void send(const QString& message) = 0;
    // Nothing more reaches the handlers.
    virtual void silence() = 0;
    // Ends the connection with the closing handshake.
    virtual void close() = 0;
    // Ends the connection at once.
    virtual void abort() = 0;
};

// Opens WebSocket client connections (Qt WebSockets). Made by the connections module
// (connections_module.h), entry "sk_text_web_sockets". Main thread only.
class TextWebSockets {
public:
    virtual ~TextWebSockets() = default;
    // A connection not yet opened, whose reports reach the handlers.
    virtual std::unique_ptr<TextWebSocket> make(TextWebSocket::Handlers handlers) const = 0;
};

}  // namespace sk
