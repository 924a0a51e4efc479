#pragma once

#include "core/time/timer_source.h"
#include "domain/common/json.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace sk {

class TextWebSocket;

// How a realtime channel's subscription stands, as the hosted backend reports it.
enum class RealtimeChannelStatus { subscribed, timedOut, closed, channelError };
QString realtimeChannelStatusName(RealtimeChannelStatus status);

// One private channel of the hosted backend's realtime service over a WebSocket of its own: joins
// the topic "realtime:<name>" with the session's access token (the backend refuses a private join
// without one), sends a heartbeat every 25 s, and hands on the broadcasts of one event. A join
// unanswered for 10 s, or a heartbeat still unanswered when the next is due, counts as timed out;
// a refused join or a channel error as a channel error; a socket that closes as closed. After any
// of those the channel reports nothing more. Destroying it leaves the channel and closes the
// socket without a further report. The socket address must be wss, or ws to this computer. The
// socket is the connections module's (application/connections/text_web_socket.h): without the
// module a subscription ends in a channel error. Main thread only.
class HostedRealtimeChannel final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kHeartbeatInterval{25000};
    static constexpr std::chrono::milliseconds kJoinTimeLimit{10000};

    using StatusHandler = std::function<void(RealtimeChannelStatus status, const QString& error)>;
    using BroadcastHandler = std::function<void(const Json& message)>;

    // `socketUrl` is the realtime service's WebSocket address with the publishable key.
    HostedRealtimeChannel(QUrl socketUrl, QString channelName, QString accessToken, TimerSource& timers,
                          QObject* parent = nullptr);
    ~HostedRealtimeChannel() override;

    const QString& channelName() const { return channelName_; }
    // The broadcasts of `event`: each message's whole "payload" object ("type", "event", "payload").
    void onBroadcast(const QString& event, BroadcastHandler handler);
    // Opens the socket and joins; statuses reach `handler` from now on.
    void subscribe(StatusHandler handler);

    // The realtime WebSocket address of a hosted backend's endpoint ("https://x" gives
    // "wss://x/realtime/v1/websocket?apikey=<key>&vsn=1.0.0"); an empty URL for an endpoint that is
    // not https, or http to this computer.
    static QUrl socketUrlFor(const QString& endpoint, const QString& publishableKey);

private:
    void send(const QString& topic, const QString& event, const Json& payload, const QString& ref);
    void onText(const QString& text);
    void report(RealtimeChannelStatus status, const QString& error = {});
    void armHeartbeat();

    QUrl socketUrl_;
    QString channelName_;
    QString topic_;
    QString accessToken_;
    TimerSource& timers_;
    std::unique_ptr<TextWebSocket> socket_;
    QString broadcastEvent_;
    BroadcastHandler onBroadcast_;
    StatusHandler onStatus_;
    std::unique_ptr<PlannedCall> joinDeadline_;
    std::unique_ptr<PlannedCall> heartbeat_;
    QString joinRef_;
    QString pendingHeartbeatRef_;
    int nextRef_ = 1;
    bool joined_ = false;
    bool ended_ = false;
};

}  // namespace sk
