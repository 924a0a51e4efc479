#include "application/catalog/professional_template_catalog_client.h"

#include "application/account/hosted_http.h"
#include "application/archive/archive_package_codec.h"
#include "application/catalog/catalog_fetch.h"
#include "application/catalog/template_catalog_json.h"
#include "application/catalog/template_catalog_json_values.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/repositories/app_settings_store.h"
#include "domain/common/digest.h"

#include <QDir>
#include <QFuture>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>
#include <sys/stat.h>
#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <system_error>
#include <vector>

namespace sk {
namespace {

using CatalogError = ProfessionalTemplateCatalogError;

const QString kProShopLog = QStringLiteral("ProfessionalTemplateCatalogClient");
const QString kPackageSuffix = QStringLiteral(".kfrm");
constexpr qsizetype kMostServerTextLength = 200;
constexpr std::int64_t kFolderTimeTickNs = 20'000'000;  // more than a coarse file time's tick

CatalogError catalogError(CatalogError::Kind kind, QString message) { return {kind, std::move(message)}; }

QString quotedTitle(const TemplateCatalogEntry& entry) { return QStringLiteral("\"%1\"").arg(entry.title); }

QString cannotDownload(const TemplateCatalogEntry& entry) {
    return QStringLiteral("Unable to download Professional template %1.").arg(quotedTitle(entry));
}

// What a refresh or load resumed after the client went ends with.
CatalogError closedError() {
    return catalogError(CatalogError::Kind::state, QStringLiteral("The Pro Shop was closed before the refresh ended."));
}

QString noLongerCached() {
    return QStringLiteral("This Pro template is no longer cached on this device. Refresh the Pro Shop and try again.");
}

bool isSha256Hex(const QString& text) {
    return text.size() == 64 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1);
}

std::optional<QString> strictUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// A worker's text as the teacher may read it: no control characters, at most 200 characters.
QString shownServerText(const QString& text) {
    QString shown;
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control) shown += c;
    return shown.trimmed().left(kMostServerTextLength).trimmed();
}

// The "error" text of a JSON error body, else the body's own text, else the fallback.
QString responseErrorText(const QByteArray& body, const QString& fallback) {
    QString text;
    if (const std::optional<QString> decoded = strictUtf8(body)) {
        if (const std::optional<Json> json = parseJson(*decoded); json && json->is_object())
            text = catalog_json::optionalText(*json, "error").value_or(QString());
    }
    if (text.isEmpty()) text = QString::fromUtf8(body).trimmed();
    text = shownServerText(text);
    return text.isEmpty() ? fallback : text;
}

bool isSuccessStatus(int status) { return status >= 200 && status < 300; }

std::optional<QString> compactArchiveCode(const Json& value) {
    const std::optional<QString> text = catalog_json::optionalText(value);
    if (!text) return std::nullopt;
    QString code;
    for (const QChar c : text->toUpper())
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) code += c;
    code.truncate(3);
    return code.isEmpty() ? std::nullopt : std::optional(code);
}

bool needsArchiveMetadata(const TemplateCatalogEntry& entry) { return !entry.code || entry.code->trimmed().isEmpty(); }

TemplateCatalogEntry withArchiveCode(TemplateCatalogEntry entry, const QByteArray& package) {
    if (!needsArchiveMetadata(entry)) return entry;
    const std::optional<QString> code = professionalTemplateCatalogArchiveCode(package);
    if (code && code != entry.code) entry.code = code;
    return entry;
}

// Writes the package to a temporary file beside its place and renames it over it: the place
// holds a whole copy or none. The write does not wait for the disk: a copy is named by its hash
// and hashed before it is reused or installed (by a later run always), so one that a power cut
// left short counts as missing and is fetched again. The error's text, none when written.
std::optional<QString> writeCachedPackageFile(const QString& path, const QByteArray& bytes) {
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) return file.errorString();
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), failed);
    if (failed) return QString::fromStdString(failed.message());
    file.setAutoRemove(false);
    return std::nullopt;
}

std::optional<Json> storedJson(const AppSettingsStore& settings, const QString& key) {
    const auto stored = settings.read(key);
    if (stored.isFailure()) return std::nullopt;
    const std::optional<QString> text = stored.value().text();
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    return parseJson(*text);
}

}  // namespace

