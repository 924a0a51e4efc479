#pragma once

#include "application/connections/network_address.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sk {

class AcceptedConnection;
class ConnectionListener;
class TimerSource;

// The limits of one request: the head (request line and headers), the body, and the time to
// receive both.
inline constexpr qsizetype kLocalSyncMaxRequestHeadBytes = 8 * 1024;
inline constexpr qsizetype kLocalSyncMaxRequestBodyBytes = 64 * 1024;
inline constexpr std::chrono::milliseconds kLocalSyncRequestTimeout{10'000};
// A file body goes out in blocks of this size, the next one once the socket has sent the last.
inline constexpr qint64 kLocalSyncFileBlockBytes = 1024 * 1024;

struct LocalSyncHttpRequest {
    QByteArray method;
    QByteArray path;
    QByteArray body;
    // The request could not be read within the limits (a head or body over its cap, a malformed
    // head, a body in chunks): nothing of it is given and the rest of it is left unread.
    bool unreadable = false;
};

// A reply: the status, its headers (the content length and "connection: close" are added) and
// either the body or, when `filePath` is given, that file's bytes. `afterSent` runs once the
// reply has been handed to the network.
struct LocalSyncHttpReply {
    int status = 200;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QString filePath;
    std::function<void()> afterSent;
};

// A small HTTP/1.1 server: one request per connection, the head and the body capped and given
// 10 s to arrive, replies with a content length and "connection: close". It listens on the
// addresses it is given only, and closes at once, without a reply, a connection from a peer the
// admission test refuses. Main thread only.
class LocalSyncHttpServer final {
public:
    using Handler = std::function<LocalSyncHttpReply(const LocalSyncHttpRequest&)>;
    using PeerAdmission = std::function<bool(const NetworkAddress&)>;

    LocalSyncHttpServer(TimerSource& timers, PeerAdmission admitsPeer, Handler handler);
    ~LocalSyncHttpServer();
    LocalSyncHttpServer(const LocalSyncHttpServer&) = delete;
    LocalSyncHttpServer& operator=(const LocalSyncHttpServer&) = delete;

    // Listens on each address at `preferredPort`, or, when that is taken on the first address, at
    // a port the system picks there; the other addresses take the same port and are skipped when
    // they cannot. The port; the reason when no address could be bound, or when the connections
    // module, whose sockets these are (localSyncLanSockets), is missing.
    Result<std::uint16_t, QString> listen(const QList<NetworkAddress>& addresses, std::uint16_t preferredPort);
    // Takes no new connection; the open ones go on.
    void stopListening();
    // Stops listening and drops every open connection, also those still sending.
    void close();
    int openConnectionCount() const;

private:
    class Connection;
    void accept(std::unique_ptr<AcceptedConnection> connection);

    TimerSource& timers_;
    PeerAdmission admitsPeer_;
    Handler handler_;
    std::vector<std::unique_ptr<ConnectionListener>> listeners_;
    std::unique_ptr<QObject> connections_;  // parent of the open connections
};

// Content type of the JSON replies.
inline const QByteArray kJsonContentType = QByteArrayLiteral("application/json; charset=utf-8");

}  // namespace sk
