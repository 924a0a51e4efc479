#pragma once

#include "application/errors/any_error.h"
#include "application/localsync/local_sync_sessions.h"
#include "data/common/watch_stream.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

class Clock;
class LanHostPolicy;
class LocalSyncHttpServer;
class PlannedCall;
class TimerSource;
struct LocalSyncHttpReply;
struct LocalSyncHttpRequest;

// A receive offer names this many sender endpoints at most.
inline constexpr int kLocalSyncMaxOfferEndpoints = 8;

// What the receiving side works with; everything must outlive it.
struct LocalSyncReceiverParts {
    const Clock& clock;
    TimerSource& timers;
    const LanHostPolicy& hostPolicy;
    // A new random session identifier at each call.
    std::function<QString()> newSessionId;
    // This device's LAN addresses, as the sharing side chooses them.
    std::function<QStringList()> lanAddresses;
};

// The receiving side of Local Sync: one short receive session at a time, served on this device's
// LAN addresses at a port the system picks, which takes the first complete offer of a sender of
// the same account and then closes. Main thread only.
class LocalSyncReceiver {
public:
    explicit LocalSyncReceiver(LocalSyncReceiverParts parts);
    ~LocalSyncReceiver();
    LocalSyncReceiver(const LocalSyncReceiver&) = delete;
    LocalSyncReceiver& operator=(const LocalSyncReceiver&) = delete;

    // Stops a running session, then opens a new one for 100 s. Fails with a StateError: "Sign in
    // before starting Local Sync receiving.", "No private LAN or Wi-Fi address was detected on this
    // device." or that the receive server could not be started.
    Result<LocalSyncReceiveSession, AnyError> start(std::optional<QString> userId, Json deviceId, QString deviceLabel);
    // Closes the server and forgets the session and any offer.
    void stop();
    LocalSyncReceiveState state() const { return {session_, pendingOffer_}; }
    // The current state, then each state the receiver emits, through the event loop in order.
    [[nodiscard]] WatchSubscription watch(WatchHandlers<LocalSyncReceiveState> handlers);
    // Stops the session and ends every watch.
    void dispose();

private:
    struct Watcher;

    LocalSyncHttpReply handleRequest(const LocalSyncHttpRequest& request);
    LocalSyncHttpReply handleOffer(const LocalSyncHttpRequest& request);
    void scheduleExpiry(const LocalSyncReceiveSession& session);
    void expire(const QString& receiveSessionId, bool closeServerNow);
    void closeServer();
    // A reply step that closes the server it was served by once the reply has gone out.
    std::function<void()> closeServerAfterReply();
    void emitState();
    static void deliverLater(const std::shared_ptr<Watcher>& watcher, LocalSyncReceiveState state);

    LocalSyncReceiverParts parts_;
    std::unique_ptr<LocalSyncHttpServer> server_;
    std::optional<LocalSyncReceiveSession> session_;
    std::optional<LocalSyncReceiveOffer> pendingOffer_;
    std::unique_ptr<PlannedCall> expiryTimer_;
    std::vector<std::shared_ptr<Watcher>> watchers_;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_;
};

}  // namespace sk