struct ProfessionalTemplateCatalogClient::RemoteManifest {
    TemplateCatalogManifest manifest;
    QString sha256;
    QByteArray bytes;  // as the worker sent them
};

struct ProfessionalTemplateCatalogClient::PendingPackage {
    std::size_t slot = 0;  // the entry's place in the refreshed list
    bool isDownloading = false;
    QCoro::Task<Result<QByteArray, CatalogError>> downloading;  // while it is
    std::optional<CatalogError> downloadFailure;
    qsizetype bytes = 0;  // the package's size, once downloaded
    QCoro::Task<Result<QString, CatalogError>> storing;  // its checks and write, once downloaded
    std::optional<QString> code;  // the package's own, for an entry the worker left without one
};

std::optional<QString> professionalTemplateCatalogArchivePath(const QString& sha256) {
    if (!isSha256Hex(sha256)) return std::nullopt;
    return ProfessionalTemplateCatalogClient::kArchivesFolder + u'/' + sha256 + kPackageSuffix;
}

std::optional<QString> professionalTemplateCatalogArchiveCode(const QByteArray& package) {
    const auto decoded = ArchivePackageCodec::decode(package);
    if (decoded.isFailure()) return std::nullopt;
    if (catalog_json::optionalText(decoded.value().manifest, "packageKind") != QStringLiteral("forms")) return std::nullopt;
    const QByteArray* forms = decoded.value().file(QStringLiteral("sections/forms.json"));
    if (!forms) return std::nullopt;
    const std::optional<QString> text = strictUtf8(*forms);
    const std::optional<Json> json = text ? parseJson(*text) : std::nullopt;
    if (!json || !json->is_array() || json->empty() || !json->front().is_object()) return std::nullopt;
    return compactArchiveCode(catalog_json::member(json->front(), "code"));
}

ProfessionalTemplateCatalogClient::ProfessionalTemplateCatalogClient(ProfessionalTemplateCatalogClientParts parts)
    : parts_(std::move(parts)),
      appDataFolder_(parts_.appDataDirectory),
      packagesWatch_(appDataFolder_.filePath(kArchivesFolder)) {}

ProfessionalTemplateCatalogClient::~ProfessionalTemplateCatalogClient() {
    alive_.reset();
    for (QFuture<void>& work : working_) work.waitForFinished();
}

void ProfessionalTemplateCatalogClient::keepWorking(const QFuture<void>& work) {
    working_.removeIf([](const QFuture<void>& kept) { return kept.isFinished(); });
    working_ << work;
}

Result<QUrl, CatalogError> ProfessionalTemplateCatalogClient::baseUrl() const {
    const QString configured = parts_.workerUrl.trimmed();
    if (configured.isEmpty())
        return Failure(catalogError(
            CatalogError::Kind::state,
            QStringLiteral("Pro Shop is not configured yet. Deploy the public Worker, then set its URL in "
                           "assets/templates/professional_shop_runtime_config.json or pass "
                           "-DSK_PROFESSIONAL_SHOP_WORKER_URL=https://templates.example.workers.dev before building the app.")));
    QUrl base(configured, QUrl::StrictMode);
    // Tokens are not sent here, but what comes back is installed: https, or this computer only.
    if (!base.isValid() || base.scheme().isEmpty() || base.host().isEmpty() || !isAllowedHostedAddress(base))
        return Failure(catalogError(CatalogError::Kind::state, QStringLiteral("Pro Shop worker URL is invalid for this build.")));
    if (!base.path().endsWith(u'/')) base.setPath(base.path() + u'/');
    return Success(base);
}

QCoro::Task<TemplateCatalogManifest> ProfessionalTemplateCatalogClient::loadCatalog() {
    return joinOrStartCatalogRun(load_, alive_, [this] { return loadCatalogOnce(); });
}

QCoro::Task<Result<ProfessionalTemplateCatalogRefreshOutcome, CatalogError>> ProfessionalTemplateCatalogClient::refreshCatalog() {
    return joinOrStartCatalogRun(refresh_, alive_, [this] { return refreshOnce(); });
}

