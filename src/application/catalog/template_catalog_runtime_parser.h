#pragma once

#include "application/catalog/template_catalog_entry.h"
#include "application/catalog/template_catalog_format_error.h"
#include "data/repositories/app_settings_store.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sk {

class AssetBundle;
class Clock;

// One starter package as the background reader gets it.
struct StarterCatalogAsset {
    QString assetPath;
    QByteArray bytes;
};

// One starter package's catalog entry: the value as the catalog's JSON reader gives it back, and
// that JSON's compact UTF-8 text, of which the kept manifest's text is made.
struct StarterCatalogEntryReading {
    TemplateCatalogEntry entry;
    std::string jsonText;
};

// What reading one starter package gave: its entry (shared, never changed: handing it on copies
// nothing), or the reason it was left out; `loaded` is false when its asset could not be loaded.
struct StarterPackageReading {
    std::shared_ptr<const StarterCatalogEntryReading> entry;
    QString failure;
    bool loaded = true;
};

// One starter package: decoded and its checksums checked, of kind "forms", its first form
// normalised and made an entry (among the reasons: "Starter template asset \"<path>\" is not a
// forms archive.", "... is missing sections/forms.json.", "... has an invalid forms section.",
// "... does not contain any forms.", the codec's and the form reader's). `clock` dates a revision
// without a time of its own. Pure: any thread; the runtime parser reads the packages side by side
// in workers.
StarterPackageReading readStarterCatalogPackage(const StarterCatalogAsset& asset, const Clock& clock);
// The asset at `path` loaded from the bundle and read as above; not `loaded` when the bundle has
// no bytes for it. Any thread, as the bundle's loads are.
StarterPackageReading loadStarterCatalogPackage(const AssetBundle& bundle, const QString& path, const Clock& clock);

// The entries of the packages that read, in the packages' order (`assetPaths` names them). Each one left out is logged
// as a warning under "TemplateCatalogRuntimeParser": "Skipping starter template archive
// \"<path>\": " followed by the reason. Fails with "No valid starter template archives were
// found in assets/templates." when none read.
Result<std::vector<std::shared_ptr<const StarterCatalogEntryReading>>, TemplateCatalogFormatError> collectStarterCatalogEntries(
    const QStringList& assetPaths, const QList<StarterPackageReading>& readings);

// What the workers give of a starter build: its manifest and the manifest's JSON text made ready
// for the settings box (none when nothing is kept), or why it failed. `alreadyKept`: the box held
// this manifest's text but for its generation time when the load began, so the text (then plain,
// not made ready) is written only when the key changed since.
struct StarterCatalogBuild {
    TemplateCatalogManifest manifest;
    std::unique_ptr<PreparedSettingText> manifestText;
    bool alreadyKept = false;
    std::optional<TemplateCatalogFormatError> failure;
};

// The built-in starter pack: rebuilt from the forms packages among the program's assets under
// "assets/templates/" on every load, nothing kept between loads. The bundle, the settings box
// (may be null: nothing is cached) and the clock are borrowed and must outlive the parser. A load may
// outlive the parser: the parser waits for its workers when it goes, and a load resumed after that
// ends with a failure without touching what the parser borrowed. Main thread only. Each asset is
// loaded and read in a worker thread, into its entry and the entry's JSON text; the worker that
// reads the last one sorts the entries and joins their texts into the manifest's, and the main
// thread writes the settings box, which has only to append the text made ready there. A manifest
// that the box already keeps but for its generation time is not written again (the box would
// otherwise grow by the whole text at every load): the kept text is read from the box file by a
// worker beside the packages' and compared in the one that makes the manifest; that worker also
// sets aside disk space at the box file's end for a new manifest as long, so that its append
// allocates none.
class TemplateCatalogRuntimeParser {
public:
    // The JSON text of the last built starter manifest. Nothing reads it back; the cache clearing
    // of local maintenance removes it.
    static inline const QString kCachedManifestKey = QStringLiteral("template_catalog.cached_manifest_v3");

    TemplateCatalogRuntimeParser(const AssetBundle& assets, AppSettingsStore* settings, const Clock& clock);
    ~TemplateCatalogRuntimeParser();
    TemplateCatalogRuntimeParser(const TemplateCatalogRuntimeParser&) = delete;
    TemplateCatalogRuntimeParser& operator=(const TemplateCatalogRuntimeParser&) = delete;

    // The starter catalog: version 1, generated now, the basic entries sorted by
    // compareTemplateCatalogEntries, and written under kCachedManifestKey (a write that fails is
    // logged as a warning; the manifest is still given) unless the key already holds the text of
    // the same manifest generated at another time, which it then keeps. Fails with "No starter template
    // archives were found in assets/templates.", "Starter template asset \"<path>\" could not be loaded." or
    // collectStarterCatalogEntries's failure.
    QCoro::Task<Result<TemplateCatalogManifest, TemplateCatalogFormatError>> loadCatalog() const;

    // Begins with "assets/templates/" and ends with ".kfrm", both exactly (sub-folders count).
    static bool isCatalogAssetPath(const QString& path);
    // The path's last segment without a final ".kfrm" in any letter case.
    static QString assetStem(const QString& path);

private:
    QStringList catalogAssetPaths() const;
    // The build from the packages' readings (in the order of `paths`): the first asset not loaded
    // fails it, then collectStarterCatalogEntries; the basic entries sorted, and the manifest's
    // text compared with `keptText` (what the key held) and made ready for `settings`, when there
    // is one, unless it is the same. Any thread; the readings are released there.
    static StarterCatalogBuild finishStarterCatalog(
        const QStringList& paths, QList<StarterPackageReading> readings, const Timestamp& generatedAt,
        const AppSettingsStore* settings, const std::optional<std::string>& keptText, const Clock& clock);
    // Whether `kept` is the text `text` of `manifest` would be with another generation time: the
    // same entries' text after the same header (`header` bytes of `text`, up to its entries), and
    // a header that reads back as the same version. `clock` as the manifest reader takes it.
    static bool keepsSameManifest(const std::optional<std::string>& kept, const std::string& text,
                                  std::size_t header, const TemplateCatalogManifest& manifest,
                                  const Clock& clock);
    // The JSON text of the manifest whose entries these are, in this order, in UTF-8; `header`
    // is given the length of its part before the entries' texts.
    static std::string manifestText(
        const TemplateCatalogManifest& manifest,
        const std::vector<std::shared_ptr<const StarterCatalogEntryReading>>& entries, std::size_t& header);
    // Keeps the manifest's JSON text in the settings box unless the build found it kept and the
    // key is unchanged since; a failure is logged as a warning. The spent text goes in a later
    // turn of the event loop.
    void writeCachedCatalog(StarterCatalogBuild& built, const StoredSettingText& kept) const;
    // Keeps the workers of a load, so that the parser can wait for them when it goes.
    void keepWorking(const QFuture<void>& work) const;

    const AssetBundle& assets_;
    AppSettingsStore* settings_;
    const Clock& clock_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    mutable QList<QFuture<void>> working_;
};

}  // namespace sk
