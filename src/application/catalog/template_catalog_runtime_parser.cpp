#include "application/catalog/template_catalog_runtime_parser.h"

#include "application/catalog/asset_bundle.h"
#include "application/catalog/template_catalog_json.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/repositories/app_settings_store.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentMap>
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

TemplateCatalogFormatError droppedLoadError() {
    return starterFormatError(QStringLiteral("The starter catalog was closed while it loaded."));
}

}  // namespace

TemplateCatalogRuntimeParser::TemplateCatalogRuntimeParser(const AssetBundle& assets, AppSettingsStore* settings,
                                                           const Clock& clock)
    : assets_(assets), settings_(settings), clock_(clock) {}

TemplateCatalogRuntimeParser::~TemplateCatalogRuntimeParser() {
    alive_.reset();
    for (QFuture<void>& work : working_) work.waitForFinished();
}

void TemplateCatalogRuntimeParser::keepWorking(const QFuture<void>& work) const {
    working_.removeIf([](const QFuture<void>& kept) { return kept.isFinished(); });
    working_ << work;
}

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

    // The assets load side by side in workers; the reader is handed only their bytes. Futures are
    // awaited as named values: GCC destroys some temporaries of a co_await expression twice.
    const std::weak_ptr<bool> alive = alive_;
    const AssetBundle& bundle = assets_;
    QFuture<std::optional<QByteArray>> loading =
        QtConcurrent::mapped(paths, [&bundle](const QString& path) { return bundle.load(path); });
    keepWorking(QFuture<void>(loading));
    co_await loading;
    if (alive.expired()) co_return Failure(droppedLoadError());
    const QList<std::optional<QByteArray>> loaded = loading.results();
    std::vector<StarterCatalogAsset> assets;
    assets.reserve(paths.size());
    std::optional<QString> unloaded;
    for (qsizetype index = 0; index < paths.size(); ++index) {
        if (!loaded[index]) unloaded = unloaded.value_or(paths[index]);
        else assets.push_back({paths[index], *loaded[index]});
    }
    if (unloaded)
        co_return Failure(starterFormatError(
            QStringLiteral("Starter template asset \"%1\" could not be loaded.").arg(*unloaded)));

    const Clock& clock = clock_;
    QFuture<StarterPackageReading> reading = QtConcurrent::mapped(
        assets, [&clock](const StarterCatalogAsset& asset) { return readStarterCatalogPackage(asset, clock); });
    keepWorking(QFuture<void>(reading));
    co_await reading;
    if (alive.expired()) co_return Failure(droppedLoadError());
    auto read = collectStarterCatalogEntries(assets, reading.results());
    reading = {};
    if (read.isFailure()) co_return Failure(read.error());

    std::vector<std::shared_ptr<const StarterCatalogEntryReading>> readings;
    for (std::shared_ptr<const StarterCatalogEntryReading>& held : read.value())
        if (held->entry.packTier == TemplateCatalogPackTier::basic) readings.push_back(std::move(held));
    std::stable_sort(readings.begin(), readings.end(), [](const auto& a, const auto& b) {
        return templateCatalogEntryComesFirst(a->entry, b->entry);
    });
    TemplateCatalogManifest manifest;
    manifest.generatedAt = clock_.now().toUtc();
    manifest.entries.reserve(qsizetype(readings.size()));
    for (const auto& held : readings) manifest.entries << held->entry;
    if (settings_) {
        // The text is the manifest's JSON, made of the entries' JSON the workers wrote.
        QFuture<QString> dumping = QtConcurrent::run([readings = std::move(readings), empty = TemplateCatalogManifest{
                                                                                           manifest.catalogVersion,
                                                                                           manifest.generatedAt,
                                                                                           {}}] {
            Json json = templateCatalogManifestToJson(empty);
            Json& entries = json["entries"];
            for (const auto& held : readings) entries.push_back(held->json);
            return dumpJson(json);
        });
        const QString text = co_await dumping;
        if (alive.expired()) co_return Failure(droppedLoadError());
        writeCachedCatalog(text);
    }
    co_return Success(std::move(manifest));
}

void TemplateCatalogRuntimeParser::writeCachedCatalog(const QString& manifestText) const {
    const auto written = settings_->write(kCachedManifestKey, SettingValue::ofText(manifestText));
    if (written.isFailure())
        log(QStringLiteral("Could not keep the starter catalog under %1").arg(kCachedManifestKey),
            QStringLiteral("TemplateCatalogRuntimeParser"), LogLevel::warning, toText(written.error()));
}

}  // namespace sk