QCoro::Task<TemplateCatalogManifest> ProfessionalTemplateCatalogClient::loadCatalogOnce() {
    if (std::optional<TemplateCatalogManifest> cached = readCachedManifest(); cached && !cached->entries.isEmpty())
        co_return *std::move(cached);
    const std::weak_ptr<bool> alive = alive_;
    QCoro::Task<RefreshResult> refreshing = refreshCatalog();
    const RefreshResult refreshed = co_await std::move(refreshing);
    if (alive.expired()) co_return TemplateCatalogManifest::empty();
    if (refreshed.isFailure())
        log(QStringLiteral("The first Pro Shop load could not refresh"), kProShopLog, LogLevel::warning,
            refreshed.error().message);
    if (std::optional<TemplateCatalogManifest> cached = readCachedManifest(); cached && !cached->entries.isEmpty())
        co_return *std::move(cached);
    co_return TemplateCatalogManifest::empty();
}

QFuture<ProfessionalTemplateCatalogClient::FileStates> ProfessionalTemplateCatalogClient::lookAtCachedFiles(
    const TemplateCatalogManifest& cached) {
    // From here on, what changes in the packages' folder is noted: the files' states looked at
    // now are what the next refresh may take unchanged.
    packagesWatch_.arm();
    QStringList cachedPaths;
    for (const TemplateCatalogEntry& entry : cached.entries)
        if (professionalTemplateCatalogArchivePath(entry.archiveSha256) == entry.assetPath)
            cachedPaths << storedPackagePath(entry.assetPath);
    QFuture<FileStates> looking = QtConcurrent::run([cachedPaths] {
        FileStates states;
        for (const QString& path : cachedPaths) states.insert(path, fileState(path));
        return states;
    });
    keepWorking(QFuture<void>(looking));
    return looking;
}

