/*
 * Runs a short-lived HTTP endpoint on the LAN that waits for one matching offer and reports what
 * became of it. start() opens the server and stores the session; requests come in through
 * handleRequest(), and handleOffer() keeps a complete offer as the pending one and marks the
 * session consumed. Stopping, expiry and acceptance each close the server, but when a reply is
 * still owed this waits until the reply has gone out. State changes are queued to watchers through
 * the Qt event loop, so no value handler runs inside the call that caused the change.
 */
#include "application/localsync/local_sync_receiver.h"

#include "application/localsync/local_network_sync_service.h"
#include "application/localsync/local_sync_download_client.h"
#include "application/localsync/local_sync_http_server.h"
#include "application/localsync/local_sync_lan_addresses.h"
#include "application/localsync/local_sync_wire.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"

#include <QCoreApplication>

namespace sk {

namespace {

const QString kReceiverComponent = QStringLiteral("LocalSyncReceiver");

QString incompleteOfferText() { return QStringLiteral("The scanned Local Sync connection data is incomplete."); }

// The offer's sender endpoints: each item in text form, trimmed, empty ones dropped; none when
// the value is not a list.
std::optional<QStringList> offeredEndpoints(const Json& body) {
    const auto found = body.find("senderEndpoints");
    if (found == body.end() || !found->is_array()) return std::nullopt;
    QStringList endpoints;
    for (const Json& item : *found) {
        // An item that is not a string is kept as its JSON text, so it still counts towards the
        // endpoint limit and has to pass the target check in completeOffer().
        const QString text = (jsonString(item) ? *jsonString(item) : dumpJson(item)).trimmed();
        if (!text.isEmpty()) endpoints << text;
    }
    return endpoints;
}

// The offer of a body that meets every condition for this session; none otherwise.
std::optional<LocalSyncReceiveOffer> completeOffer(const Json& body, const LocalSyncReceiveSession& session,
                                                   const LanHostPolicy& policy) {
    const QString senderSessionId = trimmedLocalSyncJsonTextForm(body, "senderSessionId");
    const QString senderLabel = trimmedLocalSyncJsonTextForm(body, "senderDeviceLabel");
    const QString pairingCode = LocalNetworkSyncService::normalizePairingCode(localSyncJsonTextForm(body, "pairingCode"));
    const auto sizeBytes = decimalLocalSyncJsonTextForm(body, "sizeBytes");
    const auto expiresText = localSyncJsonTextForm(body, "senderExpiresAt");
    const auto senderExpiresAt = expiresText ? Timestamp::parseIso8601(expiresText->trimmed()) : std::nullopt;
    const auto endpoints = offeredEndpoints(body);
    // The session id, nonce and account fingerprint must equal this session's own, which refuses
    // an offer made for an earlier session or another account. A missing version is an empty
    // optional and so unequal to 1. Eight endpoints pass, nine do not.
    const bool complete = decimalLocalSyncJsonTextForm(body, "version") == std::optional<std::int64_t>(1) &&
                          trimmedLocalSyncJsonTextForm(body, "receiveSessionId") == session.receiveSessionId &&
                          trimmedLocalSyncJsonTextForm(body, "receiveNonce") == session.receiveNonce &&
                          trimmedLocalSyncJsonTextForm(body, "accountFingerprint") == session.accountFingerprint &&
                          !senderSessionId.isEmpty() && !trimmedLocalSyncJsonTextForm(body, "senderDeviceId").isEmpty() &&
                          !senderLabel.isEmpty() && endpoints && !endpoints->isEmpty() &&
                          endpoints->size() <= kLocalSyncMaxOfferEndpoints && !pairingCode.isEmpty() &&
                          !trimmedLocalSyncJsonTextForm(body, "filename").isEmpty() && sizeBytes && senderExpiresAt;
    if (!complete) return std::nullopt;
    // Every endpoint must be one this device would fetch from; one that is not makes the whole
    // offer unusable.
    for (const QString& endpoint : *endpoints) {
        if (parseLocalSyncTarget(endpoint, policy).isFailure()) return std::nullopt;
    }
    // Session "r1" and sender session "s7" give the offer id "r1:s7". The optionals can be
    // dereferenced because `complete` has shown them to be set.
    return LocalSyncReceiveOffer{session.receiveSessionId + QLatin1Char(':') + senderSessionId,
                                 senderLabel,
                                 *endpoints,
                                 pairingCode,
                                 *sizeBytes,
                                 senderExpiresAt->toUtc()};
}

}  // namespace

struct LocalSyncReceiver::Watcher {
    WatchHandlers<LocalSyncReceiveState> handlers;
    // Set on cancel and on dispose, so that a state already waiting in the event loop is dropped
    // when its turn comes.
    bool cancelled = false;
};

LocalSyncReceiver::LocalSyncReceiver(LocalSyncReceiverParts parts)
    : parts_(std::move(parts)), alive_(std::make_shared<bool>(true)) {}

LocalSyncReceiver::~LocalSyncReceiver() {
    // alive_ is the one strong owner of the token, so the weak copies in reply steps and
    // subscriptions expire here, before the members they would touch are taken down.
    alive_.reset();
    expiryTimer_.reset();
    if (server_) server_->close();
}

Result<LocalSyncReceiveSession, AnyError> LocalSyncReceiver::start(std::optional<QString> userId, Json deviceId,
                                                                   QString deviceLabel) {
    const QString owner = userId.value_or(QString()).trimmed();
    if (owner.isEmpty()) return Failure(localSyncStateError(QStringLiteral("Sign in before starting Local Sync receiving.")));
    // Comes after the sign-in check, so a call without a user leaves a running session alone. The
    // failures below leave the receiver stopped.
    stop();
    const QStringList addresses = parts_.lanAddresses();
    if (addresses.isEmpty()) {
        return Failure(localSyncStateError(QStringLiteral("No private LAN or Wi-Fi address was detected on this device.")));
    }
    // Held locally until it listens, so that a failed start destroys it and leaves server_ empty.
    // Its callbacks use `this` and the host policy, which must both outlive it.
    auto server = std::make_unique<LocalSyncHttpServer>(
        parts_.timers, [&policy = parts_.hostPolicy](const NetworkAddress& peer) { return policy.admitsPeer(peer.text); },
        [this](const LocalSyncHttpRequest& request) { return handleRequest(request); });
    QList<NetworkAddress> listenOn;
    for (const QString& address : addresses) listenOn << NetworkAddress{address};
    const auto port = server->listen(listenOn, 0);
    if (port.isFailure()) {
        log(QStringLiteral("startReceiveSession listen failed"), kReceiverComponent, LogLevel::warning, port.error());
        return Failure(localSyncStateError(QStringLiteral("The Local Sync receiver could not be started on this device.")));
    }

    LocalSyncReceiveSession session;
    session.receiveSessionId = parts_.newSessionId();
    session.receiveNonce = parts_.newSessionId();
    // The trimmed user id goes in, so " u1 " and "u1" give the same fingerprint.
    session.accountFingerprint = createLocalSyncAccountFingerprint(owner).value();
    session.addresses = addresses;
    session.port = port.value();
    session.deviceId = std::move(deviceId);
    session.deviceLabel = deviceLabel.trimmed().isEmpty() ? QStringLiteral("This device") : deviceLabel;
    session.createdAt = parts_.clock.now().toUtc();
    session.expiresAt =
        Timestamp::fromMicrosecondsSinceEpoch(session.createdAt.microsecondsSinceEpoch() + kLocalSyncTicketLifetimeMicroseconds);

    // Server and session must be in place before scheduleExpiry(), which may call expire() at
    // once, and that ignores an id other than the one in session_.
    server_ = std::move(server);
    session_ = session;
    pendingOffer_.reset();
    scheduleExpiry(session);
    emitState();
    log(QStringLiteral("startReceiveSession port=%1 addresses=%2").arg(session.port).arg(addresses.size()), kReceiverComponent);
    return Success(std::move(session));
}

void LocalSyncReceiver::stop() {
    closeServer();
    session_.reset();
    pendingOffer_.reset();
    // Emitted even when nothing was running, so start() queues this empty state ahead of the new
    // session's.
    emitState();
}

void LocalSyncReceiver::dispose() {
    stop();
    disposed_ = true;
    // The list is moved out first, so a handler that cancels its subscription from onDone does not
    // erase from the list being walked. onDone is called directly, while states still queued,
    // including the one from stop(), are dropped.
    const auto watchers = std::exchange(watchers_, {});
    for (const auto& watcher : watchers) {
        watcher->cancelled = true;
        if (watcher->handlers.onDone) watcher->handlers.onDone();
    }
}

void LocalSyncReceiver::scheduleExpiry(const LocalSyncReceiveSession& session) {
    expiryTimer_.reset();
    const std::int64_t leftMicroseconds = session.expiresAt.microsecondsSinceEpoch() - parts_.clock.now().microsecondsSinceEpoch();
    if (leftMicroseconds <= 0) {
        expire(session.receiveSessionId, true);
        return;
    }
    // Rounded up, so that the session is past its end when the timer fires.
    const std::chrono::milliseconds left((leftMicroseconds + 999) / 1000);
    // With 1,500 microseconds left the wait is 2 ms (2,499 / 1000); plain division would give 1 ms
    // and end the session early. The id goes along so that a call for a replaced session has no
    // effect.
    expiryTimer_ = parts_.timers.callAfter(left, [this, id = session.receiveSessionId] { expire(id, true); });
}

void LocalSyncReceiver::expire(const QString& receiveSessionId, bool closeServerNow) {
    // receiveSessionId may refer to the id inside the timer's callback or inside session_, both of
    // which are replaced below, so it must not be read after this check.
    if (!session_ || session_->receiveSessionId != receiveSessionId) return;
    expiryTimer_.reset();
    if (closeServerNow) closeServer();
    session_ = session_->withStatus(LocalSyncReceiveSessionStatus::expired);
    pendingOffer_.reset();
    emitState();
}

void LocalSyncReceiver::closeServer() {
    // Moved out before closing, so server_ is already empty if close() leads back here.
    std::unique_ptr<LocalSyncHttpServer> server = std::move(server_);
    expiryTimer_.reset();
    if (server) server->close();
}

std::function<void()> LocalSyncReceiver::closeServerAfterReply() {
    if (!server_) return {};
    // No new connection is taken from here on; the open ones go with the server after the reply.
    server_->stopListening();
    // By the time the reply is out, start() may have put another server in place. The stored
    // pointer is only compared, not dereferenced, and a newer server stays open.
    return [this, alive = std::weak_ptr<bool>(alive_), serving = server_.get()] {
        if (!alive.expired() && server_ && server_.get() == serving) closeServer();
    };
}

LocalSyncHttpReply LocalSyncReceiver::handleRequest(const LocalSyncHttpRequest& request) {
    // The session is checked before the route, so without a live session even /health gets 410.
    if (!session_) return localSyncErrorReply(410, QStringLiteral("No active Local Sync receive session is available."));
    if (session_->isExpired(parts_.clock)) {
        LocalSyncHttpReply reply = localSyncErrorReply(410, QStringLiteral("The receiving session has expired. Start it again."));
        reply.afterSent = closeServerAfterReply();
        // Covers a request that arrives before the timer has fired. `false` leaves the server up,
        // since it still has to send this reply; afterSent closes it.
        expire(session_->receiveSessionId, false);
        return reply;
    }
    if (request.unreadable) return localSyncErrorReply(400, QStringLiteral("Invalid Local Sync receive payload."));
    if (request.method == "GET" && request.path == "/health") {
        Json ok = Json::object();
        ok["status"] = "ok";
        ok["mode"] = "receive";
        return localSyncJsonReply(200, ok);
    }
    if (request.method == "POST" && request.path == "/receive-offer") return handleOffer(request);
    return localSyncErrorReply(404, QStringLiteral("Unsupported Local Sync receive route."));
}

// The whole body has been read before this runs, and the checks and the acceptance run without
// a pause: of two offers that arrive together, the second finds the session consumed.
LocalSyncHttpReply LocalSyncReceiver::handleOffer(const LocalSyncHttpRequest& request) {
    // handleRequest() has made sure that session_ is set. A connection opened before the first
    // offer was accepted can still get here, and is refused with 409.
    if (!session_->acceptsConnections(parts_.clock)) {
        return localSyncErrorReply(409, QStringLiteral("The receiving session is no longer accepting Local Sync connections."));
    }
    const auto body = parseLocalSyncJsonObject(request.body);
    if (!body) return localSyncErrorReply(400, QStringLiteral("Invalid Local Sync receive payload."));
    auto offer = completeOffer(*body, *session_, parts_.hostPolicy);
    // A refused offer leaves session, timer and server untouched, so the sender can try again
    // until the session expires.
    if (!offer) {
        log(QStringLiteral("receive offer refused as incomplete"), kReceiverComponent, LogLevel::warning);
        return localSyncErrorReply(400, incompleteOfferText());
    }
    session_ = session_->withStatus(LocalSyncReceiveSessionStatus::consumed, parts_.clock.now().toUtc());
    pendingOffer_ = std::move(offer);
    expiryTimer_.reset();  // a consumed session keeps its status
    // This only queues, so no watcher can call stop() and clear session_ or pendingOffer_ before
    // they are read below.
    emitState();
    Json accepted = Json::object();
    accepted["status"] = "accepted";
    accepted["receiveSessionId"] = session_->receiveSessionId.toStdString();
    accepted["senderDeviceLabel"] = pendingOffer_->senderDeviceLabel.toStdString();
    LocalSyncHttpReply reply = localSyncJsonReply(200, accepted);
    reply.afterSent = closeServerAfterReply();
    log(QStringLiteral("receive offer accepted endpoints=%1").arg(pendingOffer_->senderEndpoints.size()), kReceiverComponent);
    return reply;
}

void LocalSyncReceiver::deliverLater(const std::shared_ptr<Watcher>& watcher, LocalSyncReceiveState state) {
    // The state is captured when emitted, so a watcher gets each step and not just the latest one.
    // Queuing applies even on the main thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak = std::weak_ptr<Watcher>(watcher), state = std::move(state)] {
            // The lock keeps the watcher alive while its handler runs, even if the handler cancels
            // the watch.
            const auto live = weak.lock();
            if (live && !live->cancelled && live->handlers.onValue) live->handlers.onValue(state);
        },
        Qt::QueuedConnection);
}

void LocalSyncReceiver::emitState() {
    if (disposed_) return;
    for (const auto& watcher : watchers_) deliverLater(watcher, state());
}

WatchSubscription LocalSyncReceiver::watch(WatchHandlers<LocalSyncReceiveState> handlers) {
    auto watcher = std::make_shared<Watcher>();
    watcher->handlers = std::move(handlers);
    if (!disposed_) watchers_.push_back(watcher);
    // Queued after joining the list, so the current state arrives ahead of later ones.
    deliverLater(watcher, state());
    return WatchSubscription(watcher, [this, alive = std::weak_ptr<bool>(alive_), weak = std::weak_ptr<Watcher>(watcher)] {
        const auto live = weak.lock();
        if (!live) return;
        live->cancelled = true;
        // Cancelling may happen after the receiver is gone; the flag is then enough, and the list
        // must not be touched.
        if (!alive.expired()) std::erase(watchers_, live);
    });
}

}  // namespace sk
