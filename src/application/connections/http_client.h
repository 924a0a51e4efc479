#pragma once

#include "application/connections/http_access.h"

#include <memory>

namespace sk {

// The program's HTTP client: a sender of the connections module, opened at the first request, so
// that making a client loads nothing. Without the module every request finishes at once with an
// error that says so, as without a network. Destroying the client closes its connections and
// finishes the replies still running with an error.
class HttpClient final : public HttpSender {
public:
    explicit HttpClient(HttpRoute route = HttpRoute::system);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::unique_ptr<HttpReply> send(const HttpRequest& request) override;

private:
    HttpRoute route_;
    bool opened_ = false;
    std::unique_ptr<HttpSender> sender_;
};

}  // namespace sk