QCoro::Task<ProfessionalTemplateCatalogClient::RefreshResult> ProfessionalTemplateCatalogClient::refreshOnce() {
    const std::optional<QString> cachedText = storedManifestText();
    // The refresh that last ended here left this manifest stored and no package file has changed
    // since it looked at them: when the worker's manifest is still the one it read, nothing is
    // looked at or checked again.
    const std::shared_ptr<const SettledRefresh> settled =
        settled_ && cachedText == settled_->manifestText && packagesWatch_.unchanged() ? settled_ : nullptr;
    if (!settled) settled_.reset();
    TemplateCatalogManifest cached =
        settled ? TemplateCatalogManifest::empty() : readCachedManifest(cachedText).value_or(TemplateCatalogManifest::empty());
    const auto base = baseUrl();
    if (base.isFailure()) co_return Failure(base.error());
    // The cached packages' files are looked at in a worker while the manifest downloads.
    QFuture<FileStates> lookingAtFiles = settled ? QFuture<FileStates>() : lookAtCachedFiles(cached);
    const std::weak_ptr<bool> alive = alive_;
    QCoro::Task<Result<RemoteManifest, CatalogError>> fetching = fetchRemoteManifest(base.value());
    const Result<RemoteManifest, CatalogError> remote = co_await std::move(fetching);
    if (alive.expired()) co_return Failure(closedError());
    if (remote.isFailure()) co_return Failure(remote.error());
    if (settled) {
        // (A copy found damaged meanwhile dropped what was settled.)
        if (settled_ == settled && lastRemote_ == settled->remote && packagesWatch_.unchanged()) {
            co_return recordUnchangedRefresh(*settled);
        }
        // Something moved: the whole refresh from here, over the manifest just fetched.
        settled_.reset();
        cached = readCachedManifest(cachedText).value_or(TemplateCatalogManifest::empty());
        lookingAtFiles = lookAtCachedFiles(cached);
    }
    const FileStates cachedFiles = co_await lookingAtFiles;
    if (alive.expired()) co_return Failure(closedError());

    QHash<QString, TemplateCatalogEntry> cachedById;
    for (const TemplateCatalogEntry& entry : cached.entries) cachedById.insert(entry.id, entry);
    QList<TemplateCatalogEntry> remoteEntries = remote.value().manifest.entriesFor(TemplateCatalogPackTier::professional);
    std::sort(remoteEntries.begin(), remoteEntries.end(), templateCatalogEntryComesFirst);

    // Up to kDownloadsAtOnce downloads run at once, started in the manifest's order; each
    // package's checks and its write run while the next ones download, within
    // kPackagesCheckedAtOnce packages, a new download starting only while those downloaded hold
    // less than kMaxPackageBytes. Packages settle in the manifest's order, so the first failure in
    // that order, of a download or of a check, is the refresh's.
    ProfessionalTemplateCatalogRefreshOutcome outcome;
    QList<TemplateCatalogEntry> entries;
    std::deque<PendingPackage> pending;
    std::size_t downloading = 0;
    qsizetype pendingBytes = 0;
    bool downloadFailed = false;
    std::optional<CatalogError> failure;
    // The oldest package still downloading gets its bytes, and its checks start.
    const auto landOldestDownload = [&]() -> QCoro::Task<void> {
        const auto oldest = std::find_if(pending.begin(), pending.end(),
                                         [](const PendingPackage& package) { return package.isDownloading; });
        PendingPackage& package = *oldest;
        QCoro::Task<Result<QByteArray, CatalogError>> waited = std::move(package.downloading);
        Result<QByteArray, CatalogError> bytes = co_await std::move(waited);
        package.isDownloading = false;
        --downloading;
        if (alive.expired()) {
            package.downloadFailure = closedError();
        } else if (bytes.isFailure()) {
            package.downloadFailure = bytes.error();
        } else {
            package.bytes = bytes.value().size();
            pendingBytes += package.bytes;
            package.storing = storePackage(entries.at(qsizetype(package.slot)), std::move(bytes.value()), &package.code);
            co_return;
        }
        downloadFailed = true;
    };
    const auto settleOldest = [&]() -> QCoro::Task<void> {
        if (pending.front().isDownloading) {
            QCoro::Task<void> landing = landOldestDownload();
            co_await std::move(landing);
        }
        PendingPackage& oldest = pending.front();
        if (oldest.downloadFailure) {
            failure = failure.value_or(*oldest.downloadFailure);
        } else {
            QCoro::Task<Result<QString, CatalogError>> storing = std::move(oldest.storing);
            const Result<QString, CatalogError> path = co_await std::move(storing);
            if (path.isFailure()) failure = failure.value_or(path.error());
            else {
                TemplateCatalogEntry& downloaded = entries[qsizetype(oldest.slot)];
                downloaded.assetPath = path.value();
                if (needsArchiveMetadata(downloaded) && oldest.code && oldest.code != downloaded.code)
                    downloaded.code = oldest.code;
            }
        }
        pendingBytes -= oldest.bytes;
        pending.pop_front();
    };
    QSet<QString> remoteIds;
    for (const TemplateCatalogEntry& remoteEntry : remoteEntries) {
        if (failure || downloadFailed) break;
        remoteIds.insert(remoteEntry.id);
        const auto found = cachedById.constFind(remoteEntry.id);
        const bool wasCached = found != cachedById.cend();
        if (wasCached && found->archiveSha256 == remoteEntry.archiveSha256 &&
            storedPackageMatches(found->assetPath, remoteEntry.archiveSha256, &cachedFiles)) {
            TemplateCatalogEntry kept = remoteEntry;
            kept.assetPath = found->assetPath;
            kept = withCachedCode(std::move(kept));
            entries << std::move(kept);
            continue;
        }
        while (downloading >= kDownloadsAtOnce) {
            QCoro::Task<void> landing = landOldestDownload();
            co_await std::move(landing);
        }
        while (pending.size() >= kPackagesCheckedAtOnce || (!pending.empty() && pendingBytes >= kMaxPackageBytes)) {
            QCoro::Task<void> settling = settleOldest();
            co_await std::move(settling);
        }
        if (alive.expired()) co_return Failure(closedError());
        if (failure || downloadFailed) break;
        entries << remoteEntry;
        PendingPackage& started = pending.emplace_back();
        started.slot = std::size_t(entries.size() - 1);
        started.isDownloading = true;
        started.downloading = downloadPackage(base.value(), remoteEntry);
        ++downloading;
        ++(wasCached ? outcome.updatedCount : outcome.addedCount);
    }
    // Whatever is still downloading or being checked is waited for, in order.
    while (!pending.empty()) {
        QCoro::Task<void> settling = settleOldest();
        co_await std::move(settling);
    }
    if (alive.expired()) co_return Failure(closedError());
    if (failure) co_return Failure(*failure);
    for (const QString& id : cachedById.keys())
        if (!remoteIds.contains(id)) ++outcome.removedCount;

    std::sort(entries.begin(), entries.end(), templateCatalogEntryComesFirst);
    TemplateCatalogManifest next{remote.value().manifest.catalogVersion, remote.value().manifest.generatedAt, entries};
    ProfessionalTemplateCatalogCacheInfo info{parts_.clock.now().toUtc(), remote.value().manifest.generatedAt,
                                              remote.value().sha256, std::int64_t(entries.size())};
    // A manifest that reads back as the one cached is not written again.
    std::optional<QString> storedText = cachedText;
    if (next != cached) {
        QString text = dumpJson(templateCatalogManifestToJson(next));
        if (const auto stored = storeText(kManifestKey, text); stored.isFailure()) co_return Failure(stored.error());
        storedText = std::move(text);
    }
    if (const auto stored = storeText(kCacheInfoKey, dumpJson(professionalTemplateCatalogCacheInfoToJson(info)));
        stored.isFailure())
        co_return Failure(stored.error());
    collectUnreferencedPackages(entries);
    if (storedText && watchFilesAsVerified(entries))
        settled_ = std::make_shared<const SettledRefresh>(SettledRefresh{lastRemote_, *std::move(storedText), entries.size()});
    co_return Success(outcome);
}

