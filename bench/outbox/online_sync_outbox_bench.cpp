// The sync outbox keeps each queued entry under a key of its own in the settings box, so an
// enqueue writes that entry alone. These benchmarks measure what an enqueue costs as the queue
// grows, beside a yardstick: writing one entry's text into the box, nothing else. They also
// measure the one-time move of a queue that an earlier version kept as one JSON text.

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

DeltaSyncQueuedMutation entryFor(int index, CountingIds& ids, const Clock& clock) {
    DeltaSyncQueuedMutation entry;
    entry.clientMutationId = ids.next();
    entry.entityKind = QStringLiteral("saved_record");
    entry.entityId = QStringLiteral("record-%1").arg(index);
    entry.payload = payloadFor(index);
    entry.clientUpdatedAt = clock.now();
    return entry;
}

// A settings box in a temporary folder whose outbox already holds `entries` upserts, queued
// through the outbox; or, with `asOneText`, kept as one JSON text the way earlier versions did.
struct FilledOutbox {
    explicit FilledOutbox(int entries, bool asOneText = false) {
        store.init(folder.path().toStdString(), [](std::function<void()>) {});
        settings = std::make_unique<BorvAppSettingsStore>(*store.openBox<borv::Value>("app_settings"));
        outbox = std::make_unique<OnlineSyncOutboxService>(*settings, session, ids, clock);
        if (asOneText) {
            Json queue = Json::array();
            for (int index = 0; index < entries; ++index)
                queue.push_back(deltaSyncQueuedMutationToJson(entryFor(index, ids, clock)));
            (void)settings->write(QStringLiteral("delta_sync.queue.u1"), SettingValue::ofText(dumpJson(queue)));
            return;
        }
        for (int index = 0; index < entries; ++index)
            (void)outbox->enqueueUpsert(QStringLiteral("record-%1").arg(index), QStringLiteral("saved_record"),
                                        payloadFor(index));
    }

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
}
BENCHMARK(BM_OneUpsertAtQueueSize)->Arg(0)->Arg(1'000)->Arg(5'000)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// Yardstick: writing one entry's stored text into the box, nothing else.
void BM_YardstickBoxWriteOfOneEntry(benchmark::State& state) {
    FilledOutbox filled(1);
    const QString key = filled.settings->keys(QStringLiteral("delta_sync.queue.u1/")).value().front();
    const SettingValue text = filled.settings->read(key).value();
    for (auto _ : state) benchmark::DoNotOptimize(filled.settings->write(QStringLiteral("yardstick"), text));
}
BENCHMARK(BM_YardstickBoxWriteOfOneEntry)->Unit(benchmark::kMillisecond);

// The first change of a queue of 10,000 kept as one text: it moves every entry into its own key.
void BM_FirstUpsertIntoATextQueueOfTenThousand(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FilledOutbox filled(10'000, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            filled.outbox->enqueueUpsert(QStringLiteral("new"), QStringLiteral("saved_record"), payloadFor(0)));
    }
}
BENCHMARK(BM_FirstUpsertIntoATextQueueOfTenThousand)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

BENCHMARK_MAIN();
