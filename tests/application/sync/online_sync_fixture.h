#pragma once

#include "application/account/account_service.h"
#include "application/account/hosted_account_session.h"
#include "application/account/hosted_backend_fixture.h"
#include "application/connections/http_client.h"
#include "application/sync/automatic_online_sync_coordinator.h"
#include "application/sync/online_sync_function_invoker.h"
#include "application/sync/online_sync_service.h"
#include "application/sync/online_sync_worker_client.h"

#include <QObject>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sk::test {

// The test backend's online sync routes by name: each edge function and the worker's route.
struct SyncRoutes {
    static inline const QString statusFunction = QStringLiteral("functions.online-sync-delta-status");
    static inline const QString statusWorker = QStringLiteral("worker.online-sync.status");
    static inline const QString pushFunction = QStringLiteral("functions.online-sync-delta-push");
    static inline const QString pushWorker = QStringLiteral("worker.online-sync.push");
    static inline const QString pullFunction = QStringLiteral("functions.online-sync-delta-pull");
    static inline const QString pullWorker = QStringLiteral("worker.online-sync.pull");
    static inline const QString telemetryFunction = QStringLiteral("functions.online-sync-telemetry");
    static inline const QString telemetryWorker = QStringLiteral("worker.online-sync.telemetry");
};

// Applies nothing: keeps the pages it was given and their revision, and fails when told to.
class RecordingApplier final : public DeltaSyncApplier {
public:
    QCoro::Task<std::int64_t> loadLastAppliedRevision() override { co_return lastApplied; }
    QCoro::Task<void> applyPullResult(DeltaSyncPullResult page) override {
        if (beforeApply) beforeApply();
        if (failWith) throw StateError(*failWith);
        lastApplied = page.latestRevision;
        pages.push_back(std::move(page));
        co_return;
    }

    std::int64_t lastApplied = 0;
    std::vector<DeltaSyncPullResult> pages;
    std::optional<QString> failWith;
    std::function<void()> beforeApply;
};

// A network client that notes each request once it has been started. A request made is started
// by the event loop (its start is queued behind whatever was queued before it), and from then on
// travels on the network's own thread; a note queued right behind it runs once it has started.
class StartNotingNetwork final : public HttpSender {
public:
    // The paths of the requests started so far, oldest first.
    const QStringList& startedPaths() const { return started_; }

    std::unique_ptr<HttpReply> send(const HttpRequest& request) override {
        std::unique_ptr<HttpReply> reply = client_.send(request);
        QMetaObject::invokeMethod(
            &notes_, [this, path = request.url.path()] { started_.append(path); }, Qt::QueuedConnection);
        return reply;
    }

private:
    HttpClient client_;
    QObject notes_;
    QStringList started_;
};

// Online sync as the program puts it together, against the local test backend over loopback:
// the worker client (the worker at the backend's "/workers/online-sync"), the service over an
// outbox of the signed-in user's queue, and the coordinator over a recording applier.
class OnlineSyncFixture : public HostedBackendFixture {
protected:
    static inline const QString kOtherEmail = QStringLiteral("guru.dua@sekolah.test");
    static inline const QString kOtherPassword = QStringLiteral("kata-laluan-2");

    OnlineSyncFixture() {
        otherTeacherId = backend.auth().addUser({.email = kOtherEmail, .password = kOtherPassword});
        useWorkerUrl(backend.url() + testbackend::BackendOnlineSync::kWorkerPath);
    }

    // Builds the client, service and coordinator anew with that worker address.
    void useWorkerUrl(const QString& workerUrl) {
        coordinator.reset();
        sync.reset();
        worker = std::make_unique<OnlineSyncWorkerClient>(
            *client, account, http, onlineSyncFunctionInvoker(*client, timers, http), workerUrl, timers);
        sync = std::make_unique<OnlineSyncService>(*worker, layer->appSettings(), &syncOutbox);
        coordinator =
            std::make_unique<AutomaticOnlineSyncCoordinator>(layer->appSettings(), *sync, applier, clock);
    }

    HostedSession signInOther() {
        return awaitOrThrow(client->signInWithPassword(kOtherEmail, kOtherPassword));
    }

    // Queues `count` student upserts for whoever is signed in, "s1", "s2", ...
    void queueStudents(int count, int from = 1) {
        for (int i = from; i < from + count; ++i)
            ASSERT_TRUE(syncOutbox
                            .enqueueUpsert(QStringLiteral("s%1").arg(i), QStringLiteral("student"),
                                           Json{{"id", QStringLiteral("s%1").arg(i).toStdString()}})
                            .isSuccess());
    }

    // Appends `count` student mutations of another device to the user's log on the server.
    void seedServerLog(const QString& userId, int count, const QString& kind = QStringLiteral("student")) {
        for (int i = 0; i < count; ++i)
            backend.onlineSync().append(
                userId, QStringLiteral("device-b"),
                Json{{"clientMutationId", QStringLiteral("b-%1").arg(i).toStdString()},
                     {"entityKind", kind.toStdString()},
                     {"entityId", QStringLiteral("r%1").arg(i).toStdString()},
                     {"mutationKind", "upsert"},
                     {"payload", {{"id", QStringLiteral("r%1").arg(i).toStdString()}}}});
    }

    OnlineSyncAccess access() const { return *worker->currentAccess(); }

    // The JSON bodies the named route received, oldest first.
    QList<Json> bodiesTo(const QString& route) {
        QList<Json> bodies;
        for (const testbackend::HttpRequest& request : backend.routes().requestsTo(route))
            bodies.append(testbackend::jsonObjectBody(request).value_or(Json()));
        return bodies;
    }

    // What the task threw; null when it succeeded.
    template <class T>
    static std::exception_ptr failureOf(QCoro::Task<T>&& task) {
        try {
            awaitOrThrow(std::move(task));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }
    static QString messageOf(const std::exception_ptr& failure) {
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

    // Runs the event loop until the route has received `count` requests.
    bool waitForRequests(const QString& route, int count) {
        return processEventsUntil([&] { return backend.routes().requestCount(route) >= count; });
    }

    const OnlineSyncDevice device{QStringLiteral("device-a"), QStringLiteral("Linux device"),
                                  QStringLiteral("2.1.0+212"), QStringLiteral("linux")};
    QString otherTeacherId;
    HostedAccountSession hostedSession{*client};
    AccountService account{*client, layer->appSettings(), timers, ids, clock};
    StartNotingNetwork http;
    OnlineSyncOutboxService syncOutbox{layer->appSettings(), hostedSession, outboxIds, clock};
    RecordingApplier applier;
    std::unique_ptr<OnlineSyncWorkerClient> worker;
    std::unique_ptr<OnlineSyncService> sync;
    std::unique_ptr<AutomaticOnlineSyncCoordinator> coordinator;
};

}  // namespace sk::test