bool ProfessionalTemplateCatalogClient::watchFilesAsVerified(const QList<TemplateCatalogEntry>& entries) {
    if (packagesWatch_.unchanged()) return true;
    // The refresh wrote or removed files (or something else did): watched afresh from here, the
    // files must be as they were when they were hashed or written.
    if (!packagesWatch_.arm()) return false;
    return std::all_of(entries.cbegin(), entries.cend(), [this](const TemplateCatalogEntry& entry) {
        const QString path = storedPackagePath(entry.assetPath);
        const auto known = verified_.constFind(path);
        return known != verified_.cend() && fileState(path) == known.value();
    });
}

ProfessionalTemplateCatalogClient::RefreshResult ProfessionalTemplateCatalogClient::recordUnchangedRefresh(
    const SettledRefresh& settled) {
    const ProfessionalTemplateCatalogCacheInfo info{parts_.clock.now().toUtc(), settled.remote->manifest.generatedAt,
                                                    settled.remote->sha256, std::int64_t(settled.entryCount)};
    if (const auto stored = storeText(kCacheInfoKey, dumpJson(professionalTemplateCatalogCacheInfoToJson(info)));
        stored.isFailure())
        return Failure(stored.error());
    return Success(ProfessionalTemplateCatalogRefreshOutcome{});
}

Result<Unit, CatalogError> ProfessionalTemplateCatalogClient::storeText(const QString& key, const QString& text) {
    // The same text as stored is not written again (the same clock reading, the same manifest).
    if (const auto before = parts_.settings.read(key); before.isSuccess() && before.value().text() == text)
        return Success(Unit{});
    const auto stored = parts_.settings.write(key, SettingValue::ofText(text));
    if (stored.isFailure()) return Failure(catalogError(CatalogError::Kind::storage, toText(stored.error())));
    return Success(Unit{});
}

