// What keeping a class's results costs: composing and saving 1,000 records for a class of 40
// students on a form of 20 fields through SavedRecordService (snapshots, store write, outbox
// upsert, usage event; the outbox emptied every 10 saves, as sync cycles would), then listing
// 10,000 such records newest first (again and again, and the first time after the store opens).
// Beside each, in the same run, a yardstick: storing the same records, already composed, through
// the repository alone; and sorting the same records newest first in memory, copied whole and as
// shared values. Composing alone is measured too, to show where a save's time goes.

#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/export/vasorec_exporter.h"
#include "application/records/saved_record_service.h"
#include "application/usage/usage_stats_service.h"
#include "data/borv_registrar.h"
#include "data/common/borv_app_settings_store.h"
#include "data/repositories/borv_app_settings_usage_stats_repository.h"
#include "data/repositories/borv_attachment_blob_repository.h"
#include "data/repositories/borv_attachment_link_repository.h"
#include "data/repositories/borv_group_repository.h"
#include "data/repositories/borv_saved_record_repository.h"
#include "support/bench_seams.h"
#include "support/class_fill.h"
#include "support/outbox_delivery.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace sk {
namespace {

using bench::classFill;
using bench::CountingIds;
using bench::SignedIn;
using bench::SilentLog;
using bench::SteppingClock;

constexpr int kRecords = 1000;
constexpr int kListed = 10'000;
constexpr int kPushEvery = 10;


// A fresh store in a temporary folder with the service and everything it writes through.
struct Stack {
    QTemporaryDir folder;
    std::unique_ptr<borv::BorvImpl> store = std::make_unique<borv::BorvImpl>();
    SteppingClock clock;
    CountingIds ids;
    SignedIn session;
    std::shared_ptr<borv::Box<borv::Value>> settingsBox;
    std::unique_ptr<BorvAppSettingsStore> settings;
    std::unique_ptr<BorvSavedRecordRepository> records;
    std::unique_ptr<BorvGroupRepository> groups;
    std::unique_ptr<BorvAttachmentBlobRepository> blobs;
    std::unique_ptr<BorvAttachmentLinkRepository> links;
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<BlobReferenceCheck> references;
    std::unique_ptr<AttachmentService> attachments;
    std::unique_ptr<VasoRecExporter> sizer;
    std::unique_ptr<SavedRecordComposer> composer;
    std::unique_ptr<AppSettingsUsageStatsRepository> usageStats;
    std::unique_ptr<UsageStatsService> usage;
    std::unique_ptr<SavedRecordService> service;

    Stack() {
        BorvRegistrar::registerAdapters(*store);
        store->init((folder.path() + "/store").toStdString(), [](std::function<void()>) {});
        settingsBox = *store->openBox<borv::Value>("app_settings");
        settings = std::make_unique<BorvAppSettingsStore>(settingsBox);
        records = BorvSavedRecordRepository::open(*store, clock);
        groups = BorvGroupRepository::open(*store, clock);
        blobs = BorvAttachmentBlobRepository::open(*store);
        links = BorvAttachmentLinkRepository::open(*store, clock);
        outbox = std::make_unique<OnlineSyncOutboxService>(*settings, session, ids, clock);
        references = std::make_unique<BlobReferenceCheck>(*links);
        attachments = std::make_unique<AttachmentService>(*blobs, *links, *outbox, *references,
                                                          folder.path() + "/data", ids, clock);
        sizer = std::make_unique<VasoRecExporter>(*attachments, clock);
        composer = std::make_unique<SavedRecordComposer>(*groups, *attachments, *sizer, clock, ids);
        usageStats = std::make_unique<AppSettingsUsageStatsRepository>(*store, settingsBox);
        usage = std::make_unique<UsageStatsService>(*usageStats, ids, clock);
        service = std::make_unique<SavedRecordService>(*records, *composer, *outbox, clock, usage.get());
    }

    void emptyOutbox() { (void)bench::acknowledgeEverything(*outbox); }

