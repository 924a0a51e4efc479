#pragma once

#include "application/archive/archive_import_preview.h"
#include "application/archive/archive_package_types.h"
#include "application/catalog/professional_template_catalog_values.h"
#include "application/catalog/template_catalog_entry.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace sk {

class AssetBundle;
class FormTemplateRepository;
class ProfessionalTemplateCatalogGateway;
class ProfessionalTemplateCatalogRefreshCooldownService;
class SectionArchiveService;
class TemplateCatalogRuntimeParser;
class UsageStatsService;

// What installing a catalog entry needs of the package service.
class TemplateCatalogArchiveOperations {
public:
    virtual ~TemplateCatalogArchiveOperations() = default;
    virtual QCoro::Task<ArchiveImportPreview> validateArchive(QByteArray bytes, ArchivePackageKind expectedKind,
                                                              QString fileName) = 0;
    virtual QCoro::Task<ArchiveImportStats> importBundledFormsArchive(ArchiveImportPreview preview) = 0;
};

// The package service itself; a catalog package is always checked as a forms package.
class SectionArchiveTemplateCatalogOperations final : public TemplateCatalogArchiveOperations {
public:
    explicit SectionArchiveTemplateCatalogOperations(SectionArchiveService& archives) : archives_(archives) {}
    QCoro::Task<ArchiveImportPreview> validateArchive(QByteArray bytes, ArchivePackageKind expectedKind,
                                                      QString fileName) override;
    QCoro::Task<ArchiveImportStats> importBundledFormsArchive(ArchiveImportPreview preview) override;

private:
    SectionArchiveService& archives_;
};

struct TemplateCatalogRefreshOutcome {
    QString message;  // what to show after the refresh
};

// Why a refresh did not run or failed: a running cooldown (shown as a notice), or the Pro Shop's
// own failure; the message is the sentence to show.
struct TemplateCatalogRefreshError {
    enum class Kind { coolingDown, professional, storage };

    Kind kind = Kind::professional;
    QString message;

    bool operator==(const TemplateCatalogRefreshError&) const = default;
};

inline QString toText(const TemplateCatalogRefreshError& error) { return error.message; }

struct TemplateCatalogInstallOutcome {
    QStringList warnings;                     // the import's
    std::optional<QString> installedTemplateId;  // the template the installation made, when found

    bool operator==(const TemplateCatalogInstallOutcome&) const = default;
};

struct TemplateCatalogInstallFailure {
    TemplateCatalogInstallError error = TemplateCatalogInstallError::invalidArchive;
    QString message;

    bool operator==(const TemplateCatalogInstallFailure&) const = default;
};

inline QString toText(const TemplateCatalogInstallFailure& failure) { return failure.message; }

// What the catalog service is built from; all borrowed, to outlive it and its tasks.
struct TemplateCatalogServiceParts {
    TemplateCatalogArchiveOperations& archives;
    ProfessionalTemplateCatalogRefreshCooldownService& cooldown;
    FormTemplateRepository& templates;
    UsageStatsService* usage = nullptr;  // may be absent
    const AssetBundle& assets;
    const TemplateCatalogRuntimeParser& starter;
    ProfessionalTemplateCatalogGateway& professional;
};

// The screens' one way to the template catalog: the starter pack joined with the Pro Shop, the
// Pro Shop's refresh under its cooldown, and installing an entry as new form templates. Keeps no
// state. Main thread only.
class TemplateCatalogService {
public:
    static inline const QString kLinkIdLimitMessage = QStringLiteral(
        "Delete or disconnect at least one connected form bundle before adding another one. Link IDs are limited from "
        "#A-0 to #Z-9.");

    explicit TemplateCatalogService(TemplateCatalogServiceParts parts);

    // The starter pack's basic entries and the Pro Shop's professional ones, sorted; the larger
    // version and the later time. A starter pack that cannot be built is logged and the Pro
    // Shop's entries come alone: the shop shows only those.
    QCoro::Task<TemplateCatalogManifest> loadCatalog();
    ProfessionalTemplateCatalogCacheInfo loadProfessionalCacheInfo() const;
    // Unless `bypassCooldown`, counts the attempt first (refused while a cooldown runs, no request
    // sent); the message is the Pro Shop's, with " Refresh will be available again in <time>."
    // when this attempt started a cooldown. The catalog is loaded once afterwards.
    QCoro::Task<Result<TemplateCatalogRefreshOutcome, TemplateCatalogRefreshError>> refreshCatalog(bool bypassCooldown);
    // Validates and imports the entry's package as new templates (never replacing one), reports
    // the new template's id and records the installation in the usage statistics (a failed
    // recording is ignored).
    QCoro::Task<Result<TemplateCatalogInstallOutcome, TemplateCatalogInstallFailure>> installTemplate(
        TemplateCatalogEntry entry);

private:
    std::optional<QString> findNewTemplateId(const QSet<QString>& before, const TemplateCatalogEntry& entry) const;

    TemplateCatalogServiceParts parts_;
    // A load, refresh or installation resumed after the service went ends without its parts.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sk