QCoro::Task<Result<ProfessionalTemplateCatalogClient::RemoteManifest, CatalogError>>
ProfessionalTemplateCatalogClient::fetchRemoteManifest(QUrl base) {
    const QString unavailable = QStringLiteral("Unable to refresh the Pro Shop right now.");
    QCoro::Task<CatalogFetchOutcome> fetching = fetchCatalogResource(
        parts_.http,
        {base.resolved(QUrl(QStringLiteral("manifest.json"))), "application/json", kMaxManifestBytes,
         [base](const QUrl& target) { return sameOrigin(base, target); }},
        parts_.timers, kStallLimit);
    const std::weak_ptr<bool> alive = alive_;
    const CatalogFetchOutcome fetched = co_await std::move(fetching);
    if (alive.expired()) co_return Failure(closedError());
    if (fetched.kind == CatalogFetchOutcome::Kind::failed)
        co_return Failure(catalogError(CatalogError::Kind::network, fetched.error));
    if (fetched.kind != CatalogFetchOutcome::Kind::answered)
        co_return Failure(catalogError(CatalogError::Kind::network, unavailable));
    if (fetched.status == 401 || fetched.status == 403)
        co_return Failure(catalogError(CatalogError::Kind::state,
                                       responseErrorText(fetched.body, QStringLiteral("Pro Shop is unavailable right now."))));
    if (!isSuccessStatus(fetched.status))
        co_return Failure(catalogError(CatalogError::Kind::state, responseErrorText(fetched.body, unavailable)));

    // The same bytes as the last manifest read are the same manifest: neither hashed nor read again.
    if (lastRemote_ && lastRemote_->bytes == fetched.body) co_return Success(*lastRemote_);
    const QString bodySha256 = sha256Hex(fetched.body);
    const std::optional<QString> text = strictUtf8(fetched.body);
    const std::optional<Json> json = text ? parseJson(*text) : std::nullopt;
    if (!json) co_return Failure(catalogError(CatalogError::Kind::format, QStringLiteral("Pro Shop manifest is not valid JSON.")));
    if (!json->is_object())
        co_return Failure(catalogError(CatalogError::Kind::format, QStringLiteral("Pro Shop manifest must be a JSON object.")));
    auto manifest = templateCatalogManifestFromJson(*json, parts_.clock);
    if (manifest.isFailure()) co_return Failure(catalogError(CatalogError::Kind::format, manifest.error().message));
    QSet<QString> ids;
    for (const TemplateCatalogEntry& entry : manifest.value().entries) {
        if (entry.packTier != TemplateCatalogPackTier::professional)
            co_return Failure(catalogError(CatalogError::Kind::format,
                                           QStringLiteral("Pro Shop manifest contains non-Pro entry \"%1\".").arg(entry.id)));
        // Cards and installations go by id: two entries of one id could not both be shown.
        if (ids.contains(entry.id))
            co_return Failure(catalogError(CatalogError::Kind::format,
                                           QStringLiteral("Pro Shop manifest contains duplicate entry \"%1\".").arg(entry.id)));
        ids.insert(entry.id);
    }
    lastRemote_ = std::make_shared<const RemoteManifest>(RemoteManifest{std::move(manifest.value()), bodySha256, fetched.body});
    co_return Success(*lastRemote_);
}

QCoro::Task<Result<QByteArray, CatalogError>> ProfessionalTemplateCatalogClient::downloadPackage(QUrl base,
                                                                                              TemplateCatalogEntry entry) {
    const QUrl address = base.resolved(QUrl(entry.assetPath));
    if (!address.isValid() || !sameOrigin(base, address))
        co_return Failure(catalogError(CatalogError::Kind::state, cannotDownload(entry)));
    QCoro::Task<CatalogFetchOutcome> fetching = fetchCatalogResource(
        parts_.http,
        {address, "application/octet-stream", kMaxPackageBytes, [base](const QUrl& target) { return sameOrigin(base, target); }},
        parts_.timers, kStallLimit);
    const CatalogFetchOutcome fetched = co_await std::move(fetching);
    if (fetched.kind == CatalogFetchOutcome::Kind::failed)
        co_return Failure(catalogError(CatalogError::Kind::network, fetched.error));
    if (fetched.kind != CatalogFetchOutcome::Kind::answered)
        co_return Failure(catalogError(CatalogError::Kind::network, cannotDownload(entry)));
    if (fetched.status == 401 || fetched.status == 403)
        co_return Failure(catalogError(
            CatalogError::Kind::state,
            responseErrorText(fetched.body, QStringLiteral("Pro Shop archive download is unavailable right now."))));
    if (fetched.status == 404)
        co_return Failure(catalogError(
            CatalogError::Kind::state,
            QStringLiteral("Professional template %1 is no longer available on the server.").arg(quotedTitle(entry))));
    if (!isSuccessStatus(fetched.status))
        co_return Failure(catalogError(CatalogError::Kind::state, responseErrorText(fetched.body, cannotDownload(entry))));
    co_return Success(fetched.body);
}

