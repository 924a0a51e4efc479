// What the template shop costs with a catalog of 2,000 Pro Shop entries: opening the page until its
// first page of cards is painted, and one search keystroke until the list that follows is painted.
// Beside each, in the same run, yardsticks: the same search and sort of the 2,000 entries alone
// (filterAndSortCombinedShopCatalogEntries), and the same first cards built and painted alone.

#include "application/compiler/class_selector_records_compiler_service.h"
#include "application/usage/usage_stats_service.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "features/shop/form_template_shop_screen.h"
#include "features/shop/template_shop_card.h"
#include "state/catalog/template_catalog_entry_filter.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/template_catalog_providers.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/field_input_bench_environment.h"
#include "support/widget_bench_main.h"

#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

namespace sk {
namespace {

constexpr int kEntries = 2000;

TemplateCatalogManifest catalogOf(int count) {
    TemplateCatalogManifest manifest;
    for (int i = 1; i <= count; ++i) {
        TemplateCatalogEntry entry;
        entry.id = QStringLiteral("pro-%1").arg(i);
        entry.title = QStringLiteral("Form %1").arg(i, 4, 10, QChar('0'));
        entry.description = QStringLiteral("A professional template for the weekly records of a class.");
        entry.packTier = TemplateCatalogPackTier::professional;
        entry.authorName = QStringLiteral("Quennet");
        entry.tags = QStringList{"Assessment", "Weekly"};
        entry.highlights = QStringList{"Ready for term 1"};
        entry.fieldCount = 12;
        entry.primaryTemplateId = entry.id;
        manifest.entries << entry;
    }
    return manifest;
}

// A data folder whose shop was visited before (so nothing is fetched), and a container whose
// catalog is the 2,000 entries.
struct ShopStore {
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::FixedClock clock;
    bench::CountingIds ids;
    EventLoopTimerSource timers;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
    TemplateCatalogManifest manifest = catalogOf(kEntries);
    std::unique_ptr<ProviderContainer> providers = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
        timerSourceProvider.overrideWith(timers),
        templateCatalogProvider.overrideWith([this](Ref&) { return manifest; })});
    bench::FieldInputBenchEnvironment fields;
    const ClassSelectorRecordsCompilerService compiler{};

    ShopStore() { providers->read(usageStatsServiceProvider).recordProShopVisited(); }

    std::unique_ptr<FormTemplateShopScreen> open() {
        ModularViewSeams view{providers->read(pageViewSettingsNotifierProvider), providers->read(listEditModeProvider),
                              providers->read(bulkSelectionProvider),          providers->read(listOrderProvider),
                              providers->read(itemOverridesProvider),          fields.desktop};
        FormTemplateShopScreenSeams seams{view,
                                          clock,
                                          timers,
                                          AppNotificationService(providers->read(appNotificationHostControllerProvider)),
                                          fields.environment,
                                          compiler,
                                          [](const QString&) {},
                                          [] {}};
        auto screen = std::make_unique<FormTemplateShopScreen>(std::make_unique<TemplateShopSources>(*providers),
                                                               std::move(seams), std::nullopt);
        screen->resize(1000, 800);
        screen->show();
        while (screen->cards().isEmpty()) QCoreApplication::processEvents();
        return screen;
    }
};

ShopStore& shopStore() {
    static ShopStore store;
    return store;
}

void BM_ShopOpensToFirstPaint(benchmark::State& state) {
    ShopStore& store = shopStore();
    for (auto _ : state) {
        std::unique_ptr<FormTemplateShopScreen> screen = store.open();
        benchmark::DoNotOptimize(screen->grab());
        state.PauseTiming();
        screen.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["entries"] = kEntries;
}

// "Form 1" is searched; each keystroke makes it "Form 15" (100 entries), from the query the search
// field hands the page on to the new cards painted, and is then taken back.
void BM_ShopSearchKeystroke(benchmark::State& state) {
    ShopStore& store = shopStore();
    std::unique_ptr<FormTemplateShopScreen> screen = store.open();
    TemplateShopController& shop = screen->controller();
    shop.setQuery("Form 1", PageSortOption::nameAsc);
    for (auto _ : state) {
        shop.setQuery("Form 15", PageSortOption::nameAsc);
        if (shop.state().matches.size() != 100) state.SkipWithError("the search found another count");
        benchmark::DoNotOptimize(screen->grab());
        state.PauseTiming();
        shop.setQuery("Form 1", PageSortOption::nameAsc);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// Yardstick of the keystroke: the same search and sort of the 2,000 entries alone.
void BM_YardstickFilterAndSortEntries(benchmark::State& state) {
    const QList<TemplateCatalogEntry> entries = shopStore().manifest.entries;
    for (auto _ : state) {
        benchmark::DoNotOptimize(filterAndSortCombinedShopCatalogEntries(entries, "Form 15", PageSortOption::nameAsc));
    }
}

// Yardstick of the painting: the first cards the page builds (FormTemplateShopScreen::kBatch), built
// alone in a scrolling column of the same size and painted.
void BM_YardstickPaintTheFirstCards(benchmark::State& state) {
    const QList<TemplateCatalogEntry> entries = shopStore().manifest.entries;
    for (auto _ : state) {
        QScrollArea scroll;
        scroll.setWidgetResizable(true);
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setSpacing(12);
        for (int i = 0; i < FormTemplateShopScreen::kBatch; ++i) layout->addWidget(new TemplateShopCard({entries[i]}));
        scroll.setWidget(column);
        scroll.resize(1000, 800);
        scroll.show();
        benchmark::DoNotOptimize(scroll.grab());
    }
}

BENCHMARK(BM_ShopOpensToFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YardstickPaintTheFirstCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopSearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YardstickFilterAndSortEntries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv, true); }
