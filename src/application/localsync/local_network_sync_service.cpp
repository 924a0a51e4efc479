/*
 * Shares a full backup with another device of the same account over the local network, and finds
 * other devices that do so. Starting a host session builds the backup, opens an HTTP server, then
 * sends repeated multicast announcements; each request is checked against the one current session.
 * Discovery works the other way: datagrams fill a table of hosts by session id, and watchers get
 * filtered copies of it. Sessions, timers and coroutines can outlast what they were started for,
 * so callbacks compare session ids or test a weak handle to alive_ before they touch the service.
 * Downloading and receiving are handed to two member objects.
 */
#include "application/localsync/local_network_sync_service.h"

#include "application/localsync/local_sync_http_server.h"
#include "application/localsync/local_sync_http_transport.h"
#include "application/localsync/local_sync_wire.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace sk {

namespace {

const QString kLocalSyncServiceComponent = QStringLiteral("LocalNetworkSyncService");

QString noActiveHostSessionText() { return QStringLiteral("No active local sync session is available."); }
QString expiredHostSessionText() { return QStringLiteral("The pairing code has expired. Start local sync again."); }
QString invalidDownloadPayloadText() { return QStringLiteral("Invalid local sync request payload."); }

// Equal texts, in a time that does not tell how much of the two agrees.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    // The loop runs over the longer text and pads the shorter with zero bytes, so it never stops
    // at the first difference. The padding alone would make "AB" equal to "AB" plus a zero byte,
    // which is why unequal sizes already set difference to 1.
    const qsizetype length = std::max(a.size(), b.size());
    unsigned difference = a.size() == b.size() ? 0U : 1U;
    for (qsizetype i = 0; i < length; ++i) {
        const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : 0);
        const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : 0);
        // Differences are gathered with OR, so a later match cannot clear them: for "AB" and "AC"
        // the last bytes 0x42 and 0x43 give 1, and the result stays non-zero.
        difference |= static_cast<unsigned>(x ^ y);
    }
    return difference == 0;
}

// Stands in when no fingerprint can be made. An empty fingerprint matches nobody:
// filteredDiscoveredHosts skips every host for such a watcher, and handleDiscoveryDatagram drops
// an announcement whose owner is empty.
QString noAccountFingerprint(const LocalSyncArgumentError&) { return {}; }

void appendAddressOnce(QStringList& list, const QString& text) {
    if (!list.contains(text)) list << text;
}

}  // namespace

// Sorts the addresses into routable and link-local ones and drops those that are neither. The
// address list keeps both kinds, but the interface list holds link-local interfaces only when no
// routable address was found at all.
LocalSyncLanInterfaceState resolveLocalSyncLanInterfaces(const QList<LanInterface>& listed, const LanHostPolicy& policy) {
    QStringList routable;
    QStringList linkLocal;
    std::map<int, LanInterface> routableInterfaces;
    std::map<int, LanInterface> linkLocalInterfaces;
    for (const LanInterface& networkInterface : listed) {
        bool isRoutable = false;
        bool isLinkLocal = false;
        for (const QString& raw : networkInterface.addresses) {
            const QString address = raw.trimmed();
            if (policy.isRoutable(address)) {
                appendAddressOnce(routable, address);
                isRoutable = true;
            } else if (policy.isLinkLocal(address)) {
                appendAddressOnce(linkLocal, address);
                isLinkLocal = true;
            }
        }
        // One routable address is enough to make the interface routable, even if it has link-local
        // ones too. The maps are keyed by index, so a second entry with the same index replaces
        // the first instead of appearing twice.
        if (isRoutable) {
            routableInterfaces[networkInterface.index] = networkInterface;
        } else if (isLinkLocal) {
            linkLocalInterfaces[networkInterface.index] = networkInterface;
        }
    }
    LocalSyncLanInterfaceState state;
    state.addresses = prioritizeLocalSyncLanAddresses(routable + linkLocal, policy);
    for (const auto& [index, networkInterface] : routable.isEmpty() ? linkLocalInterfaces : routableInterfaces) {
        state.interfaces << networkInterface;
    }
    // Orders by name and then by index, so the result does not depend on the order in which the
    // system listed the interfaces.
    std::stable_sort(state.interfaces.begin(), state.interfaces.end(), [](const LanInterface& a, const LanInterface& b) {
        return a.name != b.name ? a.name < b.name : a.index < b.index;
    });
    return state;
}

