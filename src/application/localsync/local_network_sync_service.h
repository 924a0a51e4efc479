#pragma once

#include "application/archive/archive_package_types.h"
#include "application/connections/network_address.h"
#include "application/errors/any_error.h"
#include "application/export/export_error.h"
#include "application/localsync/local_sync_discovery.h"
#include "application/localsync/local_sync_download_client.h"
#include "application/localsync/local_sync_lan_addresses.h"
#include "application/localsync/local_sync_network_seams.h"
#include "application/localsync/local_sync_receiver.h"
#include "application/localsync/local_sync_sessions.h"
#include "data/common/watch_stream.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

class Clock;
class LocalSyncHttpServer;
class LocalSyncHttpTransport;
struct LocalSyncHttpReply;
struct LocalSyncHttpRequest;
class PlannedCall;
class TimerSource;

// Where announcements go and are listened for; the group stays on this network segment.
inline const NetworkAddress kLocalSyncMulticastGroup{QStringLiteral("239.255.61.77")};
inline constexpr std::uint16_t kLocalSyncDiscoveryPort = 45878;
inline constexpr std::chrono::milliseconds kLocalSyncAdvertInterval{2000};
inline constexpr std::chrono::milliseconds kLocalSyncDiscoveryPurgeInterval{1000};
inline constexpr std::int64_t kLocalSyncSenderSilenceMicroseconds = 7'000'000;
// Senders kept at most; a new one beyond it drops the one heard from longest ago.
inline constexpr int kLocalSyncMaxDiscoveredHosts = 64;
// Rejected downloads a sharing session takes before it ends as at its expiry.
inline constexpr int kLocalSyncMaxRejectedDownloads = 10;
inline constexpr std::chrono::seconds kLocalSyncDefaultHostTtl{600};

// The addresses that carry this network and the interfaces they are on (sorted by name, then
// index): the routable ones when there are any, otherwise the link-local ones.
struct LocalSyncLanInterfaceState {
    QStringList addresses;
    QList<LanInterface> interfaces;
};

// The addresses of the listed interfaces that the policy counts as this network's.
LocalSyncLanInterfaceState resolveLocalSyncLanInterfaces(const QList<LanInterface>& listed, const LanHostPolicy& policy);

// What the Local Sync service works with; everything must outlive it.
struct LocalNetworkSyncServiceParts {
    // A full backup with deleted items, written to a file in the program's temporary folder.
    std::function<QCoro::Task<Result<ArchiveExportResult, ExportError>>()> buildFullBackup;
    const Clock& clock;
    TimerSource& timers;
    SecureRandom& random;
    LanInterfaceSource& interfaces;
    const LanHostPolicy& hostPolicy;
    DatagramTransport& datagrams;
    LocalSyncDiscoverySupport& discoverySupport;
    // The program's own temporary folder, where received backups are written.
    std::function<QString()> temporaryDirectory;
    // How requests go to other devices; none: an HTTP client of the service's own.
    LocalSyncHttpTransport* transport;
};

// Local Sync: the sharing side, one sharing session at a time, whose full backup file is handed
// out over HTTP to a device of the same account that knows the session's pairing code, and
// announced on the local network; the list of senders heard from; and the receiving side, which
// downloads a sender's backup and can open a short receive session that takes a sender's offer.
// Main thread only.
class LocalNetworkSyncService {
public:
    explicit LocalNetworkSyncService(LocalNetworkSyncServiceParts parts);
    ~LocalNetworkSyncService();
    LocalNetworkSyncService(const LocalNetworkSyncService&) = delete;
    LocalNetworkSyncService& operator=(const LocalNetworkSyncService&) = delete;

    // Stops a running session, builds the backup, chooses the LAN addresses and serves the
    // backup on them at port 45877 (or one the system picks when it is taken) for `ttl`, and
    // announces the session. Fails, having stopped whatever it started, with the builder's error
    // or a StateError: "Sign in before starting local sync.", "No private LAN or Wi-Fi address was
    // detected on this device.", or the server's or announcement's failure.
    QCoro::Task<Result<LocalSyncHostSession, AnyError>> startHostSession(std::optional<QString> userId, Json deviceId,
                                                                         QString deviceLabel,
                                                                         std::chrono::seconds ttl = kLocalSyncDefaultHostTtl);
    // Ends the session: its server with every open connection, its announcements, its timer and
    // its backup file. Harmless without one.
    void stopHostSession();
    // The running session, if any.
    const std::optional<LocalSyncHostSession>& hostSession() const { return hostSession_; }

