#pragma once

#include "application/archive/archive_import_preview.h"
#include "application/catalog/catalog_shared_run.h"
#include "application/catalog/professional_template_catalog_values.h"
#include "application/catalog/stored_packages_watch.h"
#include "application/catalog/template_catalog_entry.h"
#include "application/connections/http_access.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QDir>
#include <QFuture>
#include <QList>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <QHash>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace sk {

class AppSettingsStore;
class Clock;
class TimerSource;

// The professional pack ("Pro Shop") as the catalog service reaches it.
class ProfessionalTemplateCatalogGateway {
public:
    virtual ~ProfessionalTemplateCatalogGateway() = default;

    // The cached professional catalog; refreshed from the worker first when nothing is cached.
    // Never fails: the empty manifest when there is nothing to show.
    virtual QCoro::Task<TemplateCatalogManifest> loadCatalog() = 0;
    // Fetches the worker's manifest and the packages that are new or changed, and only then
    // replaces the cache.
    virtual QCoro::Task<Result<ProfessionalTemplateCatalogRefreshOutcome, ProfessionalTemplateCatalogError>>
    refreshCatalog() = 0;
    // The last refresh's status; the empty value when none can be read.
    virtual ProfessionalTemplateCatalogCacheInfo loadCacheInfo() const = 0;
    // The stored package of a cached professional entry, checked against its hash.
    virtual Result<QByteArray, ProfessionalTemplateCatalogError> loadArchiveBytes(const TemplateCatalogEntry& entry) const = 0;
};

// Checks package bytes as a forms package, given its file name: SectionArchiveService's
// validateArchive with the forms kind.
using ProfessionalTemplateCatalogArchiveValidator =
    std::function<QCoro::Task<ArchiveImportPreview>(QByteArray bytes, QString fileName)>;

// What the client is built from; everything borrowed must outlive it and its tasks.
struct ProfessionalTemplateCatalogClientParts {
    AppSettingsStore& settings;  // the "app_settings" box
    ProfessionalTemplateCatalogArchiveValidator validateArchive;
    HttpSender& http;
    TimerSource& timers;
    const Clock& clock;
    QString appDataDirectory;
    QString workerUrl;  // the configured worker address, untrimmed
};

