// The sync outbox keeps each user's queue as one JSON text in the settings box and rewrites it
// whole on every enqueue. These benchmarks measure what an enqueue costs as the queue grows, and
// beside it the two parts of that cost on their own: rewriting a text of the queue's size in the
// box, and decoding and encoding the queue's JSON.

#include "application/sync/online_sync_outbox_service.h"
#include "data/common/borv_app_settings_store.h"
#include "support/bench_seams.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace sk {
namespace {

using bench::CountingIds;
using bench::FixedClock;
using bench::SignedIn;
using bench::SilentLog;

// A saved-record-sized payload: an id, a title and a few fields.
Json payloadFor(int index) {
    return Json{{"id", "record-" + std::to_string(index)},
                {"title", "Kehadiran Harian 5 Amanah"},
                {"savedAt", "2024-06-01T12:00:00.000Z"},
                {"status", "complete"},
                {"studentCount", 32}};
}

// A settings box in a temporary folder whose outbox already holds `entries` upserts.
struct FilledOutbox {
    explicit FilledOutbox(int entries) {
        store.init(folder.path().toStdString(), [](std::function<void()>) {});
        settings = std::make_unique<BorvAppSettingsStore>(*store.openBox<borv::Value>("app_settings"));
        outbox = std::make_unique<OnlineSyncOutboxService>(*settings, session, ids, clock);
        Json queue = Json::array();
        for (int index = 0; index < entries; ++index) {
            DeltaSyncQueuedMutation entry;
            entry.clientMutationId = ids.next();
            entry.entityKind = QStringLiteral("saved_record");
            entry.entityId = QStringLiteral("record-%1").arg(index);
            entry.payload = payloadFor(index);
            entry.clientUpdatedAt = clock.now();
            queue.push_back(deltaSyncQueuedMutationToJson(entry));
        }
        (void)settings->write(QStringLiteral("delta_sync.queue.u1"), SettingValue::ofText(dumpJson(queue)));
    }

    QString queueText() const { return *settings->read(QStringLiteral("delta_sync.queue.u1")).value().text(); }

    SilentLog silent;
    ScopedLogSink quiet{&silent};
    QTemporaryDir folder;
    borv::BorvImpl store;
    SignedIn session;
    CountingIds ids;
    FixedClock clock;
    std::unique_ptr<BorvAppSettingsStore> settings;
    std::unique_ptr<OnlineSyncOutboxService> outbox;
};

// The figure of record: 10,000 new upserts one by one into an outbox of 10,000 (it ends at 20,000).
void BM_TenThousandUpsertsIntoAnOutboxOfTenThousand(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FilledOutbox filled(10'000);
        state.ResumeTiming();
        for (int index = 0; index < 10'000; ++index) {
            if (filled.outbox->enqueueUpsert(QStringLiteral("new-%1").arg(index), QStringLiteral("saved_record"),
                                             payloadFor(index)).isFailure())
                state.SkipWithError("enqueue failed");
        }
    }
}
BENCHMARK(BM_TenThousandUpsertsIntoAnOutboxOfTenThousand)->Iterations(1)->Unit(benchmark::kSecond);

// One enqueue at a steady queue size: each replaces the upsert of the same record.
void BM_OneUpsertAtQueueSize(benchmark::State& state) {
    FilledOutbox filled(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            filled.outbox->enqueueUpsert(QStringLiteral("record-0"), QStringLiteral("saved_record"), payloadFor(0)));
    }
    state.counters["bytes"] = static_cast<double>(filled.queueText().toUtf8().size());
}
BENCHMARK(BM_OneUpsertAtQueueSize)->Arg(0)->Arg(1'000)->Arg(5'000)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// Yardstick: writing a text of the queue's size into the box, nothing else.
void BM_YardstickBoxRewriteOfTheQueueText(benchmark::State& state) {
    FilledOutbox filled(static_cast<int>(state.range(0)));
    const SettingValue text = SettingValue::ofText(filled.queueText());
    for (auto _ : state) benchmark::DoNotOptimize(filled.settings->write(QStringLiteral("yardstick"), text));
}
BENCHMARK(BM_YardstickBoxRewriteOfTheQueueText)->Arg(1'000)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// Yardstick: decoding and encoding the queue's JSON, nothing else.
void BM_YardstickJsonRoundTripOfTheQueue(benchmark::State& state) {
    FilledOutbox filled(static_cast<int>(state.range(0)));
    const std::string text = filled.queueText().toStdString();
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text).dump());
}
BENCHMARK(BM_YardstickJsonRoundTripOfTheQueue)->Arg(1'000)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

BENCHMARK_MAIN();
