// Pushing 10,000 outbox entries to the local test backend through the sync service (50 batches of
// 200: the queue read, each batch's body built, the worker client's call of the push function, the
// acknowledged entries removed), beside 50 plain POSTs of the same 200-entry bodies through one
// QNetworkAccessManager, in the same run. Goal: at most 1.5 times the plain POSTs.
//   ./build/bench/online_sync_push_bench

#include "application/account/account_service.h"
#include "application/account/hosted_account_session.h"
#include "application/account/http_hosted_backend_client.h"
#include "application/account/in_memory_credential_store.h"
#include "application/connections/http_client.h"
#include "application/sync/online_sync_function_invoker.h"
#include "application/sync/online_sync_service.h"
#include "data/common/borv_app_settings_store.h"
#include "support/bench_seams.h"
#include "test-backend/test_backend.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <qcoro/qcorosignal.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace sk {
namespace {

// The fifty in the yardstick's name rests on this number: 10,000 entries in batches of 200 make 50
// bodies. It is also the count each push has to report.
constexpr int kEntries = 10'000;

// The id has to match the entity id that fillOutbox queues the payload under, so index 7 is
// student-7 in both. The fixed updatedAt makes every refill carry the same payloads.
Json studentPayload(int index) {
    return Json{{"id", "student-" + std::to_string(index)},
                {"classId", "class-5-amanah"},
                {"name", "Nur Aisyah binti Ahmad " + std::to_string(index)},
                {"gender", "female"},
                {"updatedAt", "2024-06-01T12:00:00.000Z"}};
}

// A signed-in teacher at the test backend, with the sync service over an outbox in a settings box
// of a temporary folder.
struct SyncSide {
    // Builds in order of need: the backend runs before its url is read, the user exists before the
    // sign-in, the store is initialised before a box is opened, and the services follow the ones
    // they are given. waitFor runs the event loop until the sign-in has finished.
    SyncSide() {
        backend.start();
        backend.auth().addUser({.email = "guru@sekolah.test", .password = "kata-laluan-1"});
        client.initialize({backend.url(), backend.publishableKey()});
        QCoro::waitFor(client.signInWithPassword("guru@sekolah.test", "kata-laluan-1"));
        // The callback drops each function it is handed, so nothing the store passes to it ever
        // runs.
        store.init(folder.path().toStdString(), [](std::function<void()>) {});
        settings = std::make_unique<BorvAppSettingsStore>(*store.openBox<borv::Value>("app_settings"));
        outbox = std::make_unique<OnlineSyncOutboxService>(*settings, session, ids, clock);
        account = std::make_unique<AccountService>(client, *settings, timers, ids, clock);
        worker = std::make_unique<OnlineSyncWorkerClient>(
            client, *account, http, onlineSyncFunctionInvoker(client, timers, http),
            backend.url() + testbackend::BackendOnlineSync::kWorkerPath, timers);
        // The outbox is lent as a plain pointer and stays owned by this struct. It is declared
        // before the sync service and therefore destroyed after it.
        sync = std::make_unique<OnlineSyncService>(*worker, *settings, outbox.get());
    }

    // The ids are the same on every call, so filling a queue that was not emptied replaces its
    // entries instead of adding to them, and 10,000 are queued either way.
    void fillOutbox() {
        for (int index = 0; index < kEntries; ++index)
            (void)outbox->enqueueUpsert(QStringLiteral("student-%1").arg(index), QStringLiteral("student"),
                                        studentPayload(index));
    }

    // The push function's bodies of the queue as it stands: 50 of 200 entries.
    QList<QByteArray> bodiesOfTheQueue() const {
        const std::vector<DeltaSyncQueuedMutation> pending = outbox->loadPending();
        QList<QByteArray> bodies;
        // The starts run 0, 200 and so on to 9,800. The inner bound is clipped to the queue's
        // size, so a remainder would make a shorter last body, and an empty queue gives an empty
        // list.
        for (std::size_t start = 0; start < pending.size(); start += OnlineSyncService::kPushBatchSize) {
            Json mutations = Json::array();
            for (std::size_t i = start;
                 i < std::min(pending.size(), start + OnlineSyncService::kPushBatchSize); ++i)
                mutations.push_back(deltaSyncQueuedMutationToJson(pending[i]));
            // The four device values repeat those of the OnlineSyncDevice in the push benchmark.
            // Change them together, or the two sides send different bodies.
            const Json body = {{"deviceId", "device-a"},
                               {"deviceLabel", "Linux device"},
                               {"appVersion", "2.1.0+212"},
                               {"platform", "linux"},
                               {"mutations", std::move(mutations)}};
            bodies.append(dumpJson(body).toUtf8());
        }
        return bodies;
    }

