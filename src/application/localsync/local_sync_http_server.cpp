/*
 * Runs the receiving and sending sides of a small HTTP exchange on the local network. Listeners
 * pass a new socket to accept, which tests the peer and creates a Connection parented to
 * connections_. The Connection collects head and body in onReadyRead, calls the shared handler_
 * once, and writes the reply, refilled from onBytesWritten. Each path out of a Connection ends in
 * drop, which takes it out of connections_ and deletes it later. Everything relies on the event
 * loop and one thread, so there are no locks, and a handler that takes long holds up all
 * connections.
 */
#include "application/localsync/local_sync_http_server.h"

#include "application/connections/lan_sockets.h"
#include "application/localsync/local_sync_network_seams.h"
#include "core/time/timer_source.h"

#include <QFile>

namespace sk {

namespace {

// A status outside this list goes out with a placeholder phrase, since HTTP clients act on the
// number and not on the words.
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 410: return "Gone";
    default: return "Status";
    }
}

// The request line and headers, or none when they are malformed or ask for what this server does
// not read (a body in chunks).
struct ParsedHead {
    QByteArray method;
    QByteArray path;
    qint64 contentLength = 0;
};

// Takes the head without its closing blank line. Trimming each line removes the carriage return
// that splitting at the line feed leaves behind.
std::optional<ParsedHead> parseHead(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty()) return std::nullopt;
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // Exactly three parts are required, so a doubled space, which yields an empty fourth part, is
    // refused too.
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) return std::nullopt;
    ParsedHead parsed{requestLine[0], requestLine[1], 0};
    // The handler sees the path alone: "/file?x=1" becomes "/file".
    const qsizetype query = parsed.path.indexOf('?');
    if (query >= 0) parsed.path.truncate(query);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty()) continue;
        const qsizetype colon = line.indexOf(':');
        // Refuses a line with no colon (-1) as well as one with an empty name (0).
        if (colon <= 0) return std::nullopt;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // A chunked body has no length known in advance, and onReadyRead decides that a body is
        // complete by its length alone.
        if (name == "transfer-encoding") return std::nullopt;
        if (name == "content-length") {
            bool ok = false;
            parsed.contentLength = value.toLongLong(&ok);
            if (!ok || parsed.contentLength < 0) return std::nullopt;
        }
    }
    return parsed;
}

}  // namespace

// One connection: reads one request within the caps and the time, writes one reply, closes.
class LocalSyncHttpServer::Connection final : public QObject {
public:
    // The parent is what makes this connection count as open and lets close find it. The time
    // limit starts here, before the first byte, so a silent peer is dropped too.
    Connection(LocalSyncHttpServer& owner, std::unique_ptr<AcceptedConnection> connection)
        : QObject(owner.connections_.get()), owner_(owner), connection_(std::move(connection)),
          socket_(&connection_->device()) {
        connect(socket_, &QIODevice::readyRead, this, [this] { onReadyRead(); });
        connect(socket_, &QIODevice::bytesWritten, this, [this] { onBytesWritten(); });
        connection_->whenDisconnected(this, [this] { drop(); });
        receiveDeadline_ = owner_.timers_.callAfter(kLocalSyncRequestTimeout, [this] { drop(); });
    }

    // Closes at once, whatever is still to send; the object goes in a later turn of the loop.
    void drop() {
        // Several events can lead here for the same connection: the deadline, the peer leaving, a
        // failed file read, or the server closing. The flag is set before abort so that a nested
        // call returns at once.
        if (dropped_) return;
        dropped_ = true;
        receiveDeadline_.reset();
        socket_->disconnect(this);
        connection_->abort();
        setParent(nullptr);  // no longer counted among the open ones
        // Deletion has to wait because drop can run inside this object's own methods:
        // onBytesWritten still reads dropped_ after sendMore or afterSent_ has dropped it.
        deleteLater();
    }

private:
    // A request that was read goes receiving, sending, sent; a refused one goes receiving,
    // sending, discarding.
    enum class Stage { receiving, discarding, sending, sent };

