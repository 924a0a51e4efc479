#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QIODevice;

namespace sk {

// Which redirects an exchange follows.
enum class HttpRedirects {
    none,         // a 3xx answer is the answer; its target is the reply's redirectTarget()
    whenAllowed,  // each one only when the reply's redirect check allows it, at most `maxRedirects`
};

// Which way a sender's requests go.
enum class HttpRoute {
    system,  // through the system's proxy settings, as any program's
    direct,  // never through a proxy, so that what goes to a device of this network stays on it
};

// One HTTP request as it is sent.
struct HttpRequest {
    QUrl url;
    QByteArray verb = QByteArrayLiteral("GET");
    // Raw headers in the order they are set; a later one of the same name replaces the earlier.
    QList<QPair<QByteArray, QByteArray>> headers;
    std::optional<QByteArray> body;  // none: the request carries no body
    HttpRedirects redirects = HttpRedirects::none;
    int maxRedirects = 0;

    // Sets a raw header after those set before.
    void addHeader(QByteArray name, QByteArray value) {
        headers.append(QPair<QByteArray, QByteArray>(std::move(name), std::move(value)));
    }
};

// The answer of one request while it comes and once it has. The body is read from body() as it
// arrives. Each callback is called from the event loop of the thread that sent the request; a
// callback may destroy the reply. Destroying the reply aborts an exchange still running. When the
// sender goes away first, the reply finishes with an error, "the HTTP client was closed".
class HttpReply {
public:
    virtual ~HttpReply() = default;

    virtual QIODevice& body() = 0;
    virtual bool isFinished() const = 0;
    // The answer's status; none before the head came, or when no answer came.
    virtual std::optional<int> status() const = 0;
    virtual QString reasonPhrase() const = 0;
    virtual QByteArray rawHeader(const QByteArray& name) const = 0;
    // The "Content-Length" of the head; none when it holds none (or no number).
    virtual std::optional<qint64> announcedLength() const = 0;
    // The address asked for, and the "Location" of a 3xx answer (as it came, maybe relative).
    virtual QUrl url() const = 0;
    virtual QUrl redirectTarget() const = 0;
    // Whether the exchange failed (the connection, an abort, or an HTTP error status), and how.
    virtual bool hasError() const = 0;
    virtual QString errorText() const = 0;

    // Ends the exchange at once; the reply then finishes with an error.
    virtual void abort() = 0;
    // The most bytes held ready to be read; 0 for no limit.
    virtual void setReadBufferSize(qint64 bytes) = 0;

    // The head (status and headers) arrived, or changed.
    virtual void onHeaders(std::function<void()> call) = 0;
    // Bytes of the body are ready to be read.
    virtual void onReadyRead(std::function<void()> call) = 0;
    // The exchange ended; called once.
    virtual void onFinished(std::function<void()> call) = 0;
    // Of a request that follows redirects `whenAllowed`: whether the next one (its target, as it
    // came) is followed; a refused one aborts the exchange.
    virtual void onRedirect(std::function<bool(const QUrl& target)> allow) = 0;
};

// Sends requests over connections of its own (kept open between them).
class HttpSender {
public:
    virtual ~HttpSender() = default;
    virtual std::unique_ptr<HttpReply> send(const HttpRequest& request) = 0;
};

// Opens senders. Made by the connections module (connections_module.h), entry "sk_http_access".
class HttpAccess {
public:
    virtual ~HttpAccess() = default;
    virtual std::unique_ptr<HttpSender> openSender(HttpRoute route) const = 0;
};

}  // namespace sk
