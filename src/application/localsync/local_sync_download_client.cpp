/*
 * Fetches a full backup over HTTP from another device on the local network.
 * downloadFromHostCandidates drives the rest: each candidate text becomes a LocalSyncTarget, a
 * short probe asks whether it answers, and only then does download post the pairing code and
 * stream the reply into a reserved file. Failures travel upwards as sentences ready to show, and
 * the driver wraps the last of them in a StateError. The steps share no state beyond the parts
 * given at construction; the requester, request and folder are passed along by reference within
 * the driver's coroutine.
 */
#include "application/localsync/local_sync_download_client.h"

#include "application/account/capped_download.h"
#include "application/archive/section_archive_service.h"
#include "application/localsync/local_sync_http_transport.h"
#include "application/localsync/local_sync_wire.h"
#include "application/update/package_download.h"
#include "application/update/package_download_run.h"
#include "core/logging/log.h"

#include <QFile>
#include <QTemporaryFile>

#include <memory>

namespace sk {

namespace {

const QString kDownloadClientComponent = QStringLiteral("LocalSyncDownloadClient");

QString unreachableSenderText() {
    return QStringLiteral(
        "Unable to reach the sharing device on this network. Make sure Local Sync is still active on the other device and try "
        "again.");
}

// A 404 or 405 still proves that an HTTP server answers at the address, so the download is tried
// even where "/health" is not served.
bool isReachableProbeStatus(int status) { return status == 200 || status == 404 || status == 405; }

// Why a download that got a 200 was given up, in the words shown for it.
QString downloadFailureText(const PackageDownloadOutcome& outcome, const std::optional<qint64>& announcedLength,
                            std::int64_t expectedSizeBytes) {
    using Kind = PackageDownloadOutcome::Kind;
    // The wrongLength checks run in order, the last sentence being what remains. With 4000 bytes
    // expected and 5000 announced, the sizes disagree; with 5000 expected, or 0 for unknown, an
    // announced 5000 within the limit means the transfer itself fell short.
    switch (outcome.kind) {
    case Kind::timedOut:
        return QStringLiteral("The sharing device stopped sending the backup for 3 minutes. Try again.");
    case Kind::tooLarge:
        return QStringLiteral("The sharing device sent more than the backup size it announced.");
    case Kind::wrongLength:
        if (!announcedLength) return QStringLiteral("The sharing device did not announce the size of the backup.");
        if (*announcedLength > kMaxFullBackupEstimatedBytes) {
            return QStringLiteral("The backup on the sharing device is larger than a full backup may be.");
        }
        if (expectedSizeBytes > 0 && *announcedLength != expectedSizeBytes) {
            return QStringLiteral("The backup on the sharing device is not the size it announced.");
        }
        return QStringLiteral("The download ended before the whole backup came from the sharing device.");
    case Kind::failed:
        return outcome.error;
    // download deals with these two kinds before asking for a text; they are listed so that the
    // switch names them too.
    case Kind::badStatus:
    case Kind::complete:
        break;
    }
    return outcome.error;
}

// A new empty file of ours for the backup, never executable; empty when none can be made.
QString reserveDownloadFile(const QString& folder) {
    QTemporaryFile file(folder + QStringLiteral("/local-sync-XXXXXX.kall"));
    // The file has to outlast this local object: its path is handed on and written to later. From
    // here on, removing it is up to the caller.
    file.setAutoRemove(false);
    if (!file.open()) return {};
    return file.fileName();
}

}  // namespace

QString LocalSyncTarget::displayValue() const { return host + QLatin1Char(':') + QString::number(port); }

QUrl LocalSyncTarget::healthUrl() const { return QUrl(QStringLiteral("http://") + displayValue() + QStringLiteral("/health")); }

QUrl LocalSyncTarget::downloadUrl() const {
    return QUrl(QStringLiteral("http://") + displayValue() + QStringLiteral("/download"));
}

Result<LocalSyncTarget, QString> parseLocalSyncTarget(const QString& text, const LanHostPolicy& policy) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return Failure(QStringLiteral("Enter the host device address from the sharing device."));
    const QUrl url(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return Failure(QStringLiteral("Enter a valid LAN address like 192.168.1.20:45877."));
    }
    // Checked while parsing, before any request goes out, so the pairing code is posted only to
    // hosts the policy accepts.
    if (!policy.isSupportedHost(url.host())) {
        return Failure(QStringLiteral("Local sync only works with a private LAN or Wi-Fi address from the same network."));
    }
    return Success(LocalSyncTarget{url.host(), static_cast<std::uint16_t>(url.port(kLocalSyncDefaultHttpPort))});
}