QCoro::Task<Result<QString, CatalogError>> ProfessionalTemplateCatalogClient::storePackage(TemplateCatalogEntry entry,
                                                                                          QByteArray bytes,
                                                                                          std::optional<QString>* code) {
    const std::weak_ptr<bool> alive = alive_;
    // Checked first, hashed after: checking writes nothing and takes any bytes, and a package that
    // is not the one listed fails as such whatever its checks found, so the failures come in the
    // same order as when the hash goes first, and the hash and the write share one worker.
    QCoro::Task<ArchiveImportPreview> validating = parts_.validateArchive(bytes, entry.assetFilename());
    const ArchiveImportPreview preview = co_await std::move(validating);
    if (alive.expired()) co_return Failure(closedError());
    const QString couldNotStore = QStringLiteral("Could not store the Pro template.");
    // None when the listed hash is no lower-case SHA-256, which no package's hash then matches.
    const std::optional<QString> relative = professionalTemplateCatalogArchivePath(entry.archiveSha256);
    const QString path = relative ? storedPackagePath(*relative) : QString();
    // Named by its content: a file that still matches its name is never written again. One look
    // tells that none is there, as for every new package.
    bool write = relative && preview.errors.isEmpty();
    if (write && !fileState(path)) verified_.remove(path);
    else if (write && storedPackageMatches(*relative, entry.archiveSha256)) write = false;
    // Hashed, then written with its folder made, in a worker, while the window and the next
    // download go on.
    struct Stored {
        QString sha256;
        std::optional<QString> writeError;
    };
    QFuture<Stored> storing = QtConcurrent::run([folder = QDir(parts_.appDataDirectory).filePath(kArchivesFolder), path,
                                                 listed = entry.archiveSha256, bytes, write, couldNotStore] {
        Stored stored{sha256Hex(bytes), std::nullopt};
        if (!write || stored.sha256 != listed) return stored;
        stored.writeError = QDir().mkpath(folder) ? writeCachedPackageFile(path, bytes) : couldNotStore;
        return stored;
    });
    keepWorking(QFuture<void>(storing));
    const Stored stored = co_await storing;
    if (alive.expired()) co_return Failure(closedError());
    if (stored.sha256 != entry.archiveSha256)
        co_return Failure(catalogError(
            CatalogError::Kind::format,
            QStringLiteral("Professional template %1 failed integrity verification after download.").arg(quotedTitle(entry))));
    if (!preview.errors.isEmpty()) co_return Failure(catalogError(CatalogError::Kind::format, preview.errors.first()));
    // Only an entry the worker left without a code takes its package's.
    if (needsArchiveMetadata(entry)) *code = professionalTemplateCatalogArchiveCode(bytes);
    if (stored.writeError) co_return Failure(catalogError(CatalogError::Kind::storage, *stored.writeError));
    // The bytes were hashed before they were written.
    if (write) rememberVerified(path);
    co_return Success(*relative);
}

ProfessionalTemplateCatalogCacheInfo ProfessionalTemplateCatalogClient::loadCacheInfo() const {
    const std::optional<Json> json = storedJson(parts_.settings, kCacheInfoKey);
    if (!json || !json->is_object()) return {};
    return professionalTemplateCatalogCacheInfoFromJson(*json);
}

Result<QByteArray, CatalogError> ProfessionalTemplateCatalogClient::loadArchiveBytes(const TemplateCatalogEntry& entry) const {
    std::optional<QByteArray> stored = readStoredPackage(entry.assetPath, entry.archiveSha256);
    if (!stored) return Failure(catalogError(CatalogError::Kind::format, noLongerCached()));
    return Success(*std::move(stored));
}

std::optional<QString> ProfessionalTemplateCatalogClient::storedManifestText() const {
    const auto stored = parts_.settings.read(kManifestKey);
    if (stored.isFailure()) return std::nullopt;
    return stored.value().text();
}

std::optional<TemplateCatalogManifest> ProfessionalTemplateCatalogClient::readCachedManifest() const {
    return readCachedManifest(storedManifestText());
}

std::optional<TemplateCatalogManifest> ProfessionalTemplateCatalogClient::readCachedManifest(
    const std::optional<QString>& text) const {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    // The text read last time is the manifest read from it then.
    if (!lastCached_ || lastCached_->first != *text) {
        const std::optional<Json> json = parseJson(*text);
        if (!json || !json->is_object()) return std::nullopt;
        auto manifest = templateCatalogManifestFromJson(*json, parts_.clock);
        if (manifest.isFailure()) return std::nullopt;
        TemplateCatalogManifest read = std::move(manifest.value());
        read.entries = read.entriesFor(TemplateCatalogPackTier::professional);
        lastCached_ = std::make_shared<const std::pair<QString, TemplateCatalogManifest>>(*text, std::move(read));
    }
    TemplateCatalogManifest cached = lastCached_->second;
    for (TemplateCatalogEntry& entry : cached.entries) entry = withCachedCode(std::move(entry));
    return cached;
}