    // The saved-record box opened afresh, as at start-up, under the same service.
    void reopenRecords() {
        service.reset();
        records.reset();
        store->box<SavedRecordModel>(BorvSavedRecordRepository::kBoxName)->close();
        records = BorvSavedRecordRepository::open(*store, clock);
        service = std::make_unique<SavedRecordService>(*records, *composer, *outbox, clock, usage.get());
    }
};

void BM_ComposeAndSaveThousandRecords(benchmark::State& state) {
    const SavedRecordFill fill = classFill();
    for (auto _ : state) {
        state.PauseTiming();
        auto stack = std::make_unique<Stack>();
        state.ResumeTiming();
        for (int index = 0; index < kRecords; ++index) {
            if (stack->service->createSavedRecord(fill).isFailure()) state.SkipWithError("save failed");
            if ((index + 1) % kPushEvery == 0) stack->emptyOutbox();
        }
        state.PauseTiming();
        stack.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kRecords;
}

// Where the time of a save goes: composing alone (as a save composes, without the package size),
// storing nothing.
void BM_ComposeThousandRecords(benchmark::State& state) {
    const SavedRecordFill fill = classFill();
    Stack stack;
    for (auto _ : state) {
        for (int index = 0; index < kRecords; ++index) {
            auto composed = stack.composer->compose(fill, {});
            benchmark::DoNotOptimize(composed);
        }
    }
    state.counters["records"] = kRecords;
}

// What a save no longer does: measuring the package (the record package of the record alone, written
// in memory).
void BM_MeasureThousandPackageSizes(benchmark::State& state) {
    Stack stack;
    const SavedRecord record = stack.composer->compose(classFill(), {}).value();
    for (auto _ : state) {
        for (int index = 0; index < kRecords; ++index) benchmark::DoNotOptimize(stack.composer->measurePackageSize(record));
    }
    state.counters["packageBytes"] = static_cast<double>(stack.composer->measurePackageSize(record).value_or(0));
    state.counters["records"] = kRecords;
}

// Yardstick: the same records, composed beforehand, written through the repository alone.
void BM_YardstickStoreComposedRecords(benchmark::State& state) {
    const SavedRecordFill fill = classFill();
    for (auto _ : state) {
        state.PauseTiming();
        auto stack = std::make_unique<Stack>();
        std::vector<SavedRecord> composed;
        for (int index = 0; index < kRecords; ++index) composed.push_back(stack->composer->compose(fill, {}).value());
        state.ResumeTiming();
        for (const SavedRecord& record : composed) {
            if (stack->records->create(record).isFailure()) state.SkipWithError("create failed");
        }
        state.PauseTiming();
        stack.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kRecords;
}

// A store holding 10,000 records, made once for the listing figures.
Stack& filledStack() {
    // Kept until the process ends, and then destroyed, so that its folder goes with it.
    static const std::unique_ptr<Stack> stack = [] {
        auto made = std::make_unique<Stack>();
        const SavedRecordFill fill = classFill();
        for (int index = 0; index < kListed; ++index) {
            (void)made->service->createSavedRecord(fill);
            if ((index + 1) % kPushEvery == 0) made->emptyOutbox();
        }
        return made;
    }();
    return *stack;
}

void listNewestFirst(benchmark::State& state, SavedRecordService& service) {
    auto listed = service.getAllSavedRecords();
    if (listed.isFailure() || listed.value().size() != static_cast<std::size_t>(kListed))
        state.SkipWithError("list failed");
    benchmark::DoNotOptimize(listed);
}

// Every list after the first: each record was decoded once, and the box has not changed since.
void BM_ListTenThousandRecordsNewestFirst(benchmark::State& state) {
    Stack& stack = filledStack();
    listNewestFirst(state, *stack.service);
    for (auto _ : state) listNewestFirst(state, *stack.service);
    state.counters["records"] = kListed;
}

// The first list after the store opens, which decodes every record once.
void BM_FirstListAfterTheStoreOpens(benchmark::State& state) {
    Stack& stack = filledStack();
    for (auto _ : state) {
        state.PauseTiming();
        stack.reopenRecords();
        state.ResumeTiming();
        listNewestFirst(state, *stack.service);
    }
    state.counters["records"] = kListed;
}

// Yardstick: the same records, already in memory, copied and sorted newest first.
void BM_YardstickSortRecordsInMemory(benchmark::State& state) {
    const SavedRecordList listed = filledStack().records->getAll().value();
    std::vector<SavedRecord> all;
    for (const SharedSavedRecord& record : listed) all.push_back(*record);
    for (auto _ : state) {
        std::vector<SavedRecord> sorted = all;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const SavedRecord& a, const SavedRecord& b) { return a.savedAt > b.savedAt; });
        benchmark::DoNotOptimize(sorted);
    }
    state.counters["records"] = kListed;
}

// The stricter yardstick now that lists share the records: the same decoded records, shared, in
// oldest-first order, copied as a list and sorted newest first.
void BM_YardstickSortSharedRecordsInMemory(benchmark::State& state) {
    const SavedRecordList stored = filledStack().records->getAll().value();
    const std::vector<SharedSavedRecord> all(stored.rbegin(), stored.rend());
    for (auto _ : state) {
        std::vector<SharedSavedRecord> sorted = all;
        std::stable_sort(sorted.begin(), sorted.end(), [](const SharedSavedRecord& a, const SharedSavedRecord& b) {
            return a->savedAt > b->savedAt;
        });
        benchmark::DoNotOptimize(sorted);
    }
    state.counters["records"] = kListed;
}

BENCHMARK(BM_ComposeAndSaveThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ComposeThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MeasureThousandPackageSizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YardstickStoreComposedRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListTenThousandRecordsNewestFirst)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_YardstickSortRecordsInMemory)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_YardstickSortSharedRecordsInMemory)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_FirstListAfterTheStoreOpens)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    sk::bench::SilentLog silent;
    sk::ScopedLogSink quiet(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
