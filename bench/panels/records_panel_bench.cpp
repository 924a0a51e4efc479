// What opening the records panel costs over a store of 10,000 saved records of a class of 40
// students (bench/support/saved_class_records.h), as at start-up: the
// store is opened afresh, the panel is made, its record streams deliver (the records read from the
// store once, shared by every stream), its 30 newest tiles are built and the first frame is
// painted; then its list is scrolled to the end and painted again. Beside each, in the same run,
// yardsticks: the 10,000 records read once from a store opened afresh, and a plain QListView over
// 10,000 strings, made, shown and painted, then scrolled to the end and painted.

#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "state/panels/panel_sources.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/reopened_store.h"
#include "support/saved_class_records.h"
#include "ui/panels/panel_tile_list_view.h"
#include "ui/panels/secondary_panel_factory.h"
#include "ui/panels/secondary_panel_frame.h"
#include "ui/panels/secondary_panel_item_list_model.h"
#include "ui/router/route_table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace sk {
namespace {

constexpr int kRecords = 10'000;

// A home folder with a store of 10,000 records saved through the saved-record service, and the
// provider container and router the shell would give the panel.
struct FilledStore : bench::ReopenedStore<bench::SteppingClock> {
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};

    FilledStore() {
        if (!bench::saveClassRecords(*providers, kRecords)) std::abort();
        router.go("/records");
    }
};

FilledStore& filledStore() {
    static FilledStore store;
    return store;
}

// What the program's wiring hands the panel: its sources over the store's container.
SecondaryPanelContext panelContext(FilledStore& store) {
    return {[&store] { return std::make_unique<PanelSources>(*store.providers); }, store.router, {}};
}

void spin() {
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
}

// Also counts the longest turn of the event loop while the panel waits for its records: how long
// the window could not answer at most (the first decode of the records runs in a worker).
void BM_RecordsPanelOpensToFirstPaint(benchmark::State& state) {
    FilledStore& store = filledStore();
    double longestTurnMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.reopen();
        state.ResumeTiming();
        std::unique_ptr<QWidget> panel(
            createSecondaryPanel(NavDestination::records, panelContext(store), nullptr));
        panel->resize(320, 720);
        panel->show();
        auto* frame = panel->findChild<SecondaryPanelFrame*>();
        QElapsedTimer turn;
        while (frame->listView()->itemModel()->rowCount() < 33) {
            turn.start();
            QCoreApplication::processEvents();
            longestTurnMs = std::max(longestTurnMs, static_cast<double>(turn.nsecsElapsed()) / 1e6);
        }
        benchmark::DoNotOptimize(panel->grab());
        state.PauseTiming();
        panel.reset();
        spin();
        state.ResumeTiming();
    }
    state.counters["records"] = kRecords;
    state.counters["longest_turn_ms"] = longestTurnMs;
}

void BM_RecordsPanelScrollsToTheEnd(benchmark::State& state) {
    FilledStore& store = filledStore();
    std::unique_ptr<QWidget> panel(createSecondaryPanel(NavDestination::records, panelContext(store), nullptr));
    panel->resize(320, 720);
    panel->show();
    auto* list = panel->findChild<SecondaryPanelFrame*>()->listView();
    while (list->itemModel()->rowCount() < 33) QCoreApplication::processEvents();
    for (auto _ : state) {
        list->scrollToBottom();
        benchmark::DoNotOptimize(panel->grab());
        list->scrollToTop();
        benchmark::DoNotOptimize(panel->grab());
    }
}

// Yardstick of the store: the 10,000 records read once through the repository from a store
// opened afresh, as the panel's streams read them when it starts.
void BM_YardstickReadTheRecordsOnce(benchmark::State& state) {
    bench::readTheRecordsOnceAfterReopening(state, filledStore(), std::size_t(kRecords));
}

QStringList recordStrings() {
    QStringList strings;
    for (int n = 0; n < kRecords; ++n) strings << QStringLiteral("Weekly assessment %1 - 5 Amanah").arg(n);
    return strings;
}

void BM_YardstickPlainListViewToFirstPaint(benchmark::State& state) {
    const QStringList strings = recordStrings();
    for (auto _ : state) {
        QStringListModel model(strings);
        QListView view;
        view.setModel(&model);
        view.resize(320, 720);
        view.show();
        benchmark::DoNotOptimize(view.grab());
    }
}

void BM_YardstickPlainListViewScrollsToTheEnd(benchmark::State& state) {
    QStringListModel model(recordStrings());
    QListView view;
    view.setModel(&model);
    view.resize(320, 720);
    view.show();
    spin();
    for (auto _ : state) {
        view.scrollToBottom();
        benchmark::DoNotOptimize(view.grab());
        view.scrollToTop();
        benchmark::DoNotOptimize(view.grab());
    }
}

BENCHMARK(BM_RecordsPanelOpensToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_YardstickReadTheRecordsOnce)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_YardstickPlainListViewToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RecordsPanelScrollsToTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YardstickPlainListViewScrollsToTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    sk::bench::SilentLog silent;
    sk::ScopedLogSink quiet(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