// State of one discovery watch, shared by the watcher list, the subscription and the coroutine
// that starts it. Once cancelled is set it is never cleared, and no further list is delivered.
struct LocalNetworkSyncService::Watcher {
    std::optional<QString> currentDeviceId;
    QString accountFingerprint;  // empty for a blank user: matches no sender
    WatchHandlers<QList<LocalSyncDiscoveredHost>> handlers;
    // True while this watch owes one release of discoverySupport_. Whoever gives it back clears
    // the flag first, so that the release happens once.
    bool holdsAcquire = false;
    // Set when the first list is about to be delivered; until then notifyDiscoveryChanged passes
    // the watch over.
    bool listening = false;
    bool cancelled = false;
};

// Creates its own HTTP transport only when the parts bring none; the download client then refers
// to that object, so ownTransport_ has to be initialised before downloads_. The receiver gets
// session ids and LAN addresses through callbacks into this service.
LocalNetworkSyncService::LocalNetworkSyncService(LocalNetworkSyncServiceParts parts)
    : buildFullBackup_(std::move(parts.buildFullBackup)), clock_(parts.clock), timers_(parts.timers),
      random_(parts.random), interfaces_(parts.interfaces), hostPolicy_(parts.hostPolicy), datagrams_(parts.datagrams),
      discoverySupport_(parts.discoverySupport),
      ownTransport_(parts.transport ? nullptr : std::make_unique<NetworkLocalSyncHttpTransport>()),
      downloads_(LocalSyncDownloadClientParts{parts.transport ? *parts.transport : *ownTransport_, parts.timers,
                                              parts.hostPolicy, std::move(parts.temporaryDirectory)}),
      receiver_(LocalSyncReceiverParts{parts.clock, parts.timers, parts.hostPolicy, [this] { return generateSessionId(); },
                                       [this] { return resolveLanInterfaces().addresses; }}),
      alive_(std::make_shared<bool>(true)) {}

QCoro::Task<Result<LocalSyncDownloadResult, AnyError>> LocalNetworkSyncService::downloadFromHostCandidates(
    std::optional<QString> userId, LocalSyncDownloadRequest request) {
    return downloads_.downloadFromHostCandidates(std::move(userId), std::move(request));
}

Result<LocalSyncReceiveSession, AnyError> LocalNetworkSyncService::startReceiveSession(std::optional<QString> userId,
                                                                                       Json deviceId, QString deviceLabel) {
    return receiver_.start(std::move(userId), std::move(deviceId), std::move(deviceLabel));
}

LocalNetworkSyncService::~LocalNetworkSyncService() {
    // Expires the weak handles first, so that a coroutine or callback that runs later sees the
    // service is gone and leaves its members alone.
    alive_.reset();
    stopHostSession();
}

LocalSyncLanInterfaceState LocalNetworkSyncService::resolveLanInterfaces() const {
    return resolveLocalSyncLanInterfaces(interfaces_.interfaces(), hostPolicy_);
}

// Joins the clock's microseconds and a random 32-bit number in hexadecimal, so two ids made in the
// same microsecond still differ unless the random parts agree. The session nonce is made the same
// way.
QString LocalNetworkSyncService::generateSessionId() {
    return QString::number(clock_.now().microsecondsSinceEpoch()) + QLatin1Char('-') + QString::number(random_.next32(), 16);
}

QString LocalNetworkSyncService::generatePairingCode() {
    QString code = QStringLiteral("QNT");
    for (int group = 0; group < 4; ++group) {
        // Each group keeps the low 16 bits of a random number as four upper-case hex digits,
        // padded with zeros: 0x0A3F becomes "0A3F" and 7 becomes "0007". Four groups give 64
        // random bits.
        code += QLatin1Char('-') + QStringLiteral("%1").arg(random_.next32() & 0xFFFFU, 4, 16, QLatin1Char('0')).toUpper();
    }
    return code;
}

// Both the typed and the stored code go through this before they are compared, so case and
// surrounding blanks do not matter, while the dashes do. A missing code becomes empty, which
// handleDownload refuses.
QString LocalNetworkSyncService::normalizePairingCode(const std::optional<QString>& code) {
    return code.value_or(QString()).trimmed().toUpper();
}