// The Pro Shop's client: fetches the worker's "manifest.json" and the packages it lists, checks
// each package against its SHA-256 and as a forms package, keeps one copy of each under
// kArchivesFolder of the data folder named by its hash, and keeps the resulting manifest and
// the cache info in the settings box, so that the shop shows and installs without a connection.
//
// Safety: the worker's address is https (http only for this computer); packages and redirects
// are fetched only on its origin; the manifest may be at most 4 MiB and a package 64 MiB,
// counted while they stream; a request that gets no bytes for 20 s fails; server texts are
// shown up to 200 characters without control characters; a stored package is hashed before it
// is installed, and before it is reused unless this client hashed or wrote it and its size and
// modification time are still what they were then, or the kernel noted no change in the
// packages' folder since this client last looked at the files; one entry id twice refuses the manifest. Concurrent loads share one
// load and concurrent refreshes one refresh. Main thread only.
class ProfessionalTemplateCatalogClient final : public ProfessionalTemplateCatalogGateway {
public:
    static inline const QString kManifestKey = QStringLiteral("template_catalog.professional_manifest_v1");
    static inline const QString kCacheInfoKey = QStringLiteral("template_catalog.professional_cache_info_v1");
    static inline const QString kArchivesFolder = QStringLiteral("template_catalog/professional/archives");
    static constexpr std::int64_t kMaxManifestBytes = 4 * 1024 * 1024;
    static constexpr std::int64_t kMaxPackageBytes = 64 * 1024 * 1024;
    static constexpr std::chrono::milliseconds kStallLimit{20'000};

    explicit ProfessionalTemplateCatalogClient(ProfessionalTemplateCatalogClientParts parts);
    // Waits for the workers it started; a load or refresh resumed later ends without touching it.
    ~ProfessionalTemplateCatalogClient() override;
    ProfessionalTemplateCatalogClient(const ProfessionalTemplateCatalogClient&) = delete;
    ProfessionalTemplateCatalogClient& operator=(const ProfessionalTemplateCatalogClient&) = delete;

    QCoro::Task<TemplateCatalogManifest> loadCatalog() override;
    QCoro::Task<Result<ProfessionalTemplateCatalogRefreshOutcome, ProfessionalTemplateCatalogError>> refreshCatalog()
        override;
    ProfessionalTemplateCatalogCacheInfo loadCacheInfo() const override;
    // Fails with "This Pro template is no longer cached on this device. Refresh the Pro Shop and
    // try again." when the stored file is missing, unreadable or no longer matches its hash.
    Result<QByteArray, ProfessionalTemplateCatalogError> loadArchiveBytes(const TemplateCatalogEntry& entry) const override;

    // The worker's base address: the configured one trimmed, its path ending in "/".
    Result<QUrl, ProfessionalTemplateCatalogError> baseUrl() const;

private:
    struct RemoteManifest;
    struct PendingPackage;
    // Downloads at once: as many as the HTTP client opens connections to one host, so that none
    // waits in its queue while its stall limit runs.
    static constexpr std::size_t kDownloadsAtOnce = 6;
    // Packages downloading, checked or written at once while the next ones download.
    static constexpr std::size_t kPackagesCheckedAtOnce = 16;
    using RefreshResult = Result<ProfessionalTemplateCatalogRefreshOutcome, ProfessionalTemplateCatalogError>;

    // A stored package as this client last found it matching its hash (or the packages' folder
    // as it last left it).
    struct VerifiedFile {
        std::uintmax_t size = 0;
        std::int64_t modifiedNs = 0;
        std::uint64_t inode = 0;
        bool operator==(const VerifiedFile&) const = default;
    };
    // The packages' folder after the last collection, and the files it kept.
    struct CollectedFolder {
        QSet<QString> kept;
        VerifiedFile folder;
    };
    static std::optional<VerifiedFile> fileState(const QString& path);
    using FileStates = QHash<QString, std::optional<VerifiedFile>>;  // by path

    // What the last refresh left, when it ended well: the worker's manifest it read, the cached
    // manifest's text it left stored, and its count of entries.
    struct SettledRefresh {
        std::shared_ptr<const RemoteManifest> remote;
        QString manifestText;
        qsizetype entryCount = 0;
    };

    QCoro::Task<TemplateCatalogManifest> loadCatalogOnce();
    QCoro::Task<RefreshResult> refreshOnce();
    // A refresh that found the worker's manifest and the stored files as the last one left
    // them: only its moment is recorded.
    RefreshResult recordUnchangedRefresh(const SettledRefresh& settled);
    // Whether the packages' folder watch holds the entries' files as this client last hashed or
    // wrote them (arming it again and looking at each file when it noted a change).
    bool watchFilesAsVerified(const QList<TemplateCatalogEntry>& entries);
    // Arms the packages' folder watch, then looks at the cached packages' files in a worker.
    QFuture<FileStates> lookAtCachedFiles(const TemplateCatalogManifest& cached);
    // Writes the text under the key unless it is stored already.
    Result<Unit, ProfessionalTemplateCatalogError> storeText(const QString& key, const QString& text);
    QCoro::Task<Result<RemoteManifest, ProfessionalTemplateCatalogError>> fetchRemoteManifest(QUrl base);
    QCoro::Task<Result<QByteArray, ProfessionalTemplateCatalogError>> downloadPackage(QUrl base, TemplateCatalogEntry entry);
    // The downloaded package checked as a forms package, hashed and stored; its failures as when
    // it is hashed first. Its path under the data folder. `code` gets the package's own code when
    // the entry has none.
    QCoro::Task<Result<QString, ProfessionalTemplateCatalogError>> storePackage(TemplateCatalogEntry entry, QByteArray bytes,
                                                                                std::optional<QString>* code);
    std::optional<QString> storedManifestText() const;
    std::optional<TemplateCatalogManifest> readCachedManifest() const;
    std::optional<TemplateCatalogManifest> readCachedManifest(const std::optional<QString>& text) const;
    // The stored file's bytes when it is there and matches the hash its name gives.
    std::optional<QByteArray> readStoredPackage(const QString& assetPath, const QString& sha256) const;
    // Whether the stored file matches its hash: known without reading it when it is unchanged
    // since this client last hashed or wrote it. `looked` may hold the file's state as looked at
    // a moment before, taken instead of a new look.
    bool storedPackageMatches(const QString& assetPath, const QString& sha256, const FileStates* looked = nullptr) const;
    QString storedPackagePath(const QString& assetPath) const;
    void collectUnreferencedPackages(const QList<TemplateCatalogEntry>& entries) const;
    TemplateCatalogEntry withCachedCode(TemplateCatalogEntry entry) const;
    void rememberVerified(const QString& path) const;
    // Keeps a worker this client started, so that it can wait for it when it goes.
    void keepWorking(const QFuture<void>& work);

    ProfessionalTemplateCatalogClientParts parts_;
    QDir appDataFolder_;
    StoredPackagesWatch packagesWatch_;  // the packages' folder
    // The last refresh's end, while nothing has shown it out of date; a copy found damaged drops it.
    mutable std::shared_ptr<const SettledRefresh> settled_;
    mutable QHash<QString, VerifiedFile> verified_;  // by the stored file's path
    mutable std::optional<CollectedFolder> lastCollected_;
    std::shared_ptr<const RemoteManifest> lastRemote_;  // the worker's manifest as last read, with its bytes' hash
    // The cached manifest's text in the settings box as last read, and the professional manifest read from it.
    mutable std::shared_ptr<const std::pair<QString, TemplateCatalogManifest>> lastCached_;
    std::shared_ptr<CatalogSharedRun<TemplateCatalogManifest>> load_;
    std::shared_ptr<CatalogSharedRun<RefreshResult>> refresh_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    QList<QFuture<void>> working_;
};

// The relative path of a stored package: kArchivesFolder, "/", the hash and ".kfrm"; none unless
// `sha256` is 64 lower-case hexadecimal digits.
std::optional<QString> professionalTemplateCatalogArchivePath(const QString& sha256);
// The code of a forms package's first form as the catalog shows it (trimmed, upper-cased, only
// "A" to "Z" and "0" to "9", the first three of them); none when the package does not read so.
std::optional<QString> professionalTemplateCatalogArchiveCode(const QByteArray& package);

}  // namespace sk
