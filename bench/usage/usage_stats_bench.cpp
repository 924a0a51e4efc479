// What one usage event costs, by the history it goes into: 10,000 events recorded one by one
// through UsageStatsService into statistics that already hold a full history (20,000 recent
// events and 90 daily buckets), beside, in the same run, 10 events into empty statistics. Both
// report the time per event; the goal is the same cost whatever the history holds.

#include "application/usage/usage_stats_service.h"
#include "borvstore/borv.h"
#include "data/repositories/borv_app_settings_usage_stats_repository.h"
#include "support/bench_seams.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace sk {
namespace {

using bench::CountingIds;
using bench::SteppingClock;

// A fresh store in a temporary folder with the usage statistics in it.
struct UsageStack {
    QTemporaryDir folder;
    borv::BorvImpl store;
    std::shared_ptr<borv::Box<borv::Value>> settings;
    std::unique_ptr<AppSettingsUsageStatsRepository> repository;
    SteppingClock clock;
    CountingIds ids;
    std::unique_ptr<UsageStatsService> service;

    UsageStack() {
        store.init(folder.path().toStdString(), [](std::function<void()>) {});
        settings = *store.openBox<borv::Value>("app_settings");
        repository = std::make_unique<AppSettingsUsageStatsRepository>(store, settings);
        service = std::make_unique<UsageStatsService>(*repository, ids, clock);
    }

    // A history at every cap: 20,000 events over the last 90 days, each day with its counters.
    void fillHistory() {
        UsageStatsState full;
        const std::int64_t now = clock.now().microsecondsSinceEpoch();
        constexpr std::int64_t kDay = 86'400'000'000;
        for (int day = UsageStatsState::kMaxDailyBuckets - 1; day >= 0; --day) {
            UsageDailyBucket bucket{utcDayStart(Timestamp::fromMicrosecondsSinceEpoch(now - day * kDay)), {}};
            bucket.counters.add(UsageStatsState::kActionsTotal, 222);
            bucket.counters.add(QStringLiteral("records_saved"), 200);
            bucket.counters.add(QStringLiteral("exports_pdf"), 22);
            full.dailyBuckets.push_back(bucket);
        }
        for (int index = 0; index < UsageStatsState::kMaxRecentEvents; ++index) {
            UsageRecentEvent event;
            event.id = ids.next();
            event.timestamp = Timestamp::fromMicrosecondsSinceEpoch(now - index * (kDay / 222));
            event.kind = UsageEventKind::created;
            event.subject = UsageSubjectKind::savedRecord;
            event.subjectId = ids.next();
            event.subjectLabel = QStringLiteral("Spelling - 5 Amanah");
            full.recentEvents.push_back(event);
        }
        full.lifetimeCounters.add(UsageStatsState::kActionsTotal, UsageStatsState::kMaxRecentEvents);
        full.lifetimeCounters.add(QStringLiteral("records_saved"), UsageStatsState::kMaxRecentEvents);
        full.firstTrackedAt = full.recentEvents.back().timestamp;
        full.lastUpdatedAt = full.recentEvents.front().timestamp;
        (void)repository->save(full);
    }

    void recordOne() { service->recordSavedRecordCreated(ids.next(), QStringLiteral("Spelling - 5 Amanah")); }
};

void runEvents(benchmark::State& state, bool fullHistory, int events) {
    for (auto _ : state) {
        state.PauseTiming();
        auto stack = std::make_unique<UsageStack>();
        if (fullHistory) stack->fillHistory();
        state.ResumeTiming();
        for (int index = 0; index < events; ++index) stack->recordOne();
        state.PauseTiming();
        if (stack->service->getState().counter(QStringLiteral("records_saved")) <
            (fullHistory ? UsageStatsState::kMaxRecentEvents : 0) + events)
            state.SkipWithError("an event went uncounted");
        stack.reset();
        state.ResumeTiming();
    }
    state.counters["per event"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

void BM_TenThousandEventsIntoAFullHistory(benchmark::State& state) { runEvents(state, true, 10'000); }

// Yardstick: 10 events into empty statistics.
void BM_YardstickTenEventsIntoAnEmptyHistory(benchmark::State& state) { runEvents(state, false, 10); }

BENCHMARK(BM_TenThousandEventsIntoAFullHistory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YardstickTenEventsIntoAnEmptyHistory)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    sk::bench::SilentLog silent;
    const sk::ScopedLogSink quiet(&silent);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