// Replaces a running session by a new one. Members are set only after the backup exists and the
// server listens, so a failure before that leaves no half-made session behind.
QCoro::Task<Result<LocalSyncHostSession, AnyError>> LocalNetworkSyncService::startHostSession(
    std::optional<QString> userId, Json deviceId, QString deviceLabel, std::chrono::seconds ttl) {
    const QString owner = userId.value_or(QString()).trimmed();
    // Checked before the old session is stopped: a call without a user fails and leaves a running
    // session as it was.
    if (owner.isEmpty()) co_return Failure(localSyncStateError(QStringLiteral("Sign in before starting local sync.")));
    stopHostSession();
    // Numbers this start, because another one can begin during the wait below. If starts 1 and 2
    // both wait for their backups, start 1 later finds hostStarts_ at 2 and gives way.
    const std::uint64_t start = ++hostStarts_;
    const std::weak_ptr<bool> alive = alive_;

    auto built = co_await buildFullBackup_();
    if (built.isFailure()) co_return Failure(AnyError(built.error()));
    const QString backupPath = built.value().filePath;
    if (alive.expired() || start != hostStarts_) {
        // Stopped or started again while the backup was being built: this one is not served.
        QFile::remove(backupPath);
        co_return Failure(localSyncStateError(noActiveHostSessionText()));
    }
    // Removes the file itself as well, since stopHostSession only knows the path once it has been
    // stored in hostBackupPath_. After that point the second removal normally finds nothing to do.
    const auto giveUp = [&](const QString& message) {
        stopHostSession();
        QFile::remove(backupPath);
        return Failure(localSyncStateError(message));
    };
    if (backupPath.isEmpty() || !QFileInfo(backupPath).isFile()) {
        co_return giveUp(QStringLiteral("The full backup could not be prepared for local sync."));
    }

    const LocalSyncLanInterfaceState lan = resolveLanInterfaces();
    if (lan.addresses.isEmpty()) co_return giveUp(QStringLiteral("No private LAN or Wi-Fi address was detected on this device."));

    // Both callbacks refer to this service, so the server must be closed before the service goes;
    // stopHostSession does that, and the destructor calls it.
    auto server = std::make_unique<LocalSyncHttpServer>(
        timers_, [&policy = hostPolicy_](const NetworkAddress& peer) { return policy.admitsPeer(peer.text); },
        [this](const LocalSyncHttpRequest& request) { return handleRequest(request); });
    QList<NetworkAddress> addresses;
    for (const QString& address : lan.addresses) addresses << NetworkAddress{address};
    const auto port = server->listen(addresses, kLocalSyncDefaultHttpPort);
    if (port.isFailure()) {
        log(QStringLiteral("startHostSession listen failed"), kLocalSyncServiceComponent, LogLevel::warning, port.error());
        co_return giveUp(QStringLiteral("The local sync server could not be started on this device."));
    }

    LocalSyncHostSession session;
    session.sessionId = generateSessionId();
    session.nonce = generateSessionId();
    session.pairingCode = generatePairingCode();
    // The lifetime is added in microseconds: a ttl of 600 seconds adds 600,000,000.
    session.expiresAt = Timestamp::fromMicrosecondsSinceEpoch(
        clock_.now().microsecondsSinceEpoch() + std::chrono::duration_cast<std::chrono::microseconds>(ttl).count());
    session.addresses = lan.addresses;
    // Takes the port that listen answered, not the default that was asked for, because the
    // announcement tells other devices where to connect.
    session.port = port.value();
    session.filename = built.value().fileName;
    session.sizeBytes = QFileInfo(backupPath).size();
    session.deviceId = std::move(deviceId);
    // Only a blank label is replaced; any other is kept as given, with its surrounding blanks.
    session.deviceLabel = deviceLabel.trimmed().isEmpty() ? QStringLiteral("This device") : deviceLabel;
    session.ownerUserId = owner;

    // The session has to be stored before it is announced, as the announcement methods return at
    // once unless hostSession_ carries the id they were given.
    hostServer_ = std::move(server);
    hostSession_ = session;
    hostBackupPath_ = backupPath;
    rejectedDownloads_ = 0;
    // Turns the remaining microseconds into milliseconds, so 600,000,000 become at most 600,000. A
    // lifetime that is already over gives a negative number, which becomes a delay of 0.
    const auto left = (session.expiresAt.microsecondsSinceEpoch() - clock_.now().microsecondsSinceEpoch()) / 1000;
    scheduleSessionExpiry(session, std::chrono::milliseconds(std::max<std::int64_t>(left, 0)));

    const auto announced = startDiscoveryAdvertisement(session);
    if (announced.isFailure()) {
        log(QStringLiteral("startHostSession announcement failed"), kLocalSyncServiceComponent, LogLevel::warning, announced.error());
        co_return giveUp(QStringLiteral("Local sync could not announce this device on the network."));
    }
    log(QStringLiteral("startHostSession port=%1 addresses=%2 sizeBytes=%3")
            .arg(session.port)
            .arg(session.addresses.size())
            .arg(session.sizeBytes),
        kLocalSyncServiceComponent);
    co_return Success(std::move(session));
}

void LocalNetworkSyncService::scheduleSessionExpiry(const LocalSyncHostSession& session, std::chrono::milliseconds delay) {
    // The id is compared when the timer fires, so a callback meant for an earlier session cannot
    // end the one that replaced it.
    hostExpiryTimer_ = timers_.callAfter(delay, [this, sessionId = session.sessionId] {
        if (hostSession_ && hostSession_->sessionId == sessionId) stopHostSession();
    });
}

