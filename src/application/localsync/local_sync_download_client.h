#pragma once

#include "application/errors/any_error.h"
#include "application/localsync/local_sync_discovery.h"
#include "application/localsync/local_sync_lan_addresses.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace sk {

class LocalSyncHttpTransport;
class TimerSource;

// The wait for a sender's "/health" answer, the whole exchange.
inline constexpr std::chrono::milliseconds kLocalSyncProbeTimeLimit{6'000};
// The wait for the download's head, and the longest the download may go without a byte.
inline constexpr std::chrono::milliseconds kLocalSyncDownloadSilenceLimit{180'000};
// An error answer is read this far at most.
inline constexpr qsizetype kLocalSyncMaxErrorReplyBytes = 64 * 1024;
// The name a received backup is shown under when the sender gives none.
inline const QString kLocalSyncDefaultDownloadName = QStringLiteral("local-sync.kall");

// One sender address to fetch from.
struct LocalSyncTarget {
    QString host;
    std::uint16_t port = kLocalSyncDefaultHttpPort;

    // The host, ":" and the port.
    QString displayValue() const;
    QUrl healthUrl() const;
    QUrl downloadUrl() const;

    bool operator==(const LocalSyncTarget&) const = default;
};

// The text, trimmed, read as the authority of an "http://" address whose host the policy counts
// as this network's; port 45877 when it names none. Fails with the sentence to show: "Enter the
// host device address from the sharing device.", "Enter a valid LAN address like
// 192.168.1.20:45877." or "Local sync only works with a private LAN or Wi-Fi address from the same
// network.".
Result<LocalSyncTarget, QString> parseLocalSyncTarget(const QString& text, const LanHostPolicy& policy);

// The sentence of a sender's error answer: its JSON "error" in text form when it has one, else
// the sentence for the status.
QString localSyncRemoteErrorText(int status, const QByteArray& body);

// A sender's file-name header as it may be shown: its base name without control characters,
// ending in ".kall"; "local-sync.kall" when nothing is left.
QString localSyncShownFileName(const QByteArray& header);

// What the download client sends through and writes into; everything must outlive it.
struct LocalSyncDownloadClientParts {
    LocalSyncHttpTransport& transport;
    TimerSource& timers;
    const LanHostPolicy& hostPolicy;
    // The program's own temporary folder, where the backup is written (empty: nothing can be).
    std::function<QString()> temporaryDirectory;
};

// What to fetch: the sender's candidate addresses in the order to try, the pairing code as
// typed (sent as it is, possibly empty), a scanned ticket's session id and nonce, and the size
// the sender announced (0 when unknown).
struct LocalSyncDownloadRequest {
    QStringList candidates;
    QString pairingCode;
    std::optional<QString> sessionId;
    std::optional<QString> nonce;
    std::int64_t expectedSizeBytes = 0;
};

// The receiving side of a transfer: reaches a sharing device at the first of its candidate
// addresses that answers and streams its full backup into a file of ours in the program's
// temporary folder. Candidates are tried one after another; a failed download leaves no file.
// Main thread only.
class LocalSyncDownloadClient {
public:
    explicit LocalSyncDownloadClient(LocalSyncDownloadClientParts parts);

    // The backup of the first candidate that is a LAN target, answers its "/health" probe (200,
    // 404 or 405) within 6 s and then sends it whole. Fails with a StateError: "Sign in on this
    // device before receiving local sync.", "No sender device endpoint is available for Local
    // Sync.", or the last candidate's failure.
    QCoro::Task<Result<LocalSyncDownloadResult, AnyError>> downloadFromHostCandidates(std::optional<QString> userId,
                                                                                     LocalSyncDownloadRequest request);

private:
    QCoro::Task<Result<Unit, QString>> probe(const LocalSyncTarget& target);
    QCoro::Task<Result<LocalSyncDownloadResult, QString>> download(const LocalSyncTarget& target, const QString& userId,
                                                                  const LocalSyncDownloadRequest& request,
                                                                  const QString& folder);

    LocalSyncDownloadClientParts parts_;
};

}  // namespace sk
