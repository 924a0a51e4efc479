#pragma once

#include "application/catalog/template_catalog_entry.h"
#include "application/catalog/template_catalog_format_error.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

namespace sk {

class AppSettingsStore;
class AssetBundle;
class Clock;

// One starter package as the background reader gets it.
struct StarterCatalogAsset {
    QString assetPath;
    QByteArray bytes;
};

// The entry JSON of every starter package that reads, in the order given: each package decoded
// and its checksums checked, of kind "forms", its first form normalised and made an entry. A
// package that fails is left out with one warning under "TemplateCatalogRuntimeParser",
// "Skipping starter template archive \"<path>\": " followed by the reason. Fails with "No valid
// starter template archives were found in assets/templates." when none reads. Pure apart from
// its log lines: any thread (the runtime parser runs it in a worker).
Result<std::vector<Json>, TemplateCatalogFormatError> readStarterCatalogPackages(
    const std::vector<StarterCatalogAsset>& assets);

// The built-in starter pack: rebuilt from the forms packages among the program's assets under
// "assets/templates/" on every load, nothing kept between loads. The bundle, the settings box
// (may be null: nothing is cached) and the clock are borrowed and must outlive every load.
// Main thread only; the assets are loaded and the packages read in worker threads.
class TemplateCatalogRuntimeParser {
public:
    // The JSON text of the last built starter manifest. Nothing reads it back; the cache clearing
    // of local maintenance removes it.
    static inline const QString kCachedManifestKey = QStringLiteral("template_catalog.cached_manifest_v3");

    TemplateCatalogRuntimeParser(const AssetBundle& assets, AppSettingsStore* settings, const Clock& clock);

    // The starter catalog: version 1, generated now, the basic entries sorted by
    // compareTemplateCatalogEntries, and written under kCachedManifestKey (a write that fails is
    // logged as a warning; the manifest is still given). Fails with "No starter template archives
    // were found in assets/templates.", "Starter template asset \"<path>\" could not be loaded."
    // or readStarterCatalogPackages's failure.
    QCoro::Task<Result<TemplateCatalogManifest, TemplateCatalogFormatError>> loadCatalog() const;

    // Begins with "assets/templates/" and ends with ".kfrm", both exactly (sub-folders count).
    static bool isCatalogAssetPath(const QString& path);
    // The path's last segment without a final ".kfrm" in any letter case.
    static QString assetStem(const QString& path);

private:
    QStringList catalogAssetPaths() const;
    void writeCachedCatalog(const TemplateCatalogManifest& manifest) const;

    const AssetBundle& assets_;
    AppSettingsStore* settings_;
    const Clock& clock_;
};

}  // namespace sk