// Ends the session and may be called when none is running. The state is cleared before the server
// closes, so a request handled during the closing would get 410, and a nested call would find no
// server to close again. The backup goes last, when nothing serves it any more.
void LocalNetworkSyncService::stopHostSession() {
    std::unique_ptr<LocalSyncHttpServer> server = std::move(hostServer_);
    hostSession_.reset();
    hostExpiryTimer_.reset();
    advertTimer_.reset();
    advertSockets_.clear();
    if (server) server->close();
    removeBackupFile();
}

void LocalNetworkSyncService::removeBackupFile() {
    if (hostBackupPath_.isEmpty()) return;
    // A file that has already gone is no problem; the warning is only for one that is still there.
    // The path is forgotten either way, so a failed removal is not tried again from here.
    if (!QFile::remove(hostBackupPath_) && QFileInfo::exists(hostBackupPath_)) {
        log(QStringLiteral("stopHostSession could not remove the shared backup"), kLocalSyncServiceComponent, LogLevel::warning);
    }
    hostBackupPath_.clear();
}

// Answers one request of the host's server. The state of the session is checked first, so without
// a live session even /health gets 410.
LocalSyncHttpReply LocalNetworkSyncService::handleRequest(const LocalSyncHttpRequest& request) {
    if (!hostSession_ || hostBackupPath_.isEmpty()) return localSyncErrorReply(410, noActiveHostSessionText());
    // Works on a copy, so the values stay valid for the whole request even if the stored session
    // is reset meanwhile.
    const LocalSyncHostSession session = *hostSession_;
    // The count of refusals is tested here too: once the limit is reached, further requests get
    // 410 even if the timer set by rejectDownload has not fired yet.
    if (session.isExpired(clock_) || rejectedDownloads_ >= kLocalSyncMaxRejectedDownloads) {
        LocalSyncHttpReply reply = localSyncErrorReply(410, expiredHostSessionText());
        // Stopping closes the server that still has to send this reply, so it waits until the
        // reply is out. By then the service may be gone or may host another session, hence the two
        // checks.
        reply.afterSent = [this, alive = std::weak_ptr<bool>(alive_), sessionId = session.sessionId] {
            if (!alive.expired() && hostSession_ && hostSession_->sessionId == sessionId) stopHostSession();
        };
        return reply;
    }
    if (request.unreadable) return localSyncErrorReply(400, invalidDownloadPayloadText());
    if (request.method == "GET" && request.path == "/health") {
        Json ok = Json::object();
        ok["status"] = "ok";
        return localSyncJsonReply(200, ok);
    }
    if (request.method == "POST" && request.path == "/download") return handleDownload(request, session);
    return localSyncErrorReply(404, QStringLiteral("Unsupported local sync route."));
}

// Checks the request in steps: form, QR ticket, account, pairing code. Malformed requests get 400
// and are not counted, while a wrong ticket, account or code goes through rejectDownload and
// counts towards the limit. A served download neither ends the session nor resets that count.
LocalSyncHttpReply LocalNetworkSyncService::handleDownload(const LocalSyncHttpRequest& request,
                                                           const LocalSyncHostSession& session) {
    const auto parsed = parseLocalSyncJsonObject(request.body);
    if (!parsed) return localSyncErrorReply(400, invalidDownloadPayloadText());
    const Json& body = *parsed;
    const QString ticketSessionId = trimmedLocalSyncJsonTextForm(body, "sessionId");
    const QString ticketNonce = trimmedLocalSyncJsonTextForm(body, "sessionNonce");
    // The ticket is optional, but its two parts belong together: both missing is accepted and
    // leaves the decision to the account and the code, one alone is refused.
    if (ticketSessionId.isEmpty() != ticketNonce.isEmpty()) {
        return localSyncErrorReply(400, QStringLiteral("The Local Sync QR ticket is incomplete."));
    }
    if ((!ticketSessionId.isEmpty() && ticketSessionId != session.sessionId) ||
        (!ticketNonce.isEmpty() && ticketNonce != session.nonce)) {
        return rejectDownload(401, QStringLiteral("The QR ticket does not match this host device session."));
    }
    const QString requester = trimmedLocalSyncJsonTextForm(body, "requesterUserId");
    if (requester.isEmpty() || requester != session.ownerUserId) {
        return rejectDownload(403, QStringLiteral("Both devices must be signed in to the same account before using local sync."));
    }
    // The code is asked for on every download: the requester's user id alone is no proof, since
    // anyone who can reach this device may know it.
    const QByteArray code = normalizePairingCode(localSyncJsonTextForm(body, "pairingCode")).toUtf8();
    // The empty case is tested on its own, so a request without a code is refused whatever the
    // session holds.
    if (code.isEmpty() || !constantTimeEquals(code, normalizePairingCode(session.pairingCode).toUtf8())) {
        return rejectDownload(401, QStringLiteral("The pairing code does not match this host device."));
    }
    log(QStringLiteral("download started sizeBytes=%1").arg(session.sizeBytes), kLocalSyncServiceComponent);
    LocalSyncHttpReply reply;
    reply.headers.emplace_back("content-type", "application/octet-stream");
    reply.headers.emplace_back("cache-control", "no-store");
    reply.headers.emplace_back("x-qnt-filename", session.filename.toUtf8());
    // The backup is handed over as a path, not loaded into memory here. The file therefore has to
    // stay in place while it is being sent.
    reply.filePath = hostBackupPath_;
    return reply;
}

