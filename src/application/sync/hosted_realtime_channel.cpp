/*
 * Joins one private broadcast channel over a WebSocket, using Phoenix channel messages, and passes
 * matching broadcasts to a handler. subscribe opens the socket, the connected callback sends the
 * join, and an "ok" reply marks the channel joined and starts the heartbeat. Failures, timeouts
 * and closing all go through report, which ends the channel for good, so at most one final status
 * is delivered. Join, heartbeat and leave messages draw their refs from one counter, which is how
 * replies are matched.
 */
#include "application/sync/hosted_realtime_channel.h"

#include "application/account/hosted_http.h"
#include "application/connections/connections_module.h"
#include "application/connections/text_web_socket.h"

#include <QUrlQuery>

namespace sk {

QString realtimeChannelStatusName(RealtimeChannelStatus status) {
    switch (status) {
        case RealtimeChannelStatus::subscribed: return QStringLiteral("subscribed");
        case RealtimeChannelStatus::timedOut: return QStringLiteral("timed_out");
        case RealtimeChannelStatus::closed: return QStringLiteral("closed");
        case RealtimeChannelStatus::channelError: return QStringLiteral("channel_error");
    }
    return {};
}

QUrl HostedRealtimeChannel::socketUrlFor(const QString& endpoint, const QString& publishableKey) {
    QUrl url(endpoint.trimmed());
    // The empty URL stands for an address that cannot be used; subscribe answers it with a closed
    // status.
    if (!url.isValid() || !isAllowedHostedAddress(url)) return {};
    url.setScheme(url.scheme() == u"https" ? QStringLiteral("wss") : QStringLiteral("ws"));
    // Trailing slashes are dropped before the suffix is added, so a path "/base/" becomes
    // "/base/realtime/v1/websocket" without a double slash.
    QString path = url.path();
    while (path.endsWith(u'/')) path.chop(1);
    url.setPath(path + QStringLiteral("/realtime/v1/websocket"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("apikey"), publishableKey);
    query.addQueryItem(QStringLiteral("vsn"), QStringLiteral("1.0.0"));
    url.setQuery(query);
    return url;
}

HostedRealtimeChannel::HostedRealtimeChannel(QUrl socketUrl, QString channelName, QString accessToken,
                                             TimerSource& timers, QObject* parent)
    : QObject(parent),
      socketUrl_(std::move(socketUrl)),
      channelName_(std::move(channelName)),
      topic_(QStringLiteral("realtime:") + channelName_),
      accessToken_(std::move(accessToken)),
      timers_(timers) {}

HostedRealtimeChannel::~HostedRealtimeChannel() {
    // Set first so that onText and report do nothing from here on; destroying the channel calls no
    // status handler.
    ended_ = true;
    joinDeadline_.reset();
    heartbeat_.reset();
    if (!socket_) return;
    // The socket's handlers capture `this`, so they must not run once the channel is gone.
    socket_->silence();
    if (joined_ && socket_->isConnected())
        send(topic_, QStringLiteral("phx_leave"), Json::object(), QString::number(nextRef_++));
    socket_->close();
}

void HostedRealtimeChannel::onBroadcast(const QString& event, BroadcastHandler handler) {
    broadcastEvent_ = event;
    onBroadcast_ = std::move(handler);
}

void HostedRealtimeChannel::subscribe(StatusHandler handler) {
    onStatus_ = std::move(handler);
    // The status is queued, so the handler runs from the event loop after subscribe has returned,
    // and not at all if the channel is destroyed before then.
    if (socketUrl_.isEmpty() || accessToken_.isEmpty()) {
        // Nothing to join with: the channel is as good as closed.
        QMetaObject::invokeMethod(this, [this] { report(RealtimeChannelStatus::closed); }, Qt::QueuedConnection);
        return;
    }
    const auto* sockets = connectionsModule().object<TextWebSockets>("sk_text_web_sockets");
    if (!sockets) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                report(RealtimeChannelStatus::channelError,
                       QStringLiteral("WebSockets are unavailable: the connections module is missing"));
            },
            Qt::QueuedConnection);
        return;
    }
    TextWebSocket::Handlers handlers;
    handlers.connected = [this] {
        // Kept for the whole connection: it picks out the reply to the join, and send adds it to
        // later messages on this topic.
        joinRef_ = QString::number(nextRef_++);
        send(topic_, QStringLiteral("phx_join"),
             Json{{"config",
                   {{"broadcast", {{"ack", false}, {"self", false}}},
                    {"presence", {{"key", ""}}},
                    {"postgres_changes", Json::array()},
                    {"private", true}}},
                  {"access_token", accessToken_.toStdString()}},
             joinRef_);
        // The reply to the join cancels this deadline, whether it accepts or refuses.
        joinDeadline_ = timers_.callAfter(kJoinTimeLimit, [this] { report(RealtimeChannelStatus::timedOut); });
    };
    handlers.received = [this](const QString& text) { onText(text); };
    handlers.failed = [this](const QString& error) { report(RealtimeChannelStatus::channelError, error); };
    handlers.disconnected = [this] { report(RealtimeChannelStatus::closed); };
    socket_ = sockets->make(std::move(handlers));
    socket_->open(socketUrl_);
}

