// A 1 GB backup received from a Local Sync sharing session over loopback by the download client
// (probe, then the download streamed into a file of the temporary folder), beside `curl` posting
// the same body to the same session and writing the same file, in the same run. The sharing
// session runs on a thread of its own, as the other device would. Goals: the client at most 1.2
// times curl; the process's peak memory growth during a download below 64 MB. Skipped without curl.
#include "application/await_task.h"
#include "application/localsync/local_network_sync_service.h"
#include "application/localsync/local_sync_test_network.h"
#include "localsync/local_sync_bench_backup.h"
#include "localsync/local_sync_sharing_host.h"
#include "support/peak_memory.h"

#include "core/time/clock.h"
#include "core/time/timer_source.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace sk {
namespace {

using bench::must;

std::unique_ptr<bench::SharingHostOnItsOwnThread> sharingHost;  // made in main, while the application lives

bench::SharingHostOnItsOwnThread& host() { return *sharingHost; }

QTemporaryDir& receivedFolder() {
    static QTemporaryDir folder;
    return folder;
}

QByteArray downloadBody() {
    Json body = Json::object();
    body["pairingCode"] = host().session.pairingCode.toStdString();
    body["requesterUserId"] = "u1";
    return dumpJson(body).toUtf8();
}

void BM_ClientDownload(benchmark::State& state) {
    SystemClock clock;
    EventLoopTimerSource timers;
    test::SeededSecureRandom random;
    test::ListedLanInterfaces interfaces;
    test::LoopbackLanHostPolicy policy;
    test::DatagramBus bus;
    NoOpLocalSyncDiscoverySupport support;
    LocalNetworkSyncService client(LocalNetworkSyncServiceParts{bench::linkedBackup, clock, timers, random, interfaces, policy, bus,
                                                                support, [] { return receivedFolder().path(); }, nullptr});
    const LocalSyncHostSession& session = host().session;
    qint64 growth = 0;
    for (auto _ : state) {
        bench::resetPeakResident();
        const qint64 base = bench::peakResidentBytes();
        const auto received = test::awaitTask(client.downloadFromHostCandidates(
            QStringLiteral("u1"), {session.endpoints(), session.pairingCode, std::nullopt, std::nullopt, session.sizeBytes}));
        growth = std::max(growth, bench::peakResidentBytes() - base);
        must(received.isSuccess(), "client download");
        must(QFileInfo(received.value().filePath).size() == bench::kBackupBytes, "client file size");
        QFile::remove(received.value().filePath);
    }
    state.counters["peak_growth_MB"] = static_cast<double>(growth) / 1e6;
    state.counters["MB_per_s"] =
        benchmark::Counter(static_cast<double>(bench::kBackupBytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    QCoro::waitFor(client.dispose());
}

// The yardstick: curl posts the same body to the same session and writes the same file.
void BM_Curl(benchmark::State& state) {
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        state.SkipWithError("curl is not installed");
        return;
    }
    const QString path = receivedFolder().filePath(QStringLiteral("curl.kall"));
    const QString address = QStringLiteral("http://%1/download").arg(host().session.endpoints().first());
    const QStringList arguments{QStringLiteral("-sf"), QStringLiteral("-o"), path, QStringLiteral("-H"),
                                QStringLiteral("content-type: application/json"), QStringLiteral("--data-binary"),
                                QString::fromUtf8(downloadBody()), address};
    qint64 growth = 0;  // the sharing session's alone
    for (auto _ : state) {
        bench::resetPeakResident();
        const qint64 base = bench::peakResidentBytes();
        QProcess fetch;
        fetch.start(curl, arguments);
        must(fetch.waitForFinished(-1) && fetch.exitCode() == 0, "curl");
        growth = std::max(growth, bench::peakResidentBytes() - base);
        must(QFileInfo(path).size() == bench::kBackupBytes, "curl file size");
        QFile::remove(path);
    }
    state.counters["peak_growth_MB"] = static_cast<double>(growth) / 1e6;
    state.counters["MB_per_s"] =
        benchmark::Counter(static_cast<double>(bench::kBackupBytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_Curl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ClientDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Curl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Name("BM_Curl_again");

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    sk::bench::files();
    sk::bench::must(sk::receivedFolder().isValid(), "received folder");
    sk::sharingHost = std::make_unique<sk::bench::SharingHostOnItsOwnThread>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sk::sharingHost.reset();
    return 0;
}
