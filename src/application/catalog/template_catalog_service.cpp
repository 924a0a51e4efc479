/*
 * Joins two catalogs, the starter one and the professional one, into a single sorted manifest,
 * refreshes the professional side and installs single entries as forms. An install runs in a fixed
 * order: the form ids are noted, the archive bytes fetched by the entry's tier, checked, imported,
 * and the forms listed again to find what was added. The longer operations are coroutines on
 * borrowed parts, and each holds a weak reference to the service's liveness flag, so that one
 * resumed after the service has gone ends without touching its members.
 */
#include "application/catalog/template_catalog_service.h"

#include "application/archive/section_archive_service.h"
#include "application/catalog/asset_bundle.h"
#include "application/catalog/professional_template_catalog_client.h"
#include "application/catalog/professional_template_catalog_refresh_cooldown.h"
#include "application/catalog/template_catalog_runtime_parser.h"
#include "application/usage/usage_stats_service.h"
#include "core/logging/log.h"
#include "data/repositories/form_template_repository.h"

#include <QSet>

#include <algorithm>

namespace sk {
namespace {

const QString kCatalogServiceLog = QStringLiteral("TemplateCatalogService");
// Nobody reads it: the catalog it answers has gone.
const QString kClosedMessage = QStringLiteral("The template catalog was closed meanwhile.");

TemplateCatalogInstallFailure installFailure(TemplateCatalogInstallError error, QString message) {
    return {error, std::move(message)};
}

// The cause goes only to the log; the caller gets a general message under storageError, whatever
// went wrong.
TemplateCatalogInstallFailure unexpectedInstallFailure(const QString& cause) {
    log(QStringLiteral("A catalog template could not be installed"), kCatalogServiceLog, LogLevel::warning, cause);
    return {TemplateCatalogInstallError::storageError, QStringLiteral("Unable to install this template right now.")};
}

}  // namespace

// The kind passed in is unnamed and has no effect: the bytes are checked as a forms archive
// whatever the caller asks for.
QCoro::Task<ArchiveImportPreview> SectionArchiveTemplateCatalogOperations::validateArchive(QByteArray bytes,
                                                                                          ArchivePackageKind,
                                                                                          QString fileName) {
    return archives_.validateArchive(std::move(bytes), std::move(fileName), {}, ArchivePackageKind::forms);
}

QCoro::Task<ArchiveImportStats> SectionArchiveTemplateCatalogOperations::importBundledFormsArchive(
    ArchiveImportPreview preview) {
    return archives_.importBundledFormsArchive(std::move(preview));
}

TemplateCatalogService::TemplateCatalogService(TemplateCatalogServiceParts parts) : parts_(parts) {}

QCoro::Task<TemplateCatalogManifest> TemplateCatalogService::loadCatalog() {
    // Copied into the coroutine's frame before the first suspension, because after a co_await
    // `this` may be gone and alive_ can no longer be read.
    const std::weak_ptr<bool> alive = alive_;
    QCoro::Task<Result<TemplateCatalogManifest, TemplateCatalogFormatError>> building = parts_.starter.loadCatalog();
    const Result<TemplateCatalogManifest, TemplateCatalogFormatError> starter = co_await std::move(building);
    if (alive.expired()) co_return TemplateCatalogManifest::empty();
    // The last use of a member here. What follows the next co_await works on locals alone, so the
    // flag need not be checked a second time.
    QCoro::Task<TemplateCatalogManifest> loading = parts_.professional.loadCatalog();
    const TemplateCatalogManifest professional = co_await std::move(loading);
    if (starter.isFailure()) {
        log(QStringLiteral("The starter catalog could not be built; the Pro Shop is shown alone"), kCatalogServiceLog,
            LogLevel::warning, starter.error().message);
        // Version and generation time stay those of the professional manifest; only its entries
        // are narrowed to the professional tier.
        TemplateCatalogManifest alone = professional;
        alone.entries = professional.entriesFor(TemplateCatalogPackTier::professional);
        co_return alone;
    }
    // Each source gives only entries of its own tier, so a basic entry in the professional
    // manifest is left out. Joining puts the basic entries first, hence the sort over the whole
    // list.
    TemplateCatalogManifest combined;
    combined.entries = starter.value().entriesFor(TemplateCatalogPackTier::basic) +
                       professional.entriesFor(TemplateCatalogPackTier::professional);
    std::sort(combined.entries.begin(), combined.entries.end(), templateCatalogEntryComesFirst);
    // The higher value wins for each field separately: starter version 1 and professional version
    // 3 give 3, while the generation time may come from the other manifest.
    combined.catalogVersion = std::max(starter.value().catalogVersion, professional.catalogVersion);
    combined.generatedAt = std::max(starter.value().generatedAt, professional.generatedAt);
    co_return combined;
}

ProfessionalTemplateCatalogCacheInfo TemplateCatalogService::loadProfessionalCacheInfo() const {
    return parts_.professional.loadCacheInfo();
}

QCoro::Task<Result<TemplateCatalogRefreshOutcome, TemplateCatalogRefreshError>> TemplateCatalogService::refreshCatalog(
    bool bypassCooldown) {
    // Stays empty when the cooldown is bypassed; the success message then names no waiting time.
    std::optional<std::chrono::seconds> cooldown;
    if (!bypassCooldown) {
        // Registered before the refresh starts, and nothing below takes it back, so a refresh that
        // fails afterwards has still been registered as an attempt. A bypassed refresh registers
        // none.
        const auto attempt = parts_.cooldown.registerRefreshAttempt();
        if (attempt.isFailure()) {
            const bool cooling = attempt.error().kind == ProfessionalTemplateCatalogRefreshCooldownError::Kind::coolingDown;
            co_return Failure(TemplateCatalogRefreshError{
                cooling ? TemplateCatalogRefreshError::Kind::coolingDown : TemplateCatalogRefreshError::Kind::storage,
                attempt.error().message});
        }
        cooldown = attempt.value().appliedCooldown;
    }
    const std::weak_ptr<bool> alive = alive_;
    QCoro::Task<Result<ProfessionalTemplateCatalogRefreshOutcome, ProfessionalTemplateCatalogError>> refreshing =
        parts_.professional.refreshCatalog();
    const auto refreshed = co_await std::move(refreshing);
    if (alive.expired()) co_return Failure(TemplateCatalogRefreshError{TemplateCatalogRefreshError::Kind::storage, kClosedMessage});
    if (refreshed.isFailure())
        co_return Failure(TemplateCatalogRefreshError{TemplateCatalogRefreshError::Kind::professional,
                                                      refreshed.error().message});
    QString message = refreshed.value().successMessage();
    if (cooldown)
        message += QStringLiteral(" Refresh will be available again in %1.")
                       .arg(formatProfessionalTemplateCatalogRefreshDuration(*cooldown));
    // The manifest is dropped; what remains is what the loaders do on the way. A starter catalog
    // that fails here is only logged and leaves the refresh a success.
    QCoro::Task<TemplateCatalogManifest> reloading = loadCatalog();
    co_await std::move(reloading);
    co_return Success(TemplateCatalogRefreshOutcome{message});
}

// The entry is taken by value, so it lives in the coroutine's frame and can still be read after
// the suspensions.
QCoro::Task<Result<TemplateCatalogInstallOutcome, TemplateCatalogInstallFailure>> TemplateCatalogService::installTemplate(
    TemplateCatalogEntry entry) {
    // Must be read before the import, since new forms are found by comparing ids with this list.
    // Archived forms are included, or they would pass for new ones later.
    const auto before = parts_.templates.getAllIncludingArchived();
    if (before.isFailure())
        co_return Failure(installFailure(TemplateCatalogInstallError::storageError,
                                         QStringLiteral("The current forms could not be loaded on this device.")));
    QSet<QString> beforeIds;
    for (const FormTemplate& form : before.value()) beforeIds.insert(form.id);

    QByteArray bytes;
    if (entry.packTier == TemplateCatalogPackTier::professional) {
        auto stored = parts_.professional.loadArchiveBytes(entry);
        if (stored.isFailure()) {
            // Only a format error blames the archive and shows its own message; other kinds are
            // logged and answered in general words.
            if (stored.error().kind != ProfessionalTemplateCatalogError::Kind::format)
                co_return Failure(unexpectedInstallFailure(stored.error().message));
            co_return Failure(installFailure(TemplateCatalogInstallError::invalidArchive, stored.error().message));
        }
        bytes = std::move(stored.value());
    } else {
        std::optional<QByteArray> asset = parts_.assets.load(entry.assetPath);
        if (!asset)
            co_return Failure(installFailure(TemplateCatalogInstallError::invalidArchive,
                                             QStringLiteral("The starter template asset is missing from this build.")));
        bytes = *std::move(asset);
    }

    QCoro::Task<ArchiveImportPreview> validating =
        parts_.archives.validateArchive(std::move(bytes), ArchivePackageKind::forms, entry.assetFilename());
    const std::weak_ptr<bool> alive = alive_;
    ArchiveImportPreview preview = co_await std::move(validating);
    if (alive.expired()) co_return Failure(unexpectedInstallFailure(kClosedMessage));
    // A single error stops the install before anything is imported. The link id message is looked
    // for anywhere in the list, not just in first place.
    if (!preview.errors.isEmpty()) {
        const bool linkIds = preview.errors.contains(kLinkIdLimitMessage);
        co_return Failure(installFailure(
            linkIds ? TemplateCatalogInstallError::linkIdLimitReached : TemplateCatalogInstallError::invalidArchive,
            preview.errors.first()));
    }
    QCoro::Task<ArchiveImportStats> importing = parts_.archives.importBundledFormsArchive(std::move(preview));
    const ArchiveImportStats stats = co_await std::move(importing);
    if (alive.expired()) co_return Failure(unexpectedInstallFailure(kClosedMessage));
    if (!stats.errors.isEmpty()) {
        // No free Link ID is only found while importing when the check could not see it coming.
        const bool linkIds = stats.errors.contains(kLinkIdLimitMessage);
        co_return Failure(installFailure(
            linkIds ? TemplateCatalogInstallError::linkIdLimitReached : TemplateCatalogInstallError::storageError,
            linkIds ? kLinkIdLimitMessage : stats.errors.first()));
    }

    // An empty result does not fail the install: the usage record falls back to the entry's
    // primary id, and the outcome carries no id.
    const std::optional<QString> installed = findNewTemplateId(beforeIds, entry);
    // The installation stands whatever the recording does.
    if (parts_.usage) parts_.usage->recordFormInstalled(installed.value_or(entry.primaryTemplateId), entry.title);
    co_return Success(TemplateCatalogInstallOutcome{stats.warnings, installed});
}

// Prefers, in this order, an added form with the entry's title, the newest added form, then a form
// that already has the entry's primary id. None when the forms cannot be read or nothing fits.
std::optional<QString> TemplateCatalogService::findNewTemplateId(const QSet<QString>& before,
                                                                 const TemplateCatalogEntry& entry) const {
    const auto after = parts_.templates.getAllIncludingArchived();
    if (after.isFailure()) return std::nullopt;
    // The pointers refer to forms held by `after`, which must stay unchanged while they are in
    // use.
    std::vector<const FormTemplate*> added;
    for (const FormTemplate& form : after.value())
        if (!before.contains(form.id)) added.push_back(&form);
    // Newest first; forms created at the same moment keep the repository's order.
    std::stable_sort(added.begin(), added.end(),
                     [](const FormTemplate* a, const FormTemplate* b) { return a->createdAt > b->createdAt; });
    // A title match beats age: with "A" added at 10:00 and "B" at 09:00, an entry titled "B" gives
    // the older form.
    for (const FormTemplate* form : added)
        if (form->title == entry.title) return form->id;
    if (!added.empty()) return added.front()->id;
    // Reached only when the import added no new id.
    for (const FormTemplate& form : after.value())
        if (form.id == entry.primaryTemplateId) return form.id;
    return std::nullopt;
}

}  // namespace sk