// Counts the refusal and builds its reply. At the limit the session is ended through a timer with
// no delay, because stopping it here would close the server from inside its own request handler.
LocalSyncHttpReply LocalNetworkSyncService::rejectDownload(int status, const QString& message) {
    ++rejectedDownloads_;
    log(QStringLiteral("download refused status=%1 rejected=%2").arg(status).arg(rejectedDownloads_), kLocalSyncServiceComponent,
        LogLevel::warning);
    if (rejectedDownloads_ >= kLocalSyncMaxRejectedDownloads && hostSession_) {
        // Too many guesses: the session ends as at its expiry.
        scheduleSessionExpiry(*hostSession_, std::chrono::milliseconds(0));
    }
    return localSyncErrorReply(status, message);
}

// -- Announcements

Result<Unit, QString> LocalNetworkSyncService::startDiscoveryAdvertisement(const LocalSyncHostSession& session) {
    advertTimer_.reset();
    advertSockets_.clear();
    // Opens one sender for each address, so the announcement leaves through each network the host
    // serves. An address whose socket cannot be opened is skipped; only when none opens does a
    // single socket on any address take over.
    for (const QString& address : session.addresses) {
        if (auto socket = datagrams_.openSender(NetworkAddress{address})) advertSockets_.push_back(std::move(socket));
    }
    if (advertSockets_.empty()) {
        auto socket = datagrams_.openSender(NetworkAddress::anyIpv4());
        if (!socket) return Failure(QStringLiteral("No announcement socket could be bound."));
        advertSockets_.push_back(std::move(socket));
    }
    // The first announcement goes out at once, so listeners need not wait a whole interval.
    sendAdvertisement(session.sessionId);
    planAdvertisement(session.sessionId);
    return Success(Unit{});
}

// Sets a one-shot timer that sends and then plans the next one. The chain ends by itself when the
// session is gone or has been replaced, since the id no longer matches.
void LocalNetworkSyncService::planAdvertisement(const QString& sessionId) {
    if (!hostSession_ || hostSession_->sessionId != sessionId) return;
    advertTimer_ = timers_.callAfter(kLocalSyncAdvertInterval, [this, sessionId] {
        sendAdvertisement(sessionId);
        planAdvertisement(sessionId);
    });
}

void LocalNetworkSyncService::sendAdvertisement(const QString& sessionId) {
    if (!hostSession_ || hostSession_->sessionId != sessionId) return;
    const LocalSyncHostSession& session = *hostSession_;
    if (session.isExpired(clock_)) {
        // The reference to the session is dead after this call, so the method must return without
        // using it.
        stopHostSession();
        return;
    }
    // Anyone on the network can read this datagram. It carries the session id and the endpoints,
    // but neither the pairing code nor the nonce, which must reach the other device by another
    // way.
    Json announcement = Json::object();
    announcement["version"] = 1;
    announcement["sessionId"] = session.sessionId.toStdString();
    // The account's fingerprint, never the user id itself, which anyone listening would learn.
    announcement["ownerUserId"] = createLocalSyncAccountFingerprint(session.ownerUserId).getOrElse(noAccountFingerprint).toStdString();
    announcement["deviceId"] = session.deviceId;
    announcement["deviceLabel"] = session.deviceLabel.toStdString();
    announcement["port"] = session.port;
    Json endpoints = Json::array();
    for (const QString& endpoint : session.endpoints()) endpoints.push_back(endpoint.toStdString());
    announcement["endpoints"] = std::move(endpoints);
    announcement["filename"] = session.filename.toStdString();
    announcement["sizeBytes"] = session.sizeBytes;
    announcement["expiresAt"] = session.expiresAt.toUtc().toIso8601().toStdString();
    const QByteArray datagram = dumpJson(announcement).toUtf8();
    bool sent = false;
    // The send stands before the OR so that each socket gets its turn; with sent in front, the
    // first success would skip the remaining ones.
    for (const auto& socket : advertSockets_) sent = socket->send(datagram, kLocalSyncMulticastGroup, kLocalSyncDiscoveryPort) || sent;
    // If no socket got through, the first one tries once more. Its result is ignored, because the
    // next interval sends again anyway.
    if (!sent && !advertSockets_.empty()) {
        (void)advertSockets_.front()->send(datagram, kLocalSyncMulticastGroup, kLocalSyncDiscoveryPort);
    }
}

