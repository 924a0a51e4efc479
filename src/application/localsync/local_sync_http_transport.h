#pragma once

#include "application/connections/http_client.h"

#include <memory>

namespace sk {

// Sends Local Sync's requests to another device.
class LocalSyncHttpTransport {
public:
    virtual ~LocalSyncHttpTransport() = default;
    virtual std::unique_ptr<HttpReply> send(const HttpRequest& request) = 0;
};

// An HTTP client of its own that never goes through a proxy, so that a backup stays on this
// network, follows no redirect and asks for the body as it is (no compression).
class NetworkLocalSyncHttpTransport final : public LocalSyncHttpTransport {
public:
    NetworkLocalSyncHttpTransport();

    std::unique_ptr<HttpReply> send(const HttpRequest& request) override;

private:
    HttpClient client_;
};

}  // namespace sk
