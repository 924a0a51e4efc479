/*
 * Turns the start of a receive buffer into one request, or says why it can't yet or never will be
 * one. The header block is found first, then the request line and headers are checked, and the
 * body is cut out last by its announced length. Nothing is kept between calls, so an incomplete
 * request is parsed again from its first byte.
 */
#include "test-backend/http_request_parser.h"

#include <QUrl>

namespace sk::testbackend {

ParseOutcome parseHttpRequest(QByteArrayView bytes) {
    using Kind = ParseOutcome::Kind;
    const qsizetype headerEnd = bytes.indexOf(QByteArrayView("\r\n\r\n"));
    // Without this limit, a header block that never ends would make the caller's buffer grow on
    // and on.
    if (headerEnd < 0) return {bytes.size() > kMaxHeaderBytes ? Kind::headerTooLarge : Kind::incomplete, {}, 0};
    if (headerEnd > kMaxHeaderBytes) return {Kind::headerTooLarge, {}, 0};

    // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes off.
    const QList<QByteArray> lines = bytes.first(headerEnd).toByteArray().split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) return {Kind::badRequest, {}, 0};

    HttpRequest request;
    request.method = requestLine[0];
    const QUrl target = QUrl::fromEncoded(requestLine[1]);
    if (!target.isValid() || !requestLine[1].startsWith('/')) return {Kind::badRequest, {}, 0};
    // "/a%20b?x=1" becomes the path "/a b" and the query x=1.
    request.path = target.path(QUrl::FullyDecoded);
    request.query = QUrlQuery(target);

    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty()) continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) return {Kind::badRequest, {}, 0};
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding") return {Kind::badRequest, {}, 0};
        if (name == "content-length") {
            bool ok = false;
            contentLength = value.toLongLong(&ok);
            if (!ok || contentLength < 0) return {Kind::badRequest, {}, 0};
            // Refused from the header alone, before the body has arrived.
            if (contentLength > kMaxBodyBytes) return {Kind::bodyTooLarge, {}, 0};
        }
        request.headers.append({name, value});
    }

    // The 4 skips the blank line's bytes. With headerEnd 40 and a length of 10, the body starts at
    // 44 and the frame takes 54 bytes; what follows belongs to the next request.
    const qsizetype bodyStart = headerEnd + 4;
    if (bytes.size() - bodyStart < contentLength) return {Kind::incomplete, {}, 0};
    request.body = bytes.sliced(bodyStart, contentLength).toByteArray();
    return {Kind::request, std::move(request), bodyStart + contentLength};
}

}  // namespace sk::testbackend
