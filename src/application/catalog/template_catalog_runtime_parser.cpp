#include "application/catalog/template_catalog_runtime_parser.h"

#include "application/catalog/asset_bundle.h"
#include "application/catalog/template_catalog_json.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/repositories/app_settings_store.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace sk {
namespace {

const QString kCatalogAssetFolder = QStringLiteral("assets/templates/");
const QString kCatalogAssetExtension = QStringLiteral(".kfrm");

TemplateCatalogFormatError starterFormatError(const QString& message) {
    return TemplateCatalogFormatError::format(message);
}

}  // namespace

TemplateCatalogRuntimeParser::TemplateCatalogRuntimeParser(const AssetBundle& assets, AppSettingsStore* settings,
                                                           const Clock& clock)
    : assets_(assets), settings_(settings), clock_(clock) {}

bool TemplateCatalogRuntimeParser::isCatalogAssetPath(const QString& path) {
    return path.startsWith(kCatalogAssetFolder) && path.endsWith(kCatalogAssetExtension);
}

QString TemplateCatalogRuntimeParser::assetStem(const QString& path) {
    QString stem = path.section(QLatin1Char('/'), -1);
    if (stem.endsWith(kCatalogAssetExtension, Qt::CaseInsensitive)) stem.chop(kCatalogAssetExtension.size());
    return stem;
}

QStringList TemplateCatalogRuntimeParser::catalogAssetPaths() const {
    QStringList paths = assets_.assetPaths();
    paths.erase(std::remove_if(paths.begin(), paths.end(), [](const QString& path) { return !isCatalogAssetPath(path); }),
                paths.end());
    std::sort(paths.begin(), paths.end());
    return paths;
}

QCoro::Task<Result<TemplateCatalogManifest, TemplateCatalogFormatError>> TemplateCatalogRuntimeParser::loadCatalog()
    const {
    const QStringList paths = catalogAssetPaths();
    if (paths.isEmpty())
        co_return Failure(starterFormatError(QStringLiteral("No starter template archives were found in assets/templates.")));

    // Every asset loads in a worker of its own, all at once; the reader is handed only their bytes.
    std::vector<QFuture<std::optional<QByteArray>>> loads;
    loads.reserve(paths.size());
    for (const QString& path : paths)
        loads.push_back(QtConcurrent::run([&bundle = assets_, path] { return bundle.load(path); }));
    std::vector<StarterCatalogAsset> assets;
    assets.reserve(paths.size());
    std::optional<QString> unloaded;
    for (qsizetype index = 0; index < paths.size(); ++index) {
        std::optional<QByteArray> bytes = co_await loads[static_cast<std::size_t>(index)];
        if (!bytes) unloaded = unloaded.value_or(paths[index]);
        else assets.push_back({paths[index], *std::move(bytes)});
    }
    if (unloaded)
        co_return Failure(starterFormatError(
            QStringLiteral("Starter template asset \"%1\" could not be loaded.").arg(*unloaded)));

    auto read = co_await QtConcurrent::run(readStarterCatalogPackages, std::move(assets));
    if (read.isFailure()) co_return Failure(read.error());

    TemplateCatalogManifest manifest;
    manifest.generatedAt = clock_.now().toUtc();
    for (const Json& json : read.value()) {
        auto entry = templateCatalogEntryFromJson(json, clock_);
        if (entry.isFailure()) co_return Failure(entry.error());
        if (entry.value().packTier == TemplateCatalogPackTier::basic) manifest.entries << std::move(entry.value());
    }
    std::sort(manifest.entries.begin(), manifest.entries.end(), templateCatalogEntryComesFirst);
    writeCachedCatalog(manifest);
    co_return Success(std::move(manifest));
}

void TemplateCatalogRuntimeParser::writeCachedCatalog(const TemplateCatalogManifest& manifest) const {
    if (!settings_) return;
    const auto written =
        settings_->write(kCachedManifestKey, SettingValue::ofText(dumpJson(templateCatalogManifestToJson(manifest))));
    if (written.isFailure())
        log(QStringLiteral("Could not keep the starter catalog under %1").arg(kCachedManifestKey),
            QStringLiteral("TemplateCatalogRuntimeParser"), LogLevel::warning, toText(written.error()));
}

}  // namespace sk
