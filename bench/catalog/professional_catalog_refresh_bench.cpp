// The Pro Shop's refresh from the loopback test backend, each figure beside its yardstick in the
// same run (see bench/README.md):
// - a first refresh of a catalog of 200 entries with packages of about 200 KB (the manifest, each
//   package downloaded, hashed, checked as a forms package and stored, the cache written), beside
//   the manifest and the same 200 files fetched by plain QNetworkAccessManager GETs one after the
//   other and written to files (goal: at most 1.3 times);
// - a second refresh with nothing changed on the worker, beside one plain GET of the manifest
//   (goal: at most 1.5 times).

#include "application/archive/section_archive_service.h"
#include "application/catalog/professional_template_catalog_client.h"
#include "application/catalog/template_catalog_json.h"
#include "application/connections/http_client.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "domain/common/digest.h"
#include "domain/entities/custom_header_settings_json.h"
#include "state/providers/export_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/package_providers.h"
#include "support/bench_seams.h"
#include "support/core_bench_main.h"
#include "support/fake_platform_directories.h"
#include "test-backend/backend_catalog.h"
#include "test-backend/test_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace sk {
namespace {

constexpr int kEntries = 200;
constexpr qsizetype kPackageBytes = 200 * 1024;
constexpr int kFieldsPerForm = 40;

void ok(bool success) {
    if (!success) std::abort();
}

template <class T>
T awaited(QCoro::Task<T>&& task) {
    auto wrapped = std::move(task).then([](T value) { return std::optional<T>(std::move(value)); });
    return *QCoro::waitFor(std::move(wrapped));
}

// Text that deflates about as badly as a form's own varied wording and pictures' names: letters
// from a fixed sequence of pseudo-random numbers.
QString varied(quint32& seed, int length) {
    QString text;
    text.reserve(length);
    for (int n = 0; n < length; ++n) {
        seed = seed * 1'664'525u + 1'013'904'223u;
        text += QChar(u'a' + char16_t((seed >> 24) % 26));
        if (n % 9 == 8) text += u' ';
    }
    return text;
}

// A forms package of one form of 40 fields, grown with described fields to about 200 KB.
QByteArray proPackage(const SectionArchiveService& archives, int n) {
    FormTemplate form;
    form.id = QStringLiteral("pro-%1").arg(n);
    form.title = QStringLiteral("Pro form %1").arg(n);
    form.code = QStringLiteral("P%1").arg(n % 10);
    form.customHeaderSettings = sanitizeCustomHeaderSettings({});
    form.customFooterSettings = sanitizeCustomFooterSettings({});
    form.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);
    form.updatedAt = form.createdAt;
    quint32 seed = quint32(n + 1);
    const int describedLength = int(kPackageBytes * 11 / 10 / kFieldsPerForm);
    for (int f = 0; f < kFieldsPerForm; ++f) {
        FormField field;
        field.id = QStringLiteral("pro-%1-field-%2").arg(n).arg(f);
        field.type = FormFieldType::textInput;
        field.label = QStringLiteral("Question %1").arg(f + 1);
        field.description = varied(seed, describedLength);
        field.order = f;
        form.fields.append(field);
    }
    const auto built = archives.buildFormsArchive({form});
    ok(built.isSuccess());
    return built.value().bytes;
}

// A store and its package service, the loopback worker serving a catalog of 200 packages under
// "/catalog", and the Pro Shop client over them with its own data folder.
struct ProShop {
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::FixedClock clock;
    bench::CountingIds ids;
    bench::NoSaveDialog saveDialog;
    bench::NoShareSheet shareSheet;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<ProviderContainer> container;
    testbackend::TestBackend backend;
    HttpClient clientHttp;      // the client's, as the program's
    QNetworkAccessManager http;  // the yardstick's
    QByteArray manifest;
    QStringList packagePaths;
    qint64 packageBytes = 0;
    QString appData;
    std::unique_ptr<ProfessionalTemplateCatalogClient> client;

