#pragma once

// A store in a temporary home folder that a benchmark opens afresh, with a new provider container
// over it, before every measured opening, as the program does at a start.

#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace sk::bench {

template <class StoreClock = FixedClock>
struct ReopenedStore {
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    StoreClock clock;
    CountingIds ids;
    std::unique_ptr<borv::BorvImpl> store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<ProviderContainer> providers;

    ReopenedStore() { reopen(); }

    // The store opened afresh, with a new container over it.
    void reopen() {
        providers.reset();
        layer.reset();
        store = std::make_unique<borv::BorvImpl>();
        layer = DataLayer::initialize(*store, directories, clock, qtEventDispatcher());
        providers = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids)});
    }
};

// Yardstick of the store: its saved records read once through the repository from the store
// opened afresh; fails the benchmark unless there are `count` of them.
template <class StoreClock>
void readTheRecordsOnceAfterReopening(benchmark::State& state, ReopenedStore<StoreClock>& store, std::size_t count) {
    for (auto _ : state) {
        state.PauseTiming();
        store.reopen();
        state.ResumeTiming();
        const auto all = store.layer->savedRecords().getAll();
        if (all.isFailure() || all.value().size() != count) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(all);
    }
    state.counters["records"] = double(count);
}

}  // namespace sk::bench
