#include "application/catalog/template_catalog_runtime_parser.h"

#include "application/catalog/asset_bundle.h"
#include "application/catalog/template_catalog_json.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/repositories/app_settings_store.h"

#include <QCoreApplication>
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

    // Each asset loads and reads in a worker of its own, which is handed only its path and gives
    // back only its entry and text; the worker that reads the last one makes the manifest and its
    // text right after, so that the main thread is woken once. Futures are awaited as named
    // values: GCC destroys some temporaries of a co_await expression twice.
    const std::weak_ptr<bool> alive = alive_;
    const AssetBundle& bundle = assets_;
    const Clock& clock = clock_;
    // What the box keeps now, read by a worker of its own beside the packages and compared in the
    // worker that makes the manifest's text.
    const std::shared_ptr<StoredSettingText> stored =
        settings_ ? std::shared_ptr<StoredSettingText>(settings_->takeStoredText(kCachedManifestKey))
                  : nullptr;
    // The disk space for a new manifest is set aside there too, so that the main thread's append
    // of it (its longest turn) allocates none.
    QFuture<std::optional<std::string>> keptText =
        stored ? QtConcurrent::run([stored] {
            stored->makeRoomForItsSuccessor();
            return stored->text();
        })
               : QtFuture::makeReadyFuture(std::optional<std::string>());
    QFuture<StarterPackageReading> reading = QtConcurrent::mapped(
        paths, [&bundle, &clock](const QString& path) { return loadStarterCatalogPackage(bundle, path, clock); });
    QFuture<std::shared_ptr<StarterCatalogBuild>> building =
        reading.then(QtFuture::Launch::Sync, [paths, generatedAt = clock_.now().toUtc(),
                                              settings = static_cast<const AppSettingsStore*>(settings_),
                                              keptText, &clock](QFuture<StarterPackageReading> done) mutable {
            // The read is nearly always done by now, and is run here if it has not started. Its
            // text is taken, not copied, once its worker is done with the future: taking resets
            // the future, which its worker must no longer be reporting to.
            keptText.waitForFinished();
            std::optional<std::string> kept = keptText.takeResult();
            return std::make_shared<StarterCatalogBuild>(
                finishStarterCatalog(paths, done.results(), generatedAt, settings, kept, clock));
        });
    reading = {};
    keepWorking(QFuture<void>(building));
    co_await building;
    if (alive.expired()) co_return Failure(droppedLoadError());
    // Shared, so that taking it copies neither the manifest's text nor its entries.
    const std::shared_ptr<StarterCatalogBuild> built = building.result();
    building = {};
    if (built->failure) co_return Failure(*built->failure);
    if (built->manifestText) writeCachedCatalog(*built, *stored);
    co_return Success(std::move(built->manifest));
}

StarterCatalogBuild TemplateCatalogRuntimeParser::finishStarterCatalog(
    const QStringList& paths, QList<StarterPackageReading> readings, const Timestamp& generatedAt,
    const AppSettingsStore* settings, const std::optional<std::string>& keptText, const Clock& clock) {
    StarterCatalogBuild built;
    for (qsizetype index = 0; index < paths.size(); ++index) {
        if (!readings[index].loaded) {
            built.failure = starterFormatError(
                QStringLiteral("Starter template asset \"%1\" could not be loaded.").arg(paths[index]));
            return built;
        }
    }
    auto read = collectStarterCatalogEntries(paths, readings);
    readings = {};
    if (read.isFailure()) {
        built.failure = read.error();
        return built;
    }
    std::vector<std::shared_ptr<const StarterCatalogEntryReading>> kept;
    for (std::shared_ptr<const StarterCatalogEntryReading>& held : read.value())
        if (held->entry.packTier == TemplateCatalogPackTier::basic) kept.push_back(std::move(held));
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        return templateCatalogEntryComesFirst(a->entry, b->entry);
    });
    built.manifest.generatedAt = generatedAt;
    built.manifest.entries.reserve(qsizetype(kept.size()));
    for (const auto& held : kept) built.manifest.entries << held->entry;
    if (!settings) return built;
    std::size_t header = 0;
    std::string text = manifestText(built.manifest, kept, header);
    built.alreadyKept = keepsSameManifest(keptText, text, header, built.manifest, clock);
    // Made ready for the box here, so that the main thread's write only appends it; a text the box
    // already keeps is written only if the key changed meanwhile, so it is not made ready.
    built.manifestText = built.alreadyKept
                             ? std::make_unique<PreparedSettingText>(kCachedManifestKey, std::move(text))
                             : settings->prepareUtf8Text(kCachedManifestKey, std::move(text));
    return built;
}

bool TemplateCatalogRuntimeParser::keepsSameManifest(const std::optional<std::string>& kept,
                                                     const std::string& text, std::size_t header,
                                                     const TemplateCatalogManifest& manifest,
                                                     const Clock& clock) {
    if (!kept || kept->size() < text.size() - header) return false;
    const std::string_view entries = std::string_view(text).substr(header);
    if (!std::string_view(*kept).ends_with(entries)) return false;
    // The kept header with the entries' list closed is a manifest without entries: it must read
    // back as the same version and be written exactly so again, its generation time apart.
    const std::string tail = text.substr(text.rfind(']'));
    const std::string emptyKept = kept->substr(0, kept->size() - entries.size()) + tail;
    const std::optional<Json> json = parseJsonUtf8(emptyKept);
    if (!json) return false;
    const auto read = templateCatalogManifestFromJson(*json, clock);
    return read.isSuccess() && read.value().entries.isEmpty() &&
           read.value().catalogVersion == manifest.catalogVersion &&
           dumpJson(templateCatalogManifestToJson(read.value())).toStdString() == emptyKept;
}

std::string TemplateCatalogRuntimeParser::manifestText(
    const TemplateCatalogManifest& manifest,
    const std::vector<std::shared_ptr<const StarterCatalogEntryReading>>& entries, std::size_t& header) {
    // The manifest's JSON without entries ends with its empty entries list: the entries' texts,
    // joined by commas, go inside it, as writing the whole manifest gives.
    const std::string empty =
        dumpJson(templateCatalogManifestToJson(TemplateCatalogManifest{manifest.catalogVersion, manifest.generatedAt, {}}))
            .toStdString();
    const std::size_t list = empty.rfind("[]");
    std::size_t size = empty.size();
    for (const auto& held : entries) size += held->jsonText.size() + 1;
    std::string text;
    text.reserve(size);
    text.append(empty, 0, list + 1);
    header = text.size();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (index > 0) text.push_back(',');
        text.append(entries[index]->jsonText);
    }
    text.append(empty, list + 1, std::string::npos);
    return text;
}

void TemplateCatalogRuntimeParser::writeCachedCatalog(StarterCatalogBuild& built,
                                                      const StoredSettingText& kept) const {
    if (built.alreadyKept && kept.stillHeld()) return;
    const auto written = settings_->writePreparedText(*built.manifestText);
    if (written.isFailure())
        log(QStringLiteral("Could not keep the starter catalog under %1").arg(kCachedManifestKey),
            QStringLiteral("TemplateCatalogRuntimeParser"), LogLevel::warning, toText(written.error()));
    // The spent text (its box frame's bytes, made in a worker's heap) is given back in a turn of
    // its own: freeing it trims that heap, a tenth of the write's time.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [spent = std::shared_ptr<PreparedSettingText>(std::move(built.manifestText))] {}, Qt::QueuedConnection);
}

}  // namespace sk