// -- Discovery

Result<Unit, QString> LocalNetworkSyncService::ensureDiscoveryListener() {
    if (discoverySocket_) return Success(Unit{});
    const LocalSyncLanInterfaceState lan = resolveLanInterfaces();
    auto listener = datagrams_.openListener(kLocalSyncDiscoveryPort, kLocalSyncMulticastGroup, lan.interfaces,
                                            [this](const QByteArray& datagram, const NetworkAddress& source) {
                                                handleDiscoveryDatagram(datagram, source);
                                            });
    if (listener.isFailure()) return Failure(listener.error());
    discoverySocket_ = std::move(listener.value());
    if (!discoveryPurgeTimer_) planDiscoveryPurge();
    return Success(Unit{});
}

void LocalNetworkSyncService::planDiscoveryPurge() {
    // A host that falls silent sends nothing that could trigger an update, so this timer removes
    // it and tells the watchers. It plans itself anew after each run.
    discoveryPurgeTimer_ = timers_.callAfter(kLocalSyncDiscoveryPurgeInterval, [this] {
        purgeExpiredDiscoveredHosts(true);
        planDiscoveryPurge();
    });
}

// Turns one announcement into a table entry. The content comes from the network, so a datagram
// that is too large, unreadable or short of a required field is dropped without a word, and the
// size is checked before anything is decoded.
void LocalNetworkSyncService::handleDiscoveryDatagram(const QByteArray& datagram, const NetworkAddress& source) {
    if (datagram.size() > kLocalSyncMaxDatagramBytes) return;
    const auto text = decodeLocalSyncUtf8(datagram);
    const auto parsed = text ? parseJson(*text) : std::nullopt;
    if (!parsed || !parsed->is_object()) return;
    const Json& object = *parsed;
    const auto sessionId = localSyncJsonTextForm(object, "sessionId");
    const QString owner = trimmedLocalSyncJsonTextForm(object, "ownerUserId");
    const QString deviceId = trimmedLocalSyncJsonTextForm(object, "deviceId");
    const QString deviceLabel = trimmedLocalSyncJsonTextForm(object, "deviceLabel");
    const auto port = decimalLocalSyncJsonTextForm(object, "port");
    const auto expiresText = localSyncJsonTextForm(object, "expiresAt");
    const auto expiresAt = expiresText ? Timestamp::parseIso8601(*expiresText) : std::nullopt;
    if (!sessionId || sessionId->isEmpty() || owner.isEmpty() || deviceId.isEmpty() || deviceLabel.isEmpty() || !port ||
        !expiresAt) {
        return;
    }
    QStringList advertised;
    const auto endpoints = object.find("endpoints");
    if (endpoints != object.end() && endpoints->is_array()) {
        for (const Json& endpoint : *endpoints) {
            // An entry that is not a string is taken as its JSON text, so the number 5 becomes
            // "5"; merging then decides which endpoints remain.
            const QString entry = (jsonString(endpoint) ? *jsonString(endpoint) : dumpJson(endpoint)).trimmed();
            if (!entry.isEmpty()) advertised << entry;
        }
    }
    const QStringList merged = mergeLocalSyncDiscoveryEndpoints(advertised, *port, source.text, hostPolicy_);
    if (merged.isEmpty()) return;
    // lastSeenAt comes from this device's clock, not from the sender, so the silence limit does
    // not depend on the sender's time. A missing size becomes 0.
    LocalSyncDiscoveredHost host{*sessionId, owner, deviceId, deviceLabel, merged,
                                 decimalLocalSyncJsonTextForm(object, "sizeBytes").value_or(0), expiresAt->toUtc(), clock_.now().toUtc()};
    // The host was seen just now, so in practice only its own expiry time can fail here. Such an
    // announcement also removes the entry already held for that session.
    if (isDiscoveredHostExpired(host)) {
        if (discoveredHosts_.erase(host.sessionId) > 0) discoveredOrder_.removeOne(host.sessionId);
        notifyDiscoveryChanged();
        return;
    }
    // Only an unknown session takes a new place in the order; a repeated announcement just
    // refreshes the entry. When the table is full, the host seen longest ago makes room, so the
    // table never grows past the limit.
    if (!discoveredHosts_.contains(host.sessionId)) {
        if (static_cast<int>(discoveredHosts_.size()) >= kLocalSyncMaxDiscoveredHosts) {
            const auto stalest = std::min_element(discoveredHosts_.begin(), discoveredHosts_.end(), [](const auto& a, const auto& b) {
                return a.second.lastSeenAt < b.second.lastSeenAt;
            });
            // Taken out of the order first, because the key is gone once the entry is erased.
            discoveredOrder_.removeOne(stalest->first);
            discoveredHosts_.erase(stalest);
        }
        discoveredOrder_ << host.sessionId;
    }
    discoveredHosts_[host.sessionId] = std::move(host);
    // Purges without notifying, as the next line tells the watchers about both changes at once.
    purgeExpiredDiscoveredHosts(false);
    notifyDiscoveryChanged();
}