QString localSyncRemoteErrorText(int status, const QByteArray& body) {
    const auto object = parseLocalSyncJsonObject(body);
    // The other device's own sentence wins over the table below, which serves for bodies that are
    // not a JSON object or carry no "error".
    if (object) {
        if (const auto error = localSyncJsonTextForm(*object, "error")) return *error;
    }
    switch (status) {
    case 400: return QStringLiteral("The receiving device rejected this Local Sync request.");
    case 401: return QStringLiteral("The pairing code was rejected by the host device.");
    case 403: return QStringLiteral("Both devices must be signed in to the same account before using local sync.");
    case 408:
        return QStringLiteral("The host device took too long to respond. Keep both devices on the same network and try again.");
    case 409: return QStringLiteral("The receiving device is no longer accepting this Local Sync session.");
    case 410: return QStringLiteral("The sharing session is no longer active on the host device.");
    default: return QStringLiteral("Local sync failed with status %1.").arg(status);
    }
}

QString localSyncShownFileName(const QByteArray& header) {
    QString name = QString::fromUtf8(header);
    // lastIndexOf gives -1 when a separator is absent, so a plain name is kept from position 0.
    // Both separators count, as the sender may run another system: "a/b\c.kall" becomes "c.kall".
    name = name.mid(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    // Format characters include the invisible ones that reverse text direction, which could make a
    // name read differently from what it is. Trimming comes afterwards because removal can expose
    // spaces at the ends.
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; });
    name = name.trimmed();
    if (name.isEmpty()) return kLocalSyncDefaultDownloadName;
    // "Backup.KALL" stays as it is, "backup.zip" becomes "backup.zip.kall". The result is for
    // display; the file on disk keeps its reserved name.
    if (!name.endsWith(QStringLiteral(".kall"), Qt::CaseInsensitive)) name += QStringLiteral(".kall");
    return name;
}

LocalSyncDownloadClient::LocalSyncDownloadClient(LocalSyncDownloadClientParts parts) : parts_(std::move(parts)) {}

QCoro::Task<Result<LocalSyncDownloadResult, AnyError>> LocalSyncDownloadClient::downloadFromHostCandidates(
    std::optional<QString> userId, LocalSyncDownloadRequest request) {
    const QString requester = userId.value_or(QString()).trimmed();
    if (requester.isEmpty()) co_return Failure(localSyncStateError(QStringLiteral("Sign in on this device before receiving local sync.")));
    QStringList candidates;
    for (const QString& raw : request.candidates) {
        const QString candidate = raw.trimmed();
        // Duplicates are dropped by text, keeping the first, so the order to try is preserved. An
        // address with and without the default port counts as two.
        if (!candidate.isEmpty() && !candidates.contains(candidate)) candidates << candidate;
    }
    if (candidates.isEmpty()) co_return Failure(localSyncStateError(QStringLiteral("No sender device endpoint is available for Local Sync.")));
    const QString folder = parts_.temporaryDirectory ? parts_.temporaryDirectory() : QString();
    if (folder.isEmpty()) {
        co_return Failure(localSyncStateError(QStringLiteral("The program's temporary folder cannot be used, so no backup can be received.")));
    }

    // Each failure replaces the one before. The list is not empty here and each pass either
    // returns or sets this, so a sentence is there after the loop.
    QString lastFailure;
    for (const QString& candidate : candidates) {
        const auto target = parseLocalSyncTarget(candidate, parts_.hostPolicy);
        if (target.isFailure()) {
            lastFailure = target.error();
            continue;
        }
        // The probe's 6 s limit keeps a dead address from costing the 180 s the download may wait.
        const auto reachable = co_await probe(target.value());
        if (reachable.isFailure()) {
            lastFailure = reachable.error();
            continue;
        }
        auto downloaded = co_await download(target.value(), requester, request, folder);
        if (downloaded.isSuccess()) co_return Success(std::move(downloaded.value()));
        lastFailure = downloaded.error();
    }
    co_return Failure(localSyncStateError(lastFailure));
}