void HostedRealtimeChannel::send(const QString& topic, const QString& event, const Json& payload, const QString& ref) {
    Json message{{"topic", topic.toStdString()}, {"event", event.toStdString()}, {"payload", payload},
                 {"ref", ref.toStdString()}};
    // Heartbeats go to the topic "phoenix" and so carry no join_ref.
    if (!joinRef_.isEmpty() && topic == topic_) message["join_ref"] = joinRef_.toStdString();
    socket_->send(QString::fromStdString(message.dump()));
}

void HostedRealtimeChannel::onText(const QString& text) {
    if (ended_) return;
    const std::optional<Json> message = parseJson(text);
    if (!message || !message->is_object()) return;
    const auto textOf = [&message](const char* key) {
        const auto found = message->find(key);
        // A missing or non-string field reads as empty text, which then simply fails the
        // comparisons below.
        return found != message->end() && found->is_string() ? QString::fromStdString(found->get<std::string>())
                                                             : QString();
    };
    const QString event = textOf("event");
    const QString ref = textOf("ref");
    const auto payloadIt = message->find("payload");
    const Json payload = payloadIt != message->end() && payloadIt->is_object() ? *payloadIt : Json::object();
    if (event == u"phx_reply") {
        const bool ok = payload.value("status", std::string()) == "ok";
        if (textOf("topic") == u"phoenix") {
            // Only the reply to the latest heartbeat clears the mark; one with another ref leaves
            // it pending.
            if (ref == pendingHeartbeatRef_) pendingHeartbeatRef_.clear();
            return;
        }
        // Drops replies to other messages and any repeated join reply, so subscribed is reported
        // once.
        if (ref != joinRef_ || joined_) return;
        joinDeadline_.reset();
        if (!ok) {
            const auto response = payload.find("response");
            report(RealtimeChannelStatus::channelError,
                   response != payload.end() ? QString::fromStdString(response->dump()) : QString());
            return;
        }
        joined_ = true;
        armHeartbeat();
        if (onStatus_) onStatus_(RealtimeChannelStatus::subscribed, {});
        return;
    }
    if (textOf("topic") != topic_) return;
    if (event == u"broadcast") {
        // The outer event is just "broadcast"; the name given to onBroadcast is matched against
        // the one inside the payload. The handler gets that whole payload, and broadcasts before
        // the join is accepted are dropped.
        if (joined_ && onBroadcast_ && payload.value("event", std::string()) == broadcastEvent_.toStdString())
            onBroadcast_(payload);
    } else if (event == u"phx_error") {
        report(RealtimeChannelStatus::channelError, QString::fromStdString(payload.dump()));
    } else if (event == u"phx_close") {
        report(RealtimeChannelStatus::closed);
    }
}

void HostedRealtimeChannel::armHeartbeat() {
    // Each timer fires once and arms the next. The first heartbeat leaves one interval after the
    // join; if it is still unanswered when the next timer fires, the channel is reported as timed
    // out instead of sending another.
    heartbeat_ = timers_.callAfter(kHeartbeatInterval, [this] {
        if (!pendingHeartbeatRef_.isEmpty()) {
            report(RealtimeChannelStatus::timedOut);
            return;
        }
        pendingHeartbeatRef_ = QString::number(nextRef_++);
        send(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), Json::object(), pendingHeartbeatRef_);
        armHeartbeat();
    });
}

void HostedRealtimeChannel::report(RealtimeChannelStatus status, const QString& error) {
    // Later causes are ignored, so a disconnect following an error does not reach the handler as a
    // second status.
    if (ended_) return;
    ended_ = true;
    joinDeadline_.reset();
    heartbeat_.reset();
    if (socket_) {
        socket_->silence();
        socket_->abort();
    }
    // Called last, when the timers and the socket are already stopped.
    if (onStatus_) onStatus_(status, error);
}

}  // namespace sk
