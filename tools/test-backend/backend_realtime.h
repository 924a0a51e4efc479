#pragma once

#include "test-backend/backend_auth.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace sk::testbackend {

// The backend's realtime service at "/realtime/v1/websocket" (the HTTP server hands the upgrade
// over): Phoenix-style JSON messages of "topic", "event", "payload", "ref" and "join_ref".
// Heartbeats on "phoenix" are answered. Only private channels may be joined, with
// "config.private" true and an "access_token" of a signed-in user, and a channel
// "online_sync:user:<id>" only by that user; other joins are refused with an error reply. Clients
// cannot broadcast: only the server sends (broadcast()). The socket address must carry the
// publishable key as "apikey". Main thread only.
class BackendRealtime final : public QObject {
    Q_OBJECT
public:
    static inline const QString kSocketPath = QStringLiteral("/realtime/v1/websocket");

    BackendRealtime(BackendAuth& auth, QString publishableKey, QObject* parent = nullptr);
    ~BackendRealtime() override;

    // Takes a connection whose first request asks for the WebSocket upgrade.
    void takeConnection(QTcpSocket* socket);

    // Sends a broadcast of `event` with `payload` to every client joined to the channel.
    void broadcast(const QString& channelName, const QString& event, const Json& payload);
    // The clients joined to the channel now; the joins refused so far.
    int joinedCount(const QString& channelName) const;
    int refusedJoins() const { return refusedJoins_; }
    // Closes every client's socket, as a restarting service does.
    void disconnectAll();
    // While set, joins get no answer (the client's join times out).
    void setAnswerJoins(bool answer) { answerJoins_ = answer; }

private:
    void onMessage(QWebSocket* client, const QString& text);
    static void reply(QWebSocket* client, const Json& message, const char* status, Json response);

    BackendAuth& auth_;
    QString publishableKey_;
    std::unique_ptr<QWebSocketServer> server_;
    std::vector<std::unique_ptr<QWebSocket>> clients_;
    QHash<QWebSocket*, QSet<QString>> joined_;  // client to the topics it joined
    int refusedJoins_ = 0;
    bool answerJoins_ = true;
};

}  // namespace sk::testbackend
