#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace sk::testbackend {

struct HttpResponse;

// One parsed request as a route sees it. Header names are kept lower-cased.
struct HttpRequest {
    QByteArray method;  // "GET", "POST", ...
    QString path;       // decoded, without the query
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Set by the server: answers a request its route held, on the connection it came on (nothing
    // when the connection is gone).
    std::function<void(const HttpResponse&)> answerLater;

    // The first header of that (lower-case) name; empty when absent.
    QByteArray header(const QByteArray& lowerName) const;
    // The token of an "Authorization: Bearer <token>" header; empty when there is none.
    QByteArray bearerToken() const;
};

// A body the server writes in blocks as the socket drains, never whole in memory: `length`
// bytes are announced, `bytesAt(offset, count)` gives each block, and after `stopAfter` bytes
// (none: all of them) the server sends nothing more and holds the connection until its time cap.
struct StreamedBody {
    std::int64_t length = 0;
    std::function<QByteArray(std::int64_t offset, std::int64_t count)> bytesAt;
    std::optional<std::int64_t> stopAfter;
};

// One answer, built in one place and written by the server with its length.
struct HttpResponse {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // When set, the body sent instead of `body`.
    std::shared_ptr<const StreamedBody> stream;

    static HttpResponse json(int status, const QByteArray& jsonText);
    static HttpResponse text(int status, const QByteArray& text, const QByteArray& contentType = "text/plain");
    static HttpResponse empty(int status);
    // The backend's error object {"code": status, "error_code": code, "msg": message}.
    static HttpResponse error(int status, const QByteArray& code, const QString& message);
    static HttpResponse redirect(const QByteArray& location);

    QByteArray header(const QByteArray& lowerName) const;
};

// The reason phrase of a status code ("OK", "Not Found"); "Unknown" for one without a name here.
QByteArray reasonPhrase(int status);

}  // namespace sk::testbackend
