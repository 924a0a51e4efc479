// 1,000 protected edge-function calls to the local test backend (the session read, the request
// built and logged, the answer decoded by its media type), beside the same 1,000 plain POSTs
// through one QNetworkAccessManager, in the same run. Goal: at most 1.3 times the plain POSTs.
//   ./build/bench/protected_function_bench

#include "application/account/http_hosted_backend_client.h"
#include "application/account/in_memory_credential_store.h"
#include "application/account/supabase_function_invoker.h"
#include "application/connections/http_client.h"
#include "core/logging/log.h"
#include "test-backend/test_backend.h"

#include <QCoreApplication>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <benchmark/benchmark.h>
#include <qcoro/qcorosignal.h>

#include <memory>

namespace {

// Three benchmarks share one local backend and one signed-in client, created when the first of
// them asks for it and kept for the rest. Each timed iteration runs one coroutine to its end on
// the Qt event loop, and that coroutine makes its calls strictly one after another. The "echo"
// function returns the request body, so both kinds of call carry the same two fields out and back.
constexpr int kCalls = 1000;

// Log records go nowhere: the benchmark measures the calls, not the terminal.
class SilentSink final : public sk::LogSink {
public:
    void write(const sk::LogRecord&) override {}
};

struct SignedInBackend {
    SignedInBackend() {
        backend.start();
        backend.auth().addUser({.email = "guru@sekolah.test", .password = "kata-laluan-1"});
        backend.addFunction("echo", [](const sk::testbackend::FunctionCall& call) {
            return sk::testbackend::HttpResponse::json(200, call.request.body);
        });
        client.initialize({backend.url(), backend.publishableKey()});
        // Blocks in a nested event loop until the sign-in task ends, so the QCoreApplication must
        // already exist.
        QCoro::waitFor(client.signInWithPassword("guru@sekolah.test", "kata-laluan-1"));
    }

    sk::testbackend::TestBackend backend;
    sk::InMemoryCredentialStore credentials;
    sk::SystemClock clock;
    sk::EventLoopTimerSource timers;
    // Declared last because it is built from the members above; it is also destroyed first, while
    // they still exist.
    sk::HttpHostedBackendClient client{credentials, clock, timers, {}};
};

SignedInBackend& signedIn() {
    // Built on the first call, inside a benchmark's set-up before its timed loop, so starting the
    // backend and signing in are not timed.
    static SignedInBackend instance;
    return instance;
}

QCoro::Task<void> protectedCalls(SignedInBackend& side, sk::HttpSender* http) {
    const sk::Json body = {{"recordId", "r1"}, {"count", 3}};
    for (int i = 0; i < kCalls; ++i)
        benchmark::DoNotOptimize(co_await sk::invokeProtectedSupabaseFunction(side.client, "echo", body, side.timers, http));
}

QCoro::Task<void> plainPosts(SignedInBackend& side, QNetworkAccessManager& http) {
    QNetworkRequest request(QUrl(side.backend.url() + "/functions/v1/echo"));
    // Dereferences the current session, so sign-in must come first. The header is built once and
    // reused for all posts of the run.
    request.setRawHeader("Authorization", "Bearer " + side.client.currentSession()->accessToken.toUtf8());
    request.setRawHeader("apikey", side.backend.publishableKey().toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    const QByteArray body = R"({"recordId":"r1","count":3})";
    for (int i = 0; i < kCalls; ++i) {
        QNetworkReply* reply = http.post(request, body);
        // Suspends until this reply finishes, so posts never overlap.
        co_await qCoro(reply, &QNetworkReply::finished);
        benchmark::DoNotOptimize(reply->readAll());
        // The coroutine may resume inside the reply's own signal, so deletion waits for the event
        // loop; without it, replies would pile up under the manager.
        reply->deleteLater();
    }
}

void BM_ProtectedCallsThroughOneClient(benchmark::State& state) {
    SignedInBackend& side = signedIn();
    sk::HttpClient http;
    for (auto _ : state) QCoro::waitFor(protectedCalls(side, &http));
    // Counts single calls: 3 iterations give 3,000 items.
    state.SetItemsProcessed(state.iterations() * kCalls);
}

// As the program calls it without a client: each call makes and closes its own.
void BM_ProtectedCallsEachWithItsOwnClient(benchmark::State& state) {
    SignedInBackend& side = signedIn();
    for (auto _ : state) QCoro::waitFor(protectedCalls(side, nullptr));
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_PlainPostsThroughOneClient(benchmark::State& state) {
    SignedInBackend& side = signedIn();
    QNetworkAccessManager http;
    for (auto _ : state) QCoro::waitFor(plainPosts(side, http));
    state.SetItemsProcessed(state.iterations() * kCalls);
}

// One iteration is 1,000 calls, so a result of 250 ms means 250 µs per call.
BENCHMARK(BM_PlainPostsThroughOneClient)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ProtectedCallsThroughOneClient)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ProtectedCallsEachWithItsOwnClient)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SilentSink silent;
    // Declared after the sink it points to, so it is destroyed first.
    const sk::ScopedLogSink quiet(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
