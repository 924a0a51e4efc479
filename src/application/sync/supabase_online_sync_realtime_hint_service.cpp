/*
 * Keeps one realtime channel alive for each watched user and passes its hints to the caller's
 * handler. A watch listens by building a channel from the backend's present settings and session;
 * broadcasts are parsed and handed on, while status changes drive the reconnecting. A status other
 * than subscribed plans a timer, whose call drops the old channel and listens again. Cancelling
 * sets a flag that the callbacks check, so that a late one neither delivers a hint nor plans a
 * reconnect.
 */
#include "application/sync/supabase_online_sync_realtime_hint_service.h"

#include "core/logging/log.h"

#include <algorithm>

namespace sk {
namespace {

const QString kHintLog = QStringLiteral("SupabaseOnlineSyncRealtimeHintService");

void logHints(const QString& message) { log(message, kHintLog); }

}  // namespace

// One watch: its channel, the reconnect timer and the count of disconnections in a row.
class SupabaseOnlineSyncRealtimeHintService::Watch final {
public:
    Watch(HostedBackendClient& backend, TimerSource& timers, QString userId, WatchHandlers<OnlineSyncRealtimeHint> handlers)
        : backend_(backend), timers_(timers), userId_(std::move(userId)), handlers_(std::move(handlers)) {}

    void listen() {
        if (disposed_) return;
        const QString name = kChannelPrefix + userId_;
        const HostedBackendSettings settings = backend_.settings();
        // Settings and session are asked for on every listen, so a reconnect joins with the token
        // then current; without a session the token is empty.
        const std::optional<HostedSession> session = backend_.currentSession();
        channel_ = std::make_unique<HostedRealtimeChannel>(
            HostedRealtimeChannel::socketUrlFor(settings.endpoint, settings.publishableKey), name,
            session ? session->accessToken : QString(), timers_);
        logHints(QStringLiteral("watchHintsForUser: subscribing to channel ") + name);
        // The handler is set before subscribing, so that no broadcast can arrive ahead of it. Both
        // callbacks hold a bare pointer to the watch, which owns the channel.
        channel_->onBroadcast(kHintEvent, [this](const Json& message) { onBroadcast(message); });
        channel_->subscribe([this](RealtimeChannelStatus status, const QString& error) { onStatus(status, error); });
    }

    void cancel() {
        if (disposed_) return;
        // Set before the channel goes, so that a status reported while it closes cannot plan
        // another reconnect. A second cancel does nothing.
        disposed_ = true;
        reconnectTimer_.reset();
        logHints(QStringLiteral("watchHintsForUser: disposed subscription for userId=") + userId_);
        channel_.reset();
    }

private:
    void onBroadcast(const Json& message) {
        const std::optional<OnlineSyncRealtimeHint> hint = OnlineSyncRealtimeHint::fromPayload(message);
        if (!hint || disposed_) return;
        logHints(QStringLiteral("watchHintsForUser: received hint userId=%1, latestRevision=%2, sourceDeviceId=%3")
                     .arg(hint->userId)
                     .arg(hint->latestRevision)
                     .arg(hint->sourceDeviceId.value_or(QStringLiteral("null"))));
        if (handlers_.onValue) handlers_.onValue(*hint);
    }

    void onStatus(RealtimeChannelStatus status, const QString& error) {
        QString line = QStringLiteral("watchHintsForUser: channel status=") + realtimeChannelStatusName(status);
        if (!error.isEmpty()) line += QStringLiteral(", error=") + error;
        logHints(line);
        if (status == RealtimeChannelStatus::subscribed) {
            reconnectTimer_.reset();
            // A joined channel ends the row of failures: the next disconnection waits 3 s again.
            attempts_ = 0;
            return;
        }
        if (disposed_) return;
        ++attempts_;
        const std::chrono::seconds delay = reconnectDelay(attempts_);
        logHints(QStringLiteral("watchHintsForUser: channel disconnected, scheduling reconnect attempt %1 in %2s")
                     .arg(attempts_)
                     .arg(delay.count()));
        // A timer already running keeps its delay, though the disconnection was counted. Two
        // failures before it fires leave the 3 s wait, and the next one, the third, waits 9 s.
        if (reconnectTimer_) return;
        reconnectTimer_ = timers_.callAfter(delay, [this] { reconnect(); });
    }

    void reconnect() {
        // Cleared first, since onStatus plans nothing while a timer is held; a failure of the new
        // channel could otherwise never lead to another attempt.
        reconnectTimer_.reset();
        if (disposed_) return;
        logHints(QStringLiteral("watchHintsForUser: reconnecting channel for userId=%1 (attempt %2)").arg(userId_).arg(attempts_));
        // The old channel is gone before listen() makes another of the same name.
        channel_.reset();
        listen();
    }

    HostedBackendClient& backend_;
    TimerSource& timers_;
    QString userId_;
    WatchHandlers<OnlineSyncRealtimeHint> handlers_;
    std::unique_ptr<HostedRealtimeChannel> channel_;
    std::unique_ptr<PlannedCall> reconnectTimer_;
    bool disposed_ = false;
    int attempts_ = 0;
};

SupabaseOnlineSyncRealtimeHintService::SupabaseOnlineSyncRealtimeHintService(HostedBackendClient& backend,
                                                                             TimerSource& timers)
    : backend_(backend), timers_(timers) {}

std::chrono::seconds SupabaseOnlineSyncRealtimeHintService::reconnectDelay(int attempt) {
    // Attempts 1, 2 and 3 wait 3, 6 and 9 s; from the eighth on the wait stays at 24 s. Zero or
    // less counts as the first.
    return std::chrono::seconds(std::min(3 * std::max(attempt, 1), 24));
}

WatchSubscription SupabaseOnlineSyncRealtimeHintService::watchHintsForUser(const QString& userId,
                                                                          WatchHandlers<OnlineSyncRealtimeHint> handlers) {
    auto watch = std::make_shared<Watch>(backend_, timers_, userId.trimmed(), std::move(handlers));
    watch->listen();
    // The cancel call holds a share of the watch, so the watch is still there when it runs.
    return WatchSubscription(watch, [watch] { watch->cancel(); });
}

}  // namespace sk
