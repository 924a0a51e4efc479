// Start Local Sync end to end over loopback: a full backup of 10,000 saved records and 500 MB of
// attachments (5,000 photos of 100 KB of incompressible bytes) downloaded from a sharing session,
// checked as a full backup, reviewed against this device and imported, beside `curl` fetching the
// same file from the same session plus the check and `importArchive` of it in replace mode, in the
// same run. The receiving device starts empty and meets its own earlier copies from the second
// round on, as both ways do. Goals: Start Local Sync at most 1.5 times the yardstick; its peak
// memory growth below a tenth of the backup's size. Skipped without curl.
#include "application/localsync/local_sync_review_service.h"
#include "localsync/local_sync_sharing_host.h"
#include "support/backup_bench_device.h"
#include "support/peak_memory.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <memory>

namespace sk {
namespace {

using bench::must;

constexpr int kRecords = 10'000;
constexpr int kPhotos = 5'000;
constexpr qsizetype kPhotoBytes = 100'000;

// The sharing device's data packed once into a full backup; each sharing session is handed a
// hard link to it, which the session may remove.
struct SenderBackup {
    bench::BackupBenchDevice device;
    QString path;
    qint64 bytes = 0;
    int links = 0;

    SenderBackup() {
        device.addRecordsWithPhotos(kRecords, kPhotos, kPhotoBytes, 29);
        auto built = test::awaitTask(device.packages->buildMasterArchive(true));
        must(built.isSuccess(), "the backup");
        path = built.value().filePath;
        bytes = QFileInfo(path).size();
    }
    QCoro::Task<Result<ArchiveExportResult, ExportError>> linkedCopy() {
        ArchiveExportResult result;
        result.fileName = QStringLiteral("Quennet full backup.kall");
        result.filePath = path + QStringLiteral(".shared-%1").arg(++links);
        must(::link(QFile::encodeName(path).constData(), QFile::encodeName(result.filePath).constData()) == 0, "hard link");
        co_return Success(result);
    }
};

// The receiving device: its store, the download client and the review over its own data.
struct Receiver {
    bench::BackupBenchDevice device;
    SystemClock clock;
    EventLoopTimerSource timers;
    test::SeededSecureRandom random;
    test::ListedLanInterfaces interfaces;
    test::LoopbackLanHostPolicy policy;
    test::DatagramBus bus;
    NoOpLocalSyncDiscoverySupport support;
    std::unique_ptr<LocalNetworkSyncService> client;
    std::unique_ptr<LocalSyncReviewService> review;

    Receiver() {
        const auto temporary = [this] { return device.directories.getAppTemporaryDirectory(); };
        client = std::make_unique<LocalNetworkSyncService>(LocalNetworkSyncServiceParts{
            bench::linkedBackup, clock, timers, random, interfaces, policy, bus, support, temporary, nullptr});
        review = std::make_unique<LocalSyncReviewService>(LocalSyncReviewServiceParts{
            *device.packages, *device.imports, device.layer->formTemplates(), device.layer->classGroups(),
            device.layer->groups(), device.layer->savedRecords(), *device.profile, temporary});
    }
    ~Receiver() { QCoro::waitFor(client->dispose()); }
};

SenderBackup* senderBackup = nullptr;  // made in main, while the application lives
bench::SharingHostOnItsOwnThread* sharingHost = nullptr;
Receiver* receiver = nullptr;

qint64 startMeasuringPeak() {
    malloc_trim(0);
    bench::resetPeakResident();
    return bench::peakResidentBytes();
}

void reportGrowth(benchmark::State& state, qint64 growth) {
    state.counters["peak_growth_MB"] = double(growth) / 1e6;
    state.counters["growth_of_backup_%"] = 100.0 * double(growth) / double(senderBackup->bytes);
    state.counters["backup_MB"] = double(senderBackup->bytes) / 1e6;
}

void mustHaveImported(const Result<ArchiveImportStats, ArchiveFormatError>& applied, const char* step) {
    must(applied.isSuccess() && applied.value().isSuccess(), step);
}

void BM_StartLocalSync(benchmark::State& state) {
    const LocalSyncHostSession& session = sharingHost->session;
    qint64 growth = 0;
    for (auto _ : state) {
        const qint64 before = startMeasuringPeak();
        const auto received = test::awaitTask(receiver->client->downloadFromHostCandidates(
            QStringLiteral("u1"), {session.endpoints(), session.pairingCode, std::nullopt, std::nullopt, session.sizeBytes}));
        must(received.isSuccess(), "the download");
        ArchiveImportPreview preview = test::awaitTask(receiver->device.packages->validateArchiveFile(
            received.value().filePath, received.value().filename, {}, ArchivePackageKind::master));
        must(preview.isValid(), "the check");
        if (!preview.filePath) preview.filePath = received.value().filePath;
        auto plan = test::awaitTask(
            receiver->review->buildReview(std::move(preview), QStringLiteral("Host"), received.value().sourceAddress));
        must(plan.isSuccess(), "the review");
        mustHaveImported(test::awaitTask(receiver->review->applyReview(plan.value())), "the import");
        growth = std::max(growth, bench::peakResidentBytes() - before);
        QFile::remove(received.value().filePath);
    }
    reportGrowth(state, growth);
}

// The yardstick: curl fetches the same file from the same session, then the same check and the
// import in replace mode.
void BM_CurlThenImportArchive(benchmark::State& state) {
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        state.SkipWithError("curl is not installed");
        return;
    }
    const LocalSyncHostSession& session = sharingHost->session;
    Json body = Json::object();
    body["pairingCode"] = session.pairingCode.toStdString();
    body["requesterUserId"] = "u1";
    const QString path = receiver->device.directories.getAppTemporaryDirectory() + QStringLiteral("/curl.kall");
    const QStringList arguments{QStringLiteral("-sf"), QStringLiteral("-o"), path, QStringLiteral("-H"),
                                QStringLiteral("content-type: application/json"), QStringLiteral("--data-binary"),
                                dumpJson(body),
                                QStringLiteral("http://%1/download").arg(session.endpoints().first())};
    qint64 growth = 0;
    for (auto _ : state) {
        const qint64 before = startMeasuringPeak();
        QProcess fetch;
        fetch.start(curl, arguments);
        must(fetch.waitForFinished(-1) && fetch.exitCode() == 0, "curl");
        ArchiveImportPreview preview =
            test::awaitTask(receiver->device.packages->validateArchiveFile(path, QStringLiteral("curl.kall"), {}, ArchivePackageKind::master));
        must(preview.isValid(), "the check");
        mustHaveImported(test::awaitTask(receiver->device.packages->importArchive(std::move(preview), ArchiveDuplicateMode::replace)),
                         "the import");
        growth = std::max(growth, bench::peakResidentBytes() - before);
        QFile::remove(path);
    }
    reportGrowth(state, growth);
}

BENCHMARK(BM_CurlThenImportArchive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_StartLocalSync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_CurlThenImportArchive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Name("BM_CurlThenImportArchive_again");

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    sk::bench::SilentLog silent;
    const sk::ScopedLogSink quiet(&silent);
    benchmark::Initialize(&argc, argv);
    auto backup = std::make_unique<sk::SenderBackup>();
    sk::senderBackup = backup.get();
    auto host = std::make_unique<sk::bench::SharingHostOnItsOwnThread>([&backup] { return backup->linkedCopy(); });
    sk::sharingHost = host.get();
    auto receiving = std::make_unique<sk::Receiver>();
    sk::receiver = receiving.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    receiving.reset();
    host.reset();
    return 0;
}
