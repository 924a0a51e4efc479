#pragma once

#include "test-backend/http_message.h"

#include <QByteArrayView>

namespace sk::testbackend {

// The limits of one request: its header block and its body.
inline constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
inline constexpr qsizetype kMaxBodyBytes = 64 * 1024 * 1024;

// What the bytes received so far make. `incomplete`: wait for more. `frameSize` is the number of
// bytes the request took (header and body), so that the next one starts after them.
struct ParseOutcome {
    enum class Kind { incomplete, headerTooLarge, bodyTooLarge, badRequest, request };
    Kind kind = Kind::incomplete;
    HttpRequest request;
    qsizetype frameSize = 0;
};

// Reads one HTTP/1.1 request from the start of `bytes`. Bodies are framed by Content-Length only
// (a chunked body is a bad request). Stateless: call again with the grown buffer.
ParseOutcome parseHttpRequest(QByteArrayView bytes);

}  // namespace sk::testbackend
