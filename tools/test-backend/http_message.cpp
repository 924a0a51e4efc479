/*
 * Builds the answers the routes give and reads single headers out of requests and answers. The
 * factories fill the status, headers and body in the order the struct declares them, so reordering
 * those fields would break them. None of them sets a content length, because the server adds it
 * when it writes the answer.
 */
#include "test-backend/http_message.h"

#include <nlohmann/json.hpp>

namespace sk::testbackend {

// Compares names exactly, which works because the parser has already lower-cased them; the
// argument must be lower-case too.
QByteArray HttpRequest::header(const QByteArray& lowerName) const {
    for (const auto& [name, value] : headers)
        if (name == lowerName) return value;
    return {};
}

// The scheme is matched in any case, and something must follow it: "Bearer abc" gives "abc", while
// "Bearer" alone gives nothing.
QByteArray HttpRequest::bearerToken() const {
    const QByteArray value = header("authorization");
    static const QByteArray prefix = "bearer ";
    if (value.size() <= prefix.size() || value.left(prefix.size()).toLower() != prefix) return {};
    return value.mid(prefix.size()).trimmed();
}

HttpResponse HttpResponse::json(int status, const QByteArray& jsonText) {
    return {status, {{"content-type", "application/json; charset=utf-8"}}, jsonText};
}

HttpResponse HttpResponse::text(int status, const QByteArray& text, const QByteArray& contentType) {
    return {status, {{"content-type", contentType}}, text};
}

HttpResponse HttpResponse::empty(int status) { return {status, {}, {}}; }

// The numeric status goes into the body as well as the status line. Both texts must be valid
// UTF-8, or dump() throws.
HttpResponse HttpResponse::error(int status, const QByteArray& code, const QString& message) {
    const nlohmann::ordered_json body = {
        {"code", status}, {"error_code", code.toStdString()}, {"msg", message.toStdString()}};
    return json(status, QByteArray::fromStdString(body.dump()));
}

HttpResponse HttpResponse::redirect(const QByteArray& location) { return {302, {{"location", location}}, {}}; }

// Answers keep their header names as they were built, so the stored name is lower-cased for the
// comparison.
QByteArray HttpResponse::header(const QByteArray& lowerName) const {
    for (const auto& [name, value] : headers)
        if (name.toLower() == lowerName) return value;
    return {};
}

QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 413: return "Payload Too Large";
        case 422: return "Unprocessable Entity";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Unknown";
    }
}

}  // namespace sk::testbackend
