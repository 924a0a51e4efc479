// Lines between the programs of this user, over Qt's local sockets.

#include "application/connections/local_lines.h"

#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

namespace sk {
namespace {

// Takes one line from each connection and then ends it; whatever the sender wrote after that line
// is dropped.
class QtLocalLineListener final : public LocalLineListener {
public:
    QtLocalLineListener(qsizetype maxLine, LocalLines::LineHandler onLine)
        : maxLine_(maxLine), onLine_(std::move(onLine)) {
        // Limits access to the user who runs the program. Qt applies the option when listening
        // starts, so it has to be set before listen().
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { accept(); });
    }

    bool listen(const QString& serverName) {
        if (server_.listen(serverName)) return true;
        // On Unix a crashed program can leave its socket file behind, which makes the first
        // attempt fail. Removing the name clears the way for the second.
        QLocalServer::removeServer(serverName);
        return server_.listen(serverName);
    }

private:
    void accept() {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            // Frees the socket once its connection ends, not only with the server. Deletion is
            // deferred because the disconnection can come from within the readyRead handler below,
            // which still runs on this socket.
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, &server_, [this, socket] {
                if (!socket->canReadLine()) {
                    // Bounds what an unfinished line may pile up: with a limit of 4096, 4096 bytes
                    // without a newline wait for more and 4097 end the connection.
                    if (socket->bytesAvailable() > maxLine_) socket->abort();
                    return;
                }
                // At most maxLine_ bytes come out, and the closing newline stays in the line.
                const QByteArray line = socket->readLine(maxLine_);
                // Disconnecting first lets the sender's wait for the end finish without waiting
                // for onLine_.
                socket->disconnectFromServer();
                onLine_(line);
            });
        }
    }

    const qsizetype maxLine_;
    const LocalLines::LineHandler onLine_;
    // Declared last, so it is destroyed first, along with its sockets, while the handler and limit
    // they use still exist.
    QLocalServer server_;
};

class QtLocalLines final : public LocalLines {
public:
    // Blocks the caller. Each of the three waits may take waitMs, so 500 can mean up to 1500
    // milliseconds.
    bool send(const QString& serverName, const QByteArray& line, int waitMs) const override {
        QLocalSocket socket;
        socket.connectToServer(serverName);
        if (!socket.waitForConnected(waitMs)) return false;
        // The listener waits for this newline. A newline inside the line would end it early, and
        // the rest would be lost.
        socket.write(line + '\n');
        // True means the bytes were written to the socket, not that the other program has handled
        // them.
        const bool sent = socket.waitForBytesWritten(waitMs);
        socket.disconnectFromServer();
        // Qt does not allow waiting for a disconnection that has already happened.
        if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(waitMs);
        return sent;
    }

    std::unique_ptr<LocalLineListener> listen(const QString& serverName, qsizetype maxLine,
                                              LineHandler onLine) const override {
        auto listener = std::make_unique<QtLocalLineListener>(maxLine, std::move(onLine));
        if (!listener->listen(serverName)) return nullptr;
        return listener;
    }
};

}  // namespace
}  // namespace sk

extern "C" __attribute__((visibility("default"))) const sk::LocalLines* sk_local_lines() {
    static const sk::QtLocalLines lines;
    return &lines;
}
