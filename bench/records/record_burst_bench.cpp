// What a burst of writes costs the lists that watch the saved records: 1,000 records written
// through the repository in one turn of the event loop (as an import, a restore or a sync pull
// writes them), with the records panel and the records browser's root open over the store, until
// both show the newest of them. Beside it, in the same run, the yardstick: the same writes into the
// same empty store with nothing watching, the event loop then run as long. Counters: the longest
// turn of the event loop after the writes (how long the window could not answer at most).

#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "features/records/record_browser_list.h"
#include "features/records/record_browser_list_model.h"
#include "features/records/records_root_view.h"
#include "features/records/records_screen.h"
#include "state/lists/bulk_selection_notifier.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/panels/panel_sources.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/records/records_browser_sources.h"
#include "state/settings/page_view_settings_notifier.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/small_class_record.h"
#include "ui/panels/panel_tile_list_view.h"
#include "ui/panels/secondary_panel_factory.h"
#include "ui/panels/secondary_panel_frame.h"
#include "ui/panels/secondary_panel_item_list_model.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace sk {
namespace {

constexpr int kRecords = 1'000;
constexpr int kTemplates = 20;

// The n-th record of the burst, newest last, on one of 20 small forms of a class of 5.
SavedRecord burstRecord(int n) {
    SavedRecord record = bench::smallClassRecord(
        QStringLiteral("burst-%1").arg(n, 4, 10, QChar('0')),
        Timestamp::fromMicrosecondsSinceEpoch(1'704'067'200'000'000 + std::int64_t(n) * 3'600'000'000),
        QStringLiteral("template-%1").arg(n % kTemplates, 2, 10, QChar('0')), QStringLiteral("Burst record %1").arg(n),
        n % 100);
    record.vasoRecFileSizeBytes = 3'000 + n % 2'000;
    return record;
}

// An empty store in a fresh home folder, the container over it, and what the screens are handed.
struct EmptyStore {
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::FixedClock clock;
    bench::CountingIds ids;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<ProviderContainer> providers;
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
    SystemDesktop desktop;
    EventLoopTimerSource timers;

    EmptyStore() {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        providers = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids)});
        router.go("/records");
    }
    ~EmptyStore() {
        providers.reset();
        layer.reset();
    }

    void writeBurst(const std::vector<SavedRecord>& records) {
        SavedRecordRepository& repository = layer->savedRecords();
        for (const SavedRecord& record : records)
            if (repository.create(record).isFailure()) std::abort();
    }

    std::unique_ptr<QWidget> panel() {
        SecondaryPanelContext context{[this] { return std::make_unique<PanelSources>(*providers); }, router, {}};
        std::unique_ptr<QWidget> made(createSecondaryPanel(NavDestination::records, context, nullptr));
        made->resize(320, 720);
        made->show();
        return made;
    }

    std::unique_ptr<RecordsScreen> browser() {
        ProviderContainer& c = *providers;
        ModularViewSeams view{c.read(pageViewSettingsNotifierProvider), c.read(listEditModeProvider),
                              c.read(bulkSelectionProvider),          c.read(listOrderProvider),
                              c.read(itemOverridesProvider),          desktop};
        RecordsScreenSeams seams{view,   c.read(appNotificationHostControllerProvider), router, timers,
                                 c.read(savedRecordServiceProvider), clock};
        auto made = std::make_unique<RecordsScreen>(std::make_unique<RecordsBrowserSources>(c), seams);
        made->resize(720, 800);
        made->show();
        return made;
    }
};

void spin() {
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
}

bool panelShows(QWidget& panel, const QString& title) {
    const SecondaryPanelItemListModel* model = panel.findChild<SecondaryPanelFrame*>()->listView()->itemModel();
    const auto& items = model->items();
    return std::any_of(items.begin(), items.end(), [&](const SecondaryPanelItem& item) { return item.title.contains(title); });
}

bool browserShows(const RecordsScreen& screen, const QString& recordId) {
    RecordsRootView* root = screen.rootView();
    if (!root || !root->list()) return false;
    const auto& rows = root->list()->rowModel()->rows();
    return std::any_of(rows.begin(), rows.end(), [&](const RecordBrowserRow& row) { return row.id == recordId; });
}

std::vector<SavedRecord> burst() {
    std::vector<SavedRecord> records;
    for (int n = 0; n < kRecords; ++n) records.push_back(burstRecord(n));
    return records;
}

void BM_ThousandRecordsInOneTurnWithTheListsOpen(benchmark::State& state) {
    const std::vector<SavedRecord> records = burst();
    const QString newestTitle = records.back().templateSnapshot.title;
    const QString newestId = records.back().id;
    double longestTurnMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<EmptyStore>();
        auto panel = store->panel();
        auto browser = store->browser();
        spin();
        state.ResumeTiming();
        store->writeBurst(records);
        QElapsedTimer turn;
        while (!panelShows(*panel, newestTitle) || !browserShows(*browser, newestId)) {
            turn.start();
            QCoreApplication::processEvents();
            longestTurnMs = std::max(longestTurnMs, static_cast<double>(turn.nsecsElapsed()) / 1e6);
        }
        benchmark::DoNotOptimize(panel->grab());
        benchmark::DoNotOptimize(browser->grab());
        state.PauseTiming();
        browser.reset();
        panel.reset();
        spin();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kRecords;
    state.counters["longest_turn_ms"] = longestTurnMs;
}

// The yardstick: the same writes into the same empty store, nothing watching.
void BM_YardstickTheSameWritesNothingWatching(benchmark::State& state) {
    const std::vector<SavedRecord> records = burst();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<EmptyStore>();
        spin();
        state.ResumeTiming();
        store->writeBurst(records);
        QCoreApplication::processEvents();
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kRecords;
}

BENCHMARK(BM_YardstickTheSameWritesNothingWatching)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ThousandRecordsInOneTurnWithTheListsOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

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