TemplateCatalogEntry ProfessionalTemplateCatalogClient::withCachedCode(TemplateCatalogEntry entry) const {
    if (!needsArchiveMetadata(entry)) return entry;
    const std::optional<QByteArray> stored = readStoredPackage(entry.assetPath, entry.archiveSha256);
    return stored ? withArchiveCode(std::move(entry), *stored) : entry;
}

std::optional<QByteArray> ProfessionalTemplateCatalogClient::readStoredPackage(const QString& assetPath,
                                                                             const QString& sha256) const {
    // Only the one path a stored package can have: nothing from the settings box can point elsewhere.
    if (professionalTemplateCatalogArchivePath(sha256) != assetPath) return std::nullopt;
    const QString path = storedPackagePath(assetPath);
    // What changes between the hash and the record is hashed again next time.
    const std::optional<VerifiedFile> before = fileState(path);
    verified_.remove(path);
    QFile file(path);
    QByteArray bytes;
    if (file.size() <= kMaxPackageBytes && file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    if (!file.isOpen() || sha256Hex(bytes) != sha256) {
        // A copy found missing or damaged is never taken unchanged again.
        settled_.reset();
        return std::nullopt;
    }
    if (before && fileState(path) == before) verified_.insert(path, *before);
    return bytes;
}

bool ProfessionalTemplateCatalogClient::storedPackageMatches(const QString& assetPath, const QString& sha256,
                                                             const FileStates* looked) const {
    if (professionalTemplateCatalogArchivePath(sha256) != assetPath) return false;
    const QString path = storedPackagePath(assetPath);
    const auto known = verified_.constFind(path);
    if (known != verified_.cend()) {
        const auto seen = looked ? looked->constFind(path) : FileStates::const_iterator();
        const std::optional<VerifiedFile> now = looked && seen != looked->cend() ? seen.value() : fileState(path);
        if (now == known.value()) return true;
    }
    return readStoredPackage(assetPath, sha256).has_value();
}

std::optional<ProfessionalTemplateCatalogClient::VerifiedFile> ProfessionalTemplateCatalogClient::fileState(
    const QString& path) {
    // One look at the file for both its size and its time of change.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    return VerifiedFile{std::uintmax_t(status.st_size),
                        std::int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
                        std::uint64_t(status.st_ino)};
}

void ProfessionalTemplateCatalogClient::rememberVerified(const QString& path) const {
    if (const std::optional<VerifiedFile> state = fileState(path)) verified_.insert(path, *state);
}

QString ProfessionalTemplateCatalogClient::storedPackagePath(const QString& assetPath) const {
    return appDataFolder_.filePath(assetPath);
}

void ProfessionalTemplateCatalogClient::collectUnreferencedPackages(const QList<TemplateCatalogEntry>& entries) const {
    QDir folder(QDir(parts_.appDataDirectory).filePath(kArchivesFolder));
    QSet<QString> kept;
    for (const TemplateCatalogEntry& entry : entries) kept.insert(entry.assetFilename());
    // A folder whose entries are as this client left them, keeping the same files, has nothing
    // to collect: adding, removing or renaming a file in it changes its own time of change.
    if (lastCollected_ && lastCollected_->kept == kept && fileState(folder.path()) == lastCollected_->folder) return;
    if (!QDir().mkpath(folder.path())) return;
    bool complete = true;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::NoSort)) {
        if (!kept.contains(name) && !folder.remove(name)) {
            complete = false;
            log(QStringLiteral("Could not delete an unused Pro Shop package"), kProShopLog, LogLevel::warning, name);
        }
    }
    // File times tick coarsely: a folder changed just now could change again within the same
    // tick, so it is trusted only once its time is safely past (the file system's own clock).
    const std::optional<VerifiedFile> after = fileState(folder.path());
    const std::int64_t nowNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (complete && after && after->modifiedNs <= nowNs - kFolderTimeTickNs)
        lastCollected_ = CollectedFolder{std::move(kept), *after};
    else
        lastCollected_.reset();
}

}  // namespace sk
