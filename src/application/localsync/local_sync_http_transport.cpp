#include "application/localsync/local_sync_http_transport.h"

namespace sk {

NetworkLocalSyncHttpTransport::NetworkLocalSyncHttpTransport() : client_(HttpRoute::direct) {}

std::unique_ptr<HttpReply> NetworkLocalSyncHttpTransport::send(const HttpRequest& request) {
    HttpRequest direct = request;
    direct.redirects = HttpRedirects::none;
    // Named, so that the client neither asks for nor inflates a compressed body: the bytes
    // counted are the bytes sent.
    direct.addHeader("accept-encoding", "identity");
    return client_.send(direct);
}

}  // namespace sk