    // The senders of the user's account, leaving out `currentDeviceId`'s own, sorted by label
    // (equal labels newest first); delivered through the event loop once the listener runs, then
    // after every change.
    // Fails the stream when the discovery support or the listener cannot be set up.
    [[nodiscard]] WatchSubscription watchDiscoveredHosts(std::optional<QString> currentDeviceId, QString userId,
                                                        WatchHandlers<QList<LocalSyncDiscoveredHost>> handlers);
    // Every sender heard from and not yet gone, of any account, in the order first heard.
    QList<LocalSyncDiscoveredHost> discoveredHosts() const;
    int discoveryWatchCount() const { return discoveryWatchCount_; }

    // The backup of a sharing device, from the first of its candidates that answers; see
    // LocalSyncDownloadClient.
    QCoro::Task<Result<LocalSyncDownloadResult, AnyError>> downloadFromHostCandidates(std::optional<QString> userId,
                                                                                     LocalSyncDownloadRequest request);

    // A receive session of 100 s on this device's LAN addresses; see LocalSyncReceiver.
    Result<LocalSyncReceiveSession, AnyError> startReceiveSession(std::optional<QString> userId, Json deviceId,
                                                                  QString deviceLabel);
    void stopReceiveSession() { receiver_.stop(); }
    LocalSyncReceiveState receiveState() const { return receiver_.state(); }
    // The current receive state, then each change, through the event loop.
    [[nodiscard]] WatchSubscription watchReceiveState(WatchHandlers<LocalSyncReceiveState> handlers) {
        return receiver_.watch(std::move(handlers));
    }

    // Stops both sessions, the listener and its purge, ends the receive watches, and releases
    // every discovery acquire held.
    QCoro::Task<> dispose();

    // "QNT-" and four groups of four upper-case hexadecimal digits.
    QString generatePairingCode();
    // Microseconds since 1970 in decimal, "-", a random 32-bit number in lower-case hexadecimal.
    QString generateSessionId();
    // Trimmed and upper-cased; none gives the empty text.
    static QString normalizePairingCode(const std::optional<QString>& code);

private:
    struct Watcher;

    LocalSyncLanInterfaceState resolveLanInterfaces() const;
    LocalSyncHttpReply handleRequest(const LocalSyncHttpRequest& request);
    LocalSyncHttpReply handleDownload(const LocalSyncHttpRequest& request, const LocalSyncHostSession& session);
    LocalSyncHttpReply rejectDownload(int status, const QString& message);
    void scheduleSessionExpiry(const LocalSyncHostSession& session, std::chrono::milliseconds delay);
    Result<Unit, QString> startDiscoveryAdvertisement(const LocalSyncHostSession& session);
    void planAdvertisement(const QString& sessionId);
    void sendAdvertisement(const QString& sessionId);
    Result<Unit, QString> ensureDiscoveryListener();
    void planDiscoveryPurge();
    void handleDiscoveryDatagram(const QByteArray& datagram, const NetworkAddress& source);
    bool isDiscoveredHostExpired(const LocalSyncDiscoveredHost& host) const;
    void purgeExpiredDiscoveredHosts(bool notifyListeners);
    QList<LocalSyncDiscoveredHost> filteredDiscoveredHosts(const Watcher& watcher);
    void notifyDiscoveryChanged();
    QCoro::Task<> beginDiscoveryWatching(std::weak_ptr<Watcher> watcher);
    QCoro::Task<> endDiscoveryWatching();
    void removeBackupFile();

    std::function<QCoro::Task<Result<ArchiveExportResult, ExportError>>()> buildFullBackup_;
    const Clock& clock_;
    TimerSource& timers_;
    SecureRandom& random_;
    LanInterfaceSource& interfaces_;
    const LanHostPolicy& hostPolicy_;
    DatagramTransport& datagrams_;
    LocalSyncDiscoverySupport& discoverySupport_;

    std::unique_ptr<LocalSyncHttpServer> hostServer_;
    std::optional<LocalSyncHostSession> hostSession_;
    QString hostBackupPath_;  // the file being shared; removed when the session stops
    int rejectedDownloads_ = 0;
    std::uint64_t hostStarts_ = 0;  // tells a start that was overtaken by a later one
    std::vector<std::unique_ptr<DatagramSender>> advertSockets_;
    std::unique_ptr<DatagramListener> discoverySocket_;
    std::unique_ptr<PlannedCall> hostExpiryTimer_;
    std::unique_ptr<PlannedCall> advertTimer_;
    std::unique_ptr<PlannedCall> discoveryPurgeTimer_;
    std::map<QString, LocalSyncDiscoveredHost> discoveredHosts_;  // by session id
    QStringList discoveredOrder_;                                   // session ids, first heard first
    std::vector<std::shared_ptr<Watcher>> watchers_;
    int discoveryWatchCount_ = 0;
    std::unique_ptr<LocalSyncHttpTransport> ownTransport_;  // when none was given
    LocalSyncDownloadClient downloads_;
    LocalSyncReceiver receiver_;
    std::shared_ptr<bool> alive_;
};

}  // namespace sk