// The target is a reference and a coroutine does not copy what it refers to; the caller awaits at
// once, which keeps its own target alive until this ends.
QCoro::Task<Result<Unit, QString>> LocalSyncDownloadClient::probe(const LocalSyncTarget& target) {
    HttpRequest health;
    health.url = target.healthUrl();
    const CappedDownload answer = co_await readCapped(parts_.transport.send(health), parts_.timers,
                                                      kLocalSyncProbeTimeLimit, kLocalSyncMaxErrorReplyBytes);
    switch (answer.ending) {
    case CappedDownload::Ending::answered:
    // A body over the limit still came with a status, and the status is what decides here.
    case CappedDownload::Ending::tooLarge:
        // Without a status there was no HTTP answer, so this joins the unreachable endings below.
        if (answer.status == 0) break;
        if (isReachableProbeStatus(answer.status)) co_return Success(Unit{});
        co_return Failure(localSyncRemoteErrorText(answer.status, answer.body));
    case CappedDownload::Ending::refusedAddress:
    case CappedDownload::Ending::timedOut:
    case CappedDownload::Ending::failed:
        break;
    }
    log(QStringLiteral("probe failed target=%1").arg(target.displayValue()), kDownloadClientComponent, LogLevel::warning);
    co_return Failure(unreachableSenderText());
}

QCoro::Task<Result<LocalSyncDownloadResult, QString>> LocalSyncDownloadClient::download(const LocalSyncTarget& target,
                                                                                       const QString& userId,
                                                                                       const LocalSyncDownloadRequest& request,
                                                                                       const QString& folder) {
    Json body = Json::object();
    body["pairingCode"] = request.pairingCode.toStdString();
    body["requesterUserId"] = userId.toStdString();
    // A blank session id or nonce is left out rather than sent empty; one that is present goes out
    // untrimmed.
    if (request.sessionId && !request.sessionId->trimmed().isEmpty()) body["sessionId"] = request.sessionId->toStdString();
    if (request.nonce && !request.nonce->trimmed().isEmpty()) body["sessionNonce"] = request.nonce->toStdString();
    // Reserved before the request, so an unusable folder fails without making the sender start a
    // transfer.
    const QString path = reserveDownloadFile(folder);
    if (path.isEmpty()) co_return Failure(QStringLiteral("The program's temporary folder cannot be used, so no backup can be received."));

    HttpRequest post;
    post.url = target.downloadUrl();
    post.verb = QByteArrayLiteral("POST");
    post.addHeader("content-type", "application/json");
    post.body = dumpJson(body).toUtf8();
    // The head is kept as it comes: the run lets the reply go when it ends.
    auto head = std::make_shared<std::pair<QByteArray, std::optional<qint64>>>();
    PackageDownloadRules rules;
    // The lambda holds its own share of head, and both values are read after the run: the name on
    // success, the announced length to explain a failure.
    rules.onHead = [head](const HttpReply& reply) {
        head->first = reply.rawHeader("x-qnt-filename");
        head->second = reply.announcedLength();
    };
    rules.maxBytes = kMaxFullBackupEstimatedBytes;
    // This limits the silence between pieces, not the whole transfer, so a slow but steady
    // download may take longer.
    rules.chunkLimit = kLocalSyncDownloadSilenceLimit;
    rules.requireAnnouncedLength = true;
    rules.expectedLength = request.expectedSizeBytes;
    rules.errorBodyBytes = kLocalSyncMaxErrorReplyBytes;
    const PackageDownloadOutcome outcome =
        co_await streamReplyToFile(parts_.transport.send(post), path, rules, parts_.timers);
    if (outcome.kind == PackageDownloadOutcome::Kind::complete) {
        log(QStringLiteral("download complete target=%1 bytes=%2").arg(target.displayValue()).arg(outcome.receivedBytes),
            kDownloadClientComponent);
        // The file now belongs to the caller, as nothing here removes it after success.
        co_return Success(LocalSyncDownloadResult{path, localSyncShownFileName(head->first), target.displayValue()});
    }
    // Every outcome but complete passes here, so neither a partial file nor the empty reserved one
    // stays behind when the next candidate is tried.
    QFile::remove(path);
    if (outcome.kind == PackageDownloadOutcome::Kind::badStatus) co_return Failure(localSyncRemoteErrorText(outcome.status, outcome.errorBody));
    log(QStringLiteral("download failed target=%1 received=%2").arg(target.displayValue()).arg(outcome.receivedBytes),
        kDownloadClientComponent, LogLevel::warning, outcome.error);
    co_return Failure(downloadFailureText(outcome, head->second, request.expectedSizeBytes));
}

}  // namespace sk