// A host ends in two ways: its announced expiry has passed, or it has been silent too long. Both
// comparisons are strict, so at the exact moment of the limit it still counts as present.
bool LocalNetworkSyncService::isDiscoveredHostExpired(const LocalSyncDiscoveredHost& host) const {
    const Timestamp now = clock_.now();
    return now > host.expiresAt ||
           now.microsecondsSinceEpoch() > host.lastSeenAt.microsecondsSinceEpoch() + kLocalSyncSenderSilenceMicroseconds;
}

void LocalNetworkSyncService::purgeExpiredDiscoveredHosts(bool notifyListeners) {
    bool removed = false;
    for (auto it = discoveredHosts_.begin(); it != discoveredHosts_.end();) {
        if (isDiscoveredHostExpired(it->second)) {
            discoveredOrder_.removeOne(it->first);
            it = discoveredHosts_.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed && notifyListeners) notifyDiscoveryChanged();
}

QList<LocalSyncDiscoveredHost> LocalNetworkSyncService::discoveredHosts() const {
    QList<LocalSyncDiscoveredHost> hosts;
    // Lists the hosts in the order they were first seen. at() throws for an unknown id, so
    // discoveredOrder_ must hold exactly the keys of discoveredHosts_; code that changes one has
    // to change the other.
    for (const QString& sessionId : discoveredOrder_) hosts << discoveredHosts_.at(sessionId);
    return hosts;
}

QList<LocalSyncDiscoveredHost> LocalNetworkSyncService::filteredDiscoveredHosts(const Watcher& watcher) {
    // Must not notify: notifyDiscoveryChanged calls this method for each watcher and would be
    // entered again in the middle of its round.
    purgeExpiredDiscoveredHosts(false);
    QList<LocalSyncDiscoveredHost> hosts;
    for (const LocalSyncDiscoveredHost& host : discoveredHosts()) {
        if (watcher.accountFingerprint.isEmpty() || host.ownerUserId != watcher.accountFingerprint) continue;
        // Leaves out this device's own announcement, which its listener may receive as well.
        if (watcher.currentDeviceId && host.deviceId == *watcher.currentDeviceId) continue;
        hosts << host;
    }
    // Sorts by label, and among equal labels the latest seen comes first: "Desk" seen at 10,
    // "Desk" at 20 and "Attic" at 5 come out as Attic, Desk (20), Desk (10).
    std::stable_sort(hosts.begin(), hosts.end(), [](const LocalSyncDiscoveredHost& a, const LocalSyncDiscoveredHost& b) {
        if (a.deviceLabel != b.deviceLabel) return a.deviceLabel < b.deviceLabel;
        return a.lastSeenAt > b.lastSeenAt;
    });
    return hosts;
}

void LocalNetworkSyncService::notifyDiscoveryChanged() {
    const auto watchers = watchers_;  // a handler may cancel its own watch
    for (const auto& watcher : watchers) {
        // The flags are read again for each watcher, so one that an earlier handler cancelled in
        // this same round gets nothing more.
        if (watcher->listening && !watcher->cancelled && watcher->handlers.onValue) {
            watcher->handlers.onValue(filteredDiscoveredHosts(*watcher));
        }
    }
}

// Registers the watch and starts it without waiting; failures arrive through onError followed by
// onDone. Cancelling twice, or after the service is gone, does nothing.
WatchSubscription LocalNetworkSyncService::watchDiscoveredHosts(std::optional<QString> currentDeviceId, QString userId,
                                                                WatchHandlers<QList<LocalSyncDiscoveredHost>> handlers) {
    auto watcher = std::make_shared<Watcher>();
    watcher->currentDeviceId = std::move(currentDeviceId);
    watcher->accountFingerprint = createLocalSyncAccountFingerprint(userId).getOrElse(noAccountFingerprint);
    watcher->handlers = std::move(handlers);
    watchers_.push_back(watcher);
    (void)beginDiscoveryWatching(watcher);
    return WatchSubscription(watcher, [this, alive = std::weak_ptr<bool>(alive_), weak = std::weak_ptr<Watcher>(watcher)] {
        const auto live = weak.lock();
        if (alive.expired() || !live || live->cancelled) return;
        live->cancelled = true;
        std::erase(watchers_, live);
        // Releases only what this watch already holds. If the acquire is still pending,
        // beginDiscoveryWatching sees the cancelled flag when it resumes and releases it there.
        if (live->holdsAcquire) {
            live->holdsAcquire = false;
            (void)endDiscoveryWatching();
        }
    });
}

// Acquires discovery support, opens the listener and then delivers the first list. It keeps only a
// weak handle while it waits, and after each wait it checks that the service still exists.
QCoro::Task<> LocalNetworkSyncService::beginDiscoveryWatching(std::weak_ptr<Watcher> weak) {
    const std::weak_ptr<bool> alive = alive_;
    // Counted before the wait, so that dispose also sees an acquire that is still under way.
    ++discoveryWatchCount_;
    const auto acquired = co_await discoverySupport_.acquire();
    if (alive.expired()) co_return;
    const auto watcher = weak.lock();
    const auto fail = [this](const std::shared_ptr<Watcher>& failed, const QString& error) {
        if (!failed || failed->cancelled) return;
        failed->cancelled = true;
        std::erase(watchers_, failed);
        if (failed->handlers.onError) failed->handlers.onError(error);
        if (failed->handlers.onDone) failed->handlers.onDone();
    };
    if (acquired.isFailure()) {
        // Nothing was acquired, so the count drops without a release. It may already be 0 if
        // dispose ran during the wait.
        if (discoveryWatchCount_ > 0) --discoveryWatchCount_;
        fail(watcher, acquired.error());
        co_return;
    }
    if (!watcher || watcher->cancelled) {
        co_await endDiscoveryWatching();  // the watch was cancelled while it was being acquired
        co_return;
    }
    watcher->holdsAcquire = true;
    const auto listening = ensureDiscoveryListener();
    if (listening.isFailure()) {
        log(QStringLiteral("watchDiscoveredHosts listener failed"), kLocalSyncServiceComponent, LogLevel::warning, listening.error());
        // Cleared before the wait, so that a cancellation during it does not release a second
        // time.
        watcher->holdsAcquire = false;
        co_await endDiscoveryWatching();
        if (alive.expired()) co_return;
        fail(watcher, listening.error());
        co_return;
    }
    // The first list goes through the event loop, never inside the call that started watching.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive, weak] {
            const auto live = weak.lock();
            if (alive.expired() || !live || live->cancelled) return;
            // From here on notifyDiscoveryChanged includes this watch. Its first list is delivered
            // even when it is empty, so the listener learns that the search is running.
            live->listening = true;
            if (live->handlers.onValue) live->handlers.onValue(filteredDiscoveredHosts(*live));
        },
        Qt::QueuedConnection);
}