    ProShop() {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
            exportSaveDialogProvider.overrideWith(saveDialog), exportShareSheetProvider.overrideWith(shareSheet)});
        ok(backend.start());
        backend.catalog().serveUnder(QStringLiteral("/catalog"));
        const SectionArchiveService& archives = container->read(sectionArchiveServiceProvider);
        TemplateCatalogManifest published;
        published.catalogVersion = 3;
        published.generatedAt = clock.now();
        for (int n = 0; n < kEntries; ++n) {
            const QByteArray bytes = proPackage(archives, n);
            TemplateCatalogEntry entry;
            entry.id = QStringLiteral("pro-%1").arg(n);
            entry.title = QStringLiteral("Pro form %1").arg(n);
            entry.code = QStringLiteral("PRO");
            entry.description = QStringLiteral("A professional template.");
            entry.assetPath = QStringLiteral("packs/") + entry.id + QStringLiteral(".kfrm");
            entry.packTier = TemplateCatalogPackTier::professional;
            entry.category = QStringLiteral("General");
            entry.iconName = QStringLiteral("P");
            entry.authorName = QStringLiteral("Quennet");
            entry.createdAt = clock.now();
            entry.publishedAt = clock.now();
            entry.archiveSha256 = sha256Hex(bytes);
            entry.primaryTemplateId = entry.id;
            backend.catalog().setFile(entry.assetPath, bytes);
            packagePaths << entry.assetPath;
            packageBytes += bytes.size();
            published.entries << entry;
        }
        manifest = dumpJson(templateCatalogManifestToJson(published)).toUtf8();
        backend.catalog().setFile(QStringLiteral("manifest.json"), manifest, 200, "application/json");
        freshClient();
    }

    // A client over an empty cache: nothing stored and a data folder of its own.
    void freshClient() {
        client.reset();
        ok(layer->appSettings().remove(ProfessionalTemplateCatalogClient::kManifestKey).isSuccess());
        ok(layer->appSettings().remove(ProfessionalTemplateCatalogClient::kCacheInfoKey).isSuccess());
        static int made = 0;
        appData = home.filePath(QStringLiteral("app_data_%1").arg(++made));
        ok(QDir().mkpath(appData));
        SectionArchiveService& archives = container->read(sectionArchiveServiceProvider);
        client = std::make_unique<ProfessionalTemplateCatalogClient>(ProfessionalTemplateCatalogClientParts{
            layer->appSettings(),
            [&archives](QByteArray bytes, QString fileName) {
                return archives.validateArchive(std::move(bytes), std::move(fileName), {}, ArchivePackageKind::forms);
            },
            clientHttp, container->read(timerSourceProvider), clock, appData, backend.catalog().baseUrl()});
    }

    QString refreshed() {
        const auto outcome = awaited(client->refreshCatalog());
        return outcome.isSuccess() ? outcome.value().successMessage() : outcome.error().message;
    }

    // One plain GET through the client's own kind of HTTP client, waited for in the event loop.
    QByteArray plainGet(const QString& path) {
        QNetworkReply* reply = http.get(QNetworkRequest(QUrl(backend.catalog().baseUrl() + u'/' + path)));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished()) loop.exec();
        if (reply->error() != QNetworkReply::NoError) std::abort();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }
};

ProShop& shop() {
    static ProShop made;
    return made;
}

void BM_FirstRefreshOf200Packages(benchmark::State& state) {
    ProShop& pro = shop();
    for (auto _ : state) {
        state.PauseTiming();
        pro.freshClient();
        state.ResumeTiming();
        if (pro.refreshed() != QStringLiteral("Pro Shop refreshed: 200 added.")) std::abort();
    }
    state.SetBytesProcessed(state.iterations() * pro.packageBytes);
}

void BM_FirstRefreshYardstickPlainGetsWritten(benchmark::State& state) {
    ProShop& pro = shop();
    for (auto _ : state) {
        state.PauseTiming();
        pro.freshClient();
        const QDir folder(pro.appData);
        state.ResumeTiming();
        ok(!pro.plainGet(QStringLiteral("manifest.json")).isEmpty());
        for (int n = 0; n < pro.packagePaths.size(); ++n) {
            const QByteArray body = pro.plainGet(pro.packagePaths.at(n));
            QFile file(folder.filePath(QStringLiteral("%1.kfrm").arg(n)));
            ok(file.open(QIODevice::WriteOnly) && file.write(body) == body.size());
        }
    }
    state.SetBytesProcessed(state.iterations() * pro.packageBytes);
}

void BM_UnchangedSecondRefresh(benchmark::State& state) {
    ProShop& pro = shop();
    pro.freshClient();
    ok(pro.refreshed() == QStringLiteral("Pro Shop refreshed: 200 added."));
    for (auto _ : state)
        if (pro.refreshed() != QStringLiteral("Pro Shop is up-to-date!")) std::abort();
}

void BM_UnchangedRefreshYardstickOneManifestGet(benchmark::State& state) {
    ProShop& pro = shop();
    for (auto _ : state) ok(pro.plainGet(QStringLiteral("manifest.json")) == pro.manifest);
}

BENCHMARK(BM_FirstRefreshOf200Packages)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstRefreshYardstickPlainGetsWritten)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UnchangedSecondRefresh)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_UnchangedRefreshYardstickOneManifestGet)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runQuietCoreBenchmarks(argc, argv); }
