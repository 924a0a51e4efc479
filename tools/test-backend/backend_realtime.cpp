/*
 * Runs a WebSocket service that answers a few Phoenix events and pushes server broadcasts to
 * joined clients. A socket given to takeConnection passes the WebSocket handshake, then the check
 * of path and key, and from then on its text messages go to onMessage. The map joined_ links the
 * parts: joins and leaves edit a client's topics, while broadcast and joinedCount read them. It
 * only borrows its pointers; clients_ owns the sockets, refused ones included, until the service
 * is destroyed.
 */
#include "test-backend/backend_realtime.h"

#include <QUrlQuery>
#include <QtNetwork/QTcpSocket>
#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketServer>

namespace sk::testbackend {
namespace {

const QString kTopicPrefix = QStringLiteral("realtime:");
const QString kSyncChannelPrefix = QStringLiteral("online_sync:user:");

QString textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

void sendJson(QWebSocket* client, const Json& message) { client->sendTextMessage(QString::fromStdString(message.dump())); }

}  // namespace

BackendRealtime::BackendRealtime(BackendAuth& auth, QString publishableKey, QObject* parent)
    : QObject(parent),
      auth_(auth),
      publishableKey_(std::move(publishableKey)),
      server_(std::make_unique<QWebSocketServer>(QStringLiteral("test-backend-realtime"), QWebSocketServer::NonSecureMode)) {
    connect(server_.get(), &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket* client = server_->nextPendingConnection()) {
            // Kept until the service goes, before the connections beneath them.
            clients_.emplace_back(client);
            const QUrlQuery query(client->requestUrl());
            // A refused socket gets no entry in joined_ and no message handler, so nothing it
            // sends is answered.
            if (client->requestUrl().path() != kSocketPath || query.queryItemValue(QStringLiteral("apikey")) != publishableKey_) {
                client->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Invalid API key"));
                continue;
            }
            // The empty entry lets disconnectAll reach clients that have not joined anything.
            joined_.insert(client, {});
            connect(client, &QWebSocket::textMessageReceived, this,
                    [this, client](const QString& text) { onMessage(client, text); });
            connect(client, &QWebSocket::disconnected, this, [this, client] { joined_.remove(client); });
        }
    });
}

BackendRealtime::~BackendRealtime() {
    // Handlers are cut first, so a socket that signals its disconnection while being destroyed
    // cannot call back into this object. Left to member destruction, joined_ would go before
    // clients_, and that handler would touch a dead map.
    for (const std::unique_ptr<QWebSocket>& client : clients_) client->disconnect(this);
    clients_.clear();
}

void BackendRealtime::takeConnection(QTcpSocket* socket) {
    // Messages leave at once, as a hosted realtime server sends them: with Nagle's algorithm a
    // hint sent just after the join's answer waits until the program acknowledges that answer,
    // which it may hold back for 40 ms.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    server_->handleConnection(socket);
}

// Echoes the request's topic and "ref", by which a client pairs the answer with its request; a
// missing "ref" goes back as null.
void BackendRealtime::reply(QWebSocket* client, const Json& message, const char* status, Json response) {
    sendJson(client, Json{{"topic", message.value("topic", std::string())},
                          {"event", "phx_reply"},
                          {"payload", {{"status", status}, {"response", std::move(response)}}},
                          {"ref", message.value("ref", Json())}});
}

void BackendRealtime::onMessage(QWebSocket* client, const QString& text) {
    const Json parsed = Json::parse(text.toStdString(), nullptr, false);
    // Text that is not a JSON object is dropped without a reply; the parse is told not to throw.
    if (parsed.is_discarded() || !parsed.is_object()) return;
    const Json* message = &parsed;
    const QString topic = textOf(*message, "topic");
    const QString event = textOf(*message, "event");
    const auto payloadIt = message->find("payload");
    // Anything but an object becomes an empty one, since value() below throws on other types.
    const Json payload = payloadIt != message->end() && payloadIt->is_object() ? *payloadIt : Json::object();
    if (topic == u"phoenix" && event == u"heartbeat") return reply(client, *message, "ok", Json::object());
    if (event == u"phx_join") {
        // With answerJoins_ false the join vanishes: it is neither recorded nor counted as
        // refused. Heartbeats are still answered.
        if (!answerJoins_) return;
        const Json config = payload.value("config", Json::object());
        const bool isPrivate = config.is_object() && config.value("private", false) == true;
        const std::optional<QString> user = auth_.userOfAccessToken(textOf(payload, "access_token").toUtf8());
        const QString channel = topic.startsWith(kTopicPrefix) ? topic.mid(kTopicPrefix.size()) : QString();
        // For user "u1" the only topic that passes is "realtime:online_sync:user:u1". A topic
        // without the first prefix leaves the channel empty and fails, as does a private channel
        // of any other name.
        const bool allowed = isPrivate && user && channel.startsWith(kSyncChannelPrefix) &&
                             channel.mid(kSyncChannelPrefix.size()) == *user;
        if (!allowed) {
            ++refusedJoins_;
            return reply(client, *message, "error", Json{{"reason", "Unauthorized: you do not have permissions to read from this channel topic"}});
        }
        // Stored with its prefix, so broadcast and joinedCount must add kTopicPrefix before they
        // look it up. Being a set, it counts a repeated join once.
        joined_[client].insert(topic);
        return reply(client, *message, "ok", Json{{"postgres_changes", Json::array()}});
    }
    if (event == u"phx_leave") {
        // Leaving a topic that was never joined is answered "ok" too.
        joined_[client].remove(topic);
        return reply(client, *message, "ok", Json::object());
    }
    if (event == u"broadcast") return reply(client, *message, "error", Json{{"reason", "Clients may not broadcast here"}});
}

void BackendRealtime::broadcast(const QString& channelName, const QString& event, const Json& payload) {
    const QString topic = kTopicPrefix + channelName;
    // The caller's payload sits one level down, beside its event name, because the outer "event"
    // is always "broadcast". The null "ref" marks a message that answers no request.
    const Json message{{"topic", topic.toStdString()},
                       {"event", "broadcast"},
                       {"payload", {{"type", "broadcast"}, {"event", event.toStdString()}, {"payload", payload}}},
                       {"ref", nullptr}};
    for (auto it = joined_.cbegin(); it != joined_.cend(); ++it)
        if (it.value().contains(topic)) sendJson(it.key(), message);
}

int BackendRealtime::joinedCount(const QString& channelName) const {
    int count = 0;
    for (const QSet<QString>& topics : joined_) count += topics.contains(kTopicPrefix + channelName) ? 1 : 0;
    return count;
}

void BackendRealtime::disconnectAll() {
    // Iterates over a copy of the keys, because abort() can signal the disconnection at once and
    // its handler removes the entry from joined_.
    for (QWebSocket* client : joined_.keys()) client->abort();
}

}  // namespace sk::testbackend
