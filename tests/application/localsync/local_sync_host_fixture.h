/*
 * Supplies a sharing service whose time, network interfaces, announcements and backup are under
 * the test's control. start() makes the service on first use and waits for the session; during
 * that wait the service calls buildBackup(), which runs the test's hook, fails on demand or writes
 * a numbered file. Later starts reuse the same service, so a test can replace a running session.
 */
#pragma once

#include "application/await_task.h"
#include "application/localsync/local_network_sync_service.h"
#include "local_sync_test_network.h"
#include "raw_http_client.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QString>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace sk::test {

// A Local Sync service over loopback, the datagram bus and a fake clock, whose full backup is a
// file written into a temporary folder.
class LocalSyncServiceFixture : public ::testing::Test {
public:
    LocalSyncServiceFixture() {
        backupBytes = makeBackupBytes(300 * 1024);
        std::filesystem::create_directories(temp / "received");
    }
    // Disposal is awaited here, while the clock, timers and bus that the service was given still
    // exist.
    ~LocalSyncServiceFixture() override {
        if (service) QCoro::waitFor(service->dispose());
    }

    static QByteArray makeBackupBytes(qsizetype size) {
        QByteArray bytes(size, Qt::Uninitialized);
        // The first term alone repeats after 256 bytes. The second adds one more at each step of
        // 977, so shifted or swapped blocks show up. Byte 1 is 131, and byte 2 is 262 & 0xFF = 6.
        for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
        return bytes;
    }

    QCoro::Task<Result<ArchiveExportResult, ExportError>> buildBackup() {
        // Counted before the hook and the failure, so failed builds use up a number too, while
        // builtFiles lists just the files written.
        ++builds;
        if (onBuild) onBuild();
        if (buildError) co_return Failure(*buildError);
        ArchiveExportResult result;
        result.fileName = QStringLiteral("Quennet full backup.kall");
        result.filePath = QString::fromStdString((temp / ("backup-" + std::to_string(builds) + ".kall")).string());
        QFile file(result.filePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(backupBytes) != backupBytes.size()) {
            co_return Failure(ExportError::fileCreation(QStringLiteral("test backup")));
        }
        // The file is a local, so it is flushed and closed before the awaiting service resumes and
        // reads it.
        builtFiles << result.filePath;
        co_return Success(result);
    }

    LocalNetworkSyncService& makeService() {
        service = std::make_unique<LocalNetworkSyncService>(LocalNetworkSyncServiceParts{
            [this] { return buildBackup(); }, clock, timers, random, interfaces, policy, bus, support, temporaryFolder(),
            transport});
        return *service;
    }

    Result<LocalSyncHostSession, AnyError> start(QString label = QStringLiteral("Desk"),
                                                 std::optional<QString> userId = QStringLiteral("u1")) {
        if (!service) makeService();
        return awaitTask(service->startHostSession(userId, Json("device-a"), label, std::chrono::seconds(600)));
    }

    ManualClock clock;
    // Advancing the timers also moves the clock, whereas advancing the clock alone leaves due
    // timers waiting.
    ManualTimerSource timers{clock};
    SeededSecureRandom random;
    ListedLanInterfaces interfaces;
    LoopbackLanHostPolicy policy;
    DatagramBus bus;
    CountingDiscoverySupport support;
    TempDir temp;
    QByteArray backupBytes;
    int builds = 0;
    QStringList builtFiles;
    std::function<void()> onBuild;
    std::optional<ExportError> buildError;
    std::unique_ptr<LocalNetworkSyncService> service;
    // Requests to other devices; none: the service's own client over real sockets.
    LocalSyncHttpTransport* transport = nullptr;

    // Where received backups go: a folder of the test's own.
    std::function<QString()> temporaryFolder() {
        return [this] { return QString::fromStdString((temp / "received").string()); };
    }
};

}  // namespace sk::test