    void onReadyRead() {
        if (stage_ != Stage::receiving) {
            socket_->readAll();  // the rest of a request that was refused unread
            return;
        }
        if (!head_) {
            // Room for the largest head plus its four-byte terminator, 8196 bytes in all, so one
            // peer cannot make the buffer grow further while the head is incomplete. The start of
            // the body may come in with it.
            const qsizetype room = kLocalSyncMaxRequestHeadBytes + 4 - buffer_.size();
            buffer_ += socket_->read(room);
            const qsizetype end = buffer_.indexOf("\r\n\r\n");
            if (end < 0) {
                if (buffer_.size() > kLocalSyncMaxRequestHeadBytes) refuseUnread();
                return;
            }
            if (end > kLocalSyncMaxRequestHeadBytes) return refuseUnread();
            head_ = parseHead(buffer_.left(end));
            if (!head_ || head_->contentLength > kLocalSyncMaxRequestBodyBytes) return refuseUnread();
            // From here on buffer_ holds body bytes only.
            buffer_.remove(0, end + 4);
        }
        buffer_ += socket_->read(head_->contentLength - buffer_.size());
        // Without a content-length header the expected length is 0, so the handler runs as soon as
        // the head is complete.
        if (buffer_.size() < head_->contentLength) return;
        buffer_.truncate(head_->contentLength);
        // The limit covers receiving only; sending a large file may take longer than 10 s.
        receiveDeadline_.reset();
        respond(owner_.handler_(LocalSyncHttpRequest{head_->method, head_->path, buffer_, false}));
    }

    void refuseUnread() {
        buffer_.clear();
        // The deadline stays: the refused rest is read and thrown away until the peer closes or
        // the time is up, so that the reply is not cut off by a reset for unread data.
        respond(owner_.handler_(LocalSyncHttpRequest{{}, {}, {}, true}), Stage::discarding);
    }