    // Members are destroyed in reverse order, so their order matters: the services go before the
    // settings, the store before its folder, and the quiet log sink is in place from before the
    // backend is made until after it is gone.
    bench::SilentLog silent;
    ScopedLogSink quiet{&silent};
    testbackend::TestBackend backend;
    InMemoryCredentialStore credentials;
    SystemClock clock;
    EventLoopTimerSource timers;
    HttpHostedBackendClient client{credentials, clock, timers, {}};
    HostedAccountSession session{client};
    QTemporaryDir folder;
    borv::BorvImpl store;
    bench::CountingIds ids;
    HttpClient http;
    std::unique_ptr<BorvAppSettingsStore> settings;
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<AccountService> account;
    std::unique_ptr<OnlineSyncWorkerClient> worker;
    std::unique_ptr<OnlineSyncService> sync;
};

// Made on the first call, which comes from a benchmark, when main's QCoreApplication already
// exists. Both benchmarks call it ahead of their loops, which keeps the sign-in out of the
// timings, and they share its outbox.
SyncSide& side() {
    static SyncSide instance;
    return instance;
}

// Posts strictly one after another: the coroutine resumes on a reply's finished signal and only
// then sends the next body. The parameters are references, so the caller has to keep them alive
// until the task ends, as waitFor does. The bearer token comes from the session SyncSide signed
// in, and is read once for all the posts.
QCoro::Task<void> plainPosts(SyncSide& sync, QNetworkAccessManager& http, const QList<QByteArray>& bodies) {
    QNetworkRequest request(QUrl(sync.backend.url() + "/functions/v1/online-sync-delta-push"));
    request.setRawHeader("Authorization", "Bearer " + sync.client.currentSession()->accessToken.toUtf8());
    request.setRawHeader("apikey", sync.backend.publishableKey().toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    for (const QByteArray& body : bodies) {
        QNetworkReply* reply = http.post(request, body);
        co_await qCoro(reply, &QNetworkReply::finished);
        benchmark::DoNotOptimize(reply->readAll());
        // The manager would otherwise keep every reply until its own end. deleteLater leaves the
        // deletion to the event loop, because the coroutine may still be running inside the
        // reply's own signal.
        reply->deleteLater();
    }
}

void BM_PushTenThousandEntriesThroughTheService(benchmark::State& state) {
    SyncSide& sync = side();
    const OnlineSyncDevice device{"device-a", "Linux device", "2.1.0+212", "linux"};
    for (auto _ : state) {
        // The queue is filled and the access fetched with the clock stopped, so the timed part is
        // the push alone.
        state.PauseTiming();
        sync.fillOutbox();
        const OnlineSyncAccess access = *sync.worker->currentAccess();
        state.ResumeTiming();
        const std::int64_t pushed = QCoro::waitFor(sync.sync->pushPendingMutations(device, access));
        // A push that stopped early would look fast, so any count but 10,000 is reported as an
        // error.
        if (pushed != kEntries) state.SkipWithError("not every entry was acknowledged");
    }
    // Both benchmarks count entries, not requests, so their rates can be compared: 3 iterations
    // are 30,000 items.
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The yardstick: the same 50 bodies, fresh entries each time, posted one after another.
void BM_PostTheSameFiftyBodiesThroughOneClient(benchmark::State& state) {
    SyncSide& sync = side();
    QNetworkAccessManager http;
    for (auto _ : state) {
        state.PauseTiming();
        sync.fillOutbox();
        // The bodies are encoded during the pause, so the yardstick times the exchange and no JSON
        // work.
        const QList<QByteArray> bodies = sync.bodiesOfTheQueue();  // the next fill replaces these entries
        state.ResumeTiming();
        QCoro::waitFor(plainPosts(sync, http, bodies));
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// Benchmarks run in the order registered, so the first fill for the push meets the queue that the
// last posts left behind.
BENCHMARK(BM_PostTheSameFiftyBodiesThroughOneClient)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_PushTenThousandEntriesThroughTheService)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    // Sockets, timers and waitFor need the application object, so it is made before any benchmark
    // runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