QCoro::Task<> LocalNetworkSyncService::endDiscoveryWatching() {
    if (discoveryWatchCount_ <= 0) co_return;
    // Lowered before the wait, so that another call or dispose running meanwhile does not release
    // the same acquire again.
    --discoveryWatchCount_;
    const auto released = co_await discoverySupport_.release();
    if (released.isFailure()) log(QStringLiteral("discovery release failed"), kLocalSyncServiceComponent, LogLevel::warning, released.error());
}

// Ends hosting, receiving and discovery, and finishes when the outstanding acquires have been
// released.
QCoro::Task<> LocalNetworkSyncService::dispose() {
    const std::weak_ptr<bool> alive = alive_;
    stopHostSession();
    receiver_.dispose();
    discoveryPurgeTimer_.reset();
    discoverySocket_.reset();
    // Empties the member before calling the handlers, so the loop runs over its own list whatever
    // they do to watchers_.
    const auto watchers = std::exchange(watchers_, {});
    for (const auto& watcher : watchers) {
        watcher->cancelled = true;
        watcher->holdsAcquire = false;
        if (watcher->listening && watcher->handlers.onDone) watcher->handlers.onDone();
    }
    while (discoveryWatchCount_ > 0) {
        --discoveryWatchCount_;
        const auto released = co_await discoverySupport_.release();
        // The service may have been destroyed during the wait, and the loop condition reads a
        // member.
        if (alive.expired()) co_return;
        if (released.isFailure()) log(QStringLiteral("discovery release failed"), kLocalSyncServiceComponent, LogLevel::warning, released.error());
    }
}

}  // namespace sk