    void respond(LocalSyncHttpReply reply, Stage afterSending = Stage::sent) {
        afterSending_ = afterSending;
        afterSent_ = std::move(reply.afterSent);
        qint64 length = reply.body.size();
        if (!reply.filePath.isEmpty()) {
            file_ = std::make_unique<QFile>(reply.filePath);
            // Nothing has been written yet at this point, so a file that cannot be opened ends the
            // connection without a status line, and afterSent does not run.
            if (!file_->open(QIODevice::ReadOnly)) return drop();
            length = file_->size();
            remaining_ = length;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
        for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
        head += "content-length: " + QByteArray::number(length) + "\r\nconnection: close\r\n\r\n";
        // Must come before the first write, because onBytesWritten ignores the signal in other
        // stages.
        stage_ = Stage::sending;
        socket_->write(head);
        if (!reply.body.isEmpty()) socket_->write(reply.body);
        sendMore();
    }

    void sendMore() {
        // Keeps memory use small for large files. For a 2.5 MiB file the first pass queues 1 MiB
        // and stops; the later blocks of 1 MiB and 0.5 MiB follow as the queue falls below 1 MiB.
        while (file_ && remaining_ > 0 && socket_->bytesToWrite() < kLocalSyncFileBlockBytes) {
            const QByteArray block = file_->read(std::min(remaining_, kLocalSyncFileBlockBytes));
            // The content length has already been announced, so closing early is how the peer
            // learns that the body is incomplete.
            if (block.isEmpty()) return drop();  // the file shrank or cannot be read: cut off
            remaining_ -= block.size();
            socket_->write(block);
        }
    }

    void onBytesWritten() {
        if (stage_ != Stage::sending) return;
        sendMore();
        // The reply is finished only when the file is fully queued and the socket's queue is
        // empty; sendMore may also have dropped the connection just now.
        if (dropped_ || remaining_ > 0 || socket_->bytesToWrite() > 0) return;
        stage_ = afterSending_;
        // The file is closed before the callback, which may want to remove or replace it.
        file_.reset();
        // The member is emptied before the call, so the callback cannot run twice. It may close
        // the server, hence the check that follows.
        if (afterSent_) std::exchange(afterSent_, nullptr)();
        if (dropped_) return;
        if (stage_ == Stage::sent) {
            receiveDeadline_.reset();
            connection_->disconnectFromPeer();
        }
    }

    LocalSyncHttpServer& owner_;
    // Declared before socket_, which is initialised from it.
    std::unique_ptr<AcceptedConnection> connection_;
    QIODevice* socket_;  // the connection's bytes
    std::unique_ptr<PlannedCall> receiveDeadline_;
    QByteArray buffer_;
    std::optional<ParsedHead> head_;
    Stage stage_ = Stage::receiving;
    Stage afterSending_ = Stage::sent;
    std::function<void()> afterSent_;
    std::unique_ptr<QFile> file_;
    // Bytes of file_ not yet queued; stays 0 for a reply without a file.
    qint64 remaining_ = 0;
    bool dropped_ = false;
};

LocalSyncHttpServer::LocalSyncHttpServer(TimerSource& timers, PeerAdmission admitsPeer, Handler handler)
    : timers_(timers), admitsPeer_(std::move(admitsPeer)), handler_(std::move(handler)),
      connections_(std::make_unique<QObject>()) {}

// Connections refer back to this server, so they are dropped while its members still exist.
LocalSyncHttpServer::~LocalSyncHttpServer() { close(); }

Result<std::uint16_t, QString> LocalSyncHttpServer::listen(const QList<NetworkAddress>& addresses,
                                                           std::uint16_t preferredPort) {
    // A repeated call starts afresh: earlier listeners go and open connections are cut.
    close();
    const LanSockets* sockets = localSyncLanSockets();
    if (!sockets) return Failure(localSyncMissingSocketsText());
    const ConnectionHandler onConnection = [this](std::unique_ptr<AcceptedConnection> connection) {
        accept(std::move(connection));
    };
    std::uint16_t port = 0;
    QString lastError = QStringLiteral("No address to listen on.");
    for (const NetworkAddress& address : addresses) {
        SocketFailure failure;
        // The preferred port is tried until one address is bound; after that the port is fixed,
        // since the caller gets a single number. If 45877 is taken and the system picks 50123, the
        // next address is asked for 50123.
        auto listener = sockets->listen(address, listeners_.empty() ? preferredPort : port, onConnection, failure);
        if (!listener && listeners_.empty() && failure.addressInUse) {
            listener = sockets->listen(address, 0, onConnection, failure);
        }
        if (!listener) {
            lastError = failure.reason;
            continue;
        }
        port = listener->port();
        listeners_.push_back(std::move(listener));
    }
    if (listeners_.empty()) return Failure(lastError);
    return Success(port);
}

void LocalSyncHttpServer::accept(std::unique_ptr<AcceptedConnection> connection) {
    const NetworkAddress peer = connection->peerAddress();
    if (!peer.isIpv4() || !admitsPeer_(peer)) {
        connection->abort();
        return;
    }
    // Not a leak: the constructor hands the object to connections_, and drop deletes it.
    new Connection(*this, std::move(connection));
}

void LocalSyncHttpServer::stopListening() { listeners_.clear(); }

void LocalSyncHttpServer::close() {
    stopListening();
    // A copy of the list, because each drop removes its connection from the children. The cast
    // holds because only Connection objects are given this parent.
    const QObjectList open = connections_->children();
    for (QObject* connection : open) static_cast<Connection*>(connection)->drop();
}

int LocalSyncHttpServer::openConnectionCount() const { return static_cast<int>(connections_->children().size()); }

}  // namespace sk
