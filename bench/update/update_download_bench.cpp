// Downloading and verifying a 200 MB update package from the local test backend through the
// installer (streamed to disk, size checked, SHA-256 streamed back from disk, then handed to a file
// manager that does nothing), beside `curl` fetching the same file to disk and `sha256sum` of it,
// in the same run against the same server. Goal: at most 1.5 times the yardstick. Skipped without
// curl or sha256sum.
//   ./build/bench/update_download_bench [runs]

#include "application/update/app_update_installer_service.h"
#include "core/logging/log.h"
#include "test-backend/test_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <qcoro/qcoroprocess.h>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr std::int64_t kPackageSize = 200LL << 20;

class SilentSink final : public sk::LogSink {
public:
    void write(const sk::LogRecord&) override {}
};

// The whole run, and the part of it spent verifying (from `verifying` to the hand-over).
struct InstallerTimes {
    qint64 total = 0;
    qint64 verifying = 0;
};

QCoro::Task<InstallerTimes> installerRun(sk::AppUpdateInstallerService& installer, sk::AppUpdateStatus status) {
    QElapsedTimer timer;
    timer.start();
    qint64 verifyingFrom = 0;
    InstallerTimes times;
    co_await installer.downloadAndInstall(std::move(status), [&](const sk::AppUpdateInstallState& state) {
        if (state.phase == sk::AppUpdateInstallPhase::verifying) verifyingFrom = timer.elapsed();
        if (state.phase == sk::AppUpdateInstallPhase::launchingInstaller) times.verifying = timer.elapsed() - verifyingFrom;
    });
    times.total = timer.elapsed();
    co_return times;
}

QCoro::Task<qint64> yardstickRun(QString curl, QString sha256sum, QString address, QString path, QString digest) {
    QElapsedTimer timer;
    timer.start();
    QProcess fetch;
    fetch.start(curl, {QStringLiteral("-sf"), QStringLiteral("-o"), path, address});
    co_await qCoro(fetch).waitForFinished(-1);
    QProcess hash;
    hash.start(sha256sum, {path});
    co_await qCoro(hash).waitForFinished(-1);
    const qint64 elapsed = timer.elapsed();
    if (fetch.exitCode() != 0 || !hash.readAllStandardOutput().startsWith(digest.toLatin1())) co_return -1;
    co_return elapsed;
}

qint64 median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    const QString sha256sum = QStandardPaths::findExecutable(QStringLiteral("sha256sum"));
    if (curl.isEmpty() || sha256sum.isEmpty()) {
        out << "Skipped: curl or sha256sum is not installed.\n";
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    SilentSink silent;
    const sk::ScopedLogSink quiet(&silent);

    // The server runs on a thread of its own, so that it never shares the event loop with the
    // installer it serves: curl, its other client, runs apart too.
    QThread serverThread;
    serverThread.start();
    std::unique_ptr<sk::testbackend::TestBackend> backend;
    QString address;
    QObject serverContext;
    serverContext.moveToThread(&serverThread);
    QMetaObject::invokeMethod(
        &serverContext,
        [&] {
            backend = std::make_unique<sk::testbackend::TestBackend>(std::chrono::minutes(5));
            if (backend->start())
                address = backend->updates().addPackage(QStringLiteral("sheetkeeper.deb"), {.size = kPackageSize});
        },
        Qt::BlockingQueuedConnection);
    if (address.isEmpty()) return 1;
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sheetkeeper-update-bench-XXXXXX"));
    if (!folder.isValid()) return 1;

    sk::AppUpdateStatus status;
    status.platform = QStringLiteral("linux");
    status.availability = sk::AppUpdateAvailability::optional;
    status.downloadUrl = address;
    status.sha256 = sk::testbackend::BackendUpdates::packageSha256(kPackageSize);
    status.sizeBytes = kPackageSize;
    status.installMode = sk::kLinuxVerifiedPackageMode;

    sk::SystemClock clock;
    sk::EventLoopTimerSource timers;
    sk::AppUpdateInstallerService installer(
        clock, timers,
        {.temporaryDirectory = [&folder]() -> std::optional<QString> { return folder.path(); },
         .showInFileManager = [](QString) -> QCoro::Task<bool> { co_return true; }});

    std::vector<qint64> ours, verifying, yardstick;
    for (int run = 0; run < runs; ++run) {
        const InstallerTimes times = QCoro::waitFor(installerRun(installer, status));
        ours.push_back(times.total);
        verifying.push_back(times.verifying);
        yardstick.push_back(QCoro::waitFor(yardstickRun(curl, sha256sum, *status.downloadUrl,
                                                        folder.filePath(QStringLiteral("curl.deb")), *status.sha256)));
        if (yardstick.back() < 0) {
            out << "The yardstick failed: curl or sha256sum did not get the package.\n";
            return 1;
        }
        // Each run downloads into a folder of its own: the disk is shared, so none is kept.
        QDir(folder.filePath(QStringLiteral("app_updates"))).removeRecursively();
        QFile::remove(folder.filePath(QStringLiteral("curl.deb")));
    }
    const qint64 mine = median(ours);
    const qint64 theirs = median(yardstick);
    out << "runs: " << runs << "\n";
    out << "installer, download and verify 200 MB: median " << mine << " ms (each:";
    for (const qint64 value : ours) out << ' ' << value;
    out << ")\n";
    out << "  of which verifying (SHA-256 read back from disk): median " << median(verifying) << " ms\n";
    out << "curl to disk + sha256sum: median " << theirs << " ms (each:";
    for (const qint64 value : yardstick) out << ' ' << value;
    out << ")\n";
    out << "ratio: " << QString::number(double(mine) / double(std::max<qint64>(theirs, 1)), 'f', 2)
        << "x (goal: at most 1.5x)\n";
    QMetaObject::invokeMethod(&serverContext, [&] { backend.reset(); }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
