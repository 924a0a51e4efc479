#pragma once

#include "application/account/hosted_backend_client.h"
#include "application/sync/hosted_realtime_channel.h"
#include "application/sync/online_sync_realtime_hint.h"
#include "core/time/timer_source.h"

namespace sk {

// The hints of the hosted backend's private channel "online_sync:user:<id>" (broadcast event
// "sync_hint"), joined with the signed-in session's token. Each watch keeps its channel
// subscribed: after a closed, timed-out or channel-error status it reconnects in min(3n, 24) s for
// the n-th disconnection in a row (one timer at a time; a subscribed status resets the count), with
// no limit on attempts. Cancelling the watch cancels the timer and leaves the channel. Malformed
// messages are dropped unlogged. Logs under "SupabaseOnlineSyncRealtimeHintService". Borrows what
// it is given. Main thread only.
class SupabaseOnlineSyncRealtimeHintService final : public OnlineSyncRealtimeHintService {
public:
    static inline const QString kChannelPrefix = QStringLiteral("online_sync:user:");
    static inline const QString kHintEvent = QStringLiteral("sync_hint");

    SupabaseOnlineSyncRealtimeHintService(HostedBackendClient& backend, TimerSource& timers);

    WatchSubscription watchHintsForUser(const QString& userId, WatchHandlers<OnlineSyncRealtimeHint> handlers) override;

    // The reconnect delay after the n-th disconnection in a row.
    static std::chrono::seconds reconnectDelay(int attempt);

private:
    class Watch;

    HostedBackendClient& backend_;
    TimerSource& timers_;
};

}  // namespace sk
