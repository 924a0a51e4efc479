/*
 * Runs a sharing service on a worker thread while its owner stays on another. Construction and
 * destruction each post a blocking call to an object living on that worker, so the service and its
 * parts are created, used and torn down there. The session details are published to the owner by
 * the time construction returns.
 */
#pragma once

// A Local Sync sharing session of "u1" on 127.0.0.1, made, run and ended on a thread of its own,
// as the other device would run it: a caller that blocks (curl, a download) does not stall it.

#include "application/await_task.h"
#include "application/localsync/local_network_sync_service.h"
#include "application/localsync/local_sync_test_network.h"
#include "localsync/local_sync_bench_backup.h"

#include "core/time/clock.h"
#include "core/time/timer_source.h"

#include <QObject>
#include <QThread>

#include <chrono>
#include <functional>
#include <memory>

namespace sk::bench {

class SharingHostOnItsOwnThread {
public:
    using BackupBuilder = std::function<QCoro::Task<Result<ArchiveExportResult, ExportError>>()>;

    explicit SharingHostOnItsOwnThread(BackupBuilder buildBackup = linkedBackup) {
        thread_.start();
        // Queued calls run in the thread their context object lives in, so without this move the
        // blocking call below would target the calling thread and deadlock.
        context_.moveToThread(&thread_);
        QMetaObject::invokeMethod(
            &context_,
            [this, buildBackup] {
                parts_ = std::make_unique<Parts>();
                service_ = std::make_unique<LocalNetworkSyncService>(LocalNetworkSyncServiceParts{
                    buildBackup, parts_->clock, parts_->timers, parts_->random, parts_->interfaces, parts_->policy,
                    parts_->bus, parts_->support, {}, nullptr});
                const auto started = test::awaitTask(service_->startHostSession(QStringLiteral("u1"), Json("bench-host"),
                                                                                QStringLiteral("Host"), std::chrono::hours(1)));
                must(started.isSuccess(), "host session");
                session = started.value();
            },
            Qt::BlockingQueuedConnection);
    }
    ~SharingHostOnItsOwnThread() {
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                // Disposal is awaited while the worker's event loop still runs. The service goes
                // before the parts it was given.
                QCoro::waitFor(service_->dispose());
                service_.reset();
                parts_.reset();
            },
            Qt::BlockingQueuedConnection);
        // Only after teardown may the loop end; the wait matters because destroying a QThread that
        // is still running aborts the process.
        thread_.quit();
        thread_.wait();
    }

    // Written once on the worker; the blocking call orders that write before the owner's reads, so
    // they need no lock.
    LocalSyncHostSession session;

private:
    struct Parts {
        SystemClock clock;
        EventLoopTimerSource timers;
        test::SeededSecureRandom random;
        test::ListedLanInterfaces interfaces;
        test::LoopbackLanHostPolicy policy;
        test::DatagramBus bus;  // announcements stay in the process
        NoOpLocalSyncDiscoverySupport support;
    };
    QThread thread_;
    QObject context_;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<LocalNetworkSyncService> service_;
};

}  // namespace sk::bench
