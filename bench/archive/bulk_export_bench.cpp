// What the archive tools cost over years of records: 10,000 saved records of a class of 5, every
// fifth of them archived, written through the repository. "/records/bulk-export" is opened from a
// fresh provider container over the store opened afresh, until its first paint with every record
// listed; with it open, one search keystroke until the list shows what it finds, Select All until
// the ticks show, and the export of all 10,000 as one ".krcd" package until its file is written.
// "/records/archives" is opened the same way over the 2,000 archived records. Yardsticks in the
// same run: the repository's first read of the records (archived included) from a store opened
// afresh, plain QListViews of the same rows, and VasoRecExporter on the same records alone.

#include "application/export/document_printer.h"
#include "application/export/statistics_chart_capture.h"
#include "application/export/vasorec_exporter.h"
#include "features/archive/archive_bulk_export_screen.h"
#include "features/archive/archive_texts.h"
#include "features/archive/archived_items_page.h"
#include "features/archive/archived_pages.h"
#include "features/archive/bulk_export_command_card.h"
#include "state/archive/archive_bulk_export_controller.h"
#include "state/panels/panel_sources.h"
#include "state/providers/export_providers.h"
#include "state/providers/package_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/saved_record_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/settings/page_view_settings_notifier.h"
#include "support/reopened_store.h"
#include "support/small_class_record.h"
#include "support/widget_bench_main.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <memory>

namespace sk {
namespace {

// Times the opening, searching, selecting and exporting of a large set of records on two archive
// screens, with simpler yardsticks beside them. One static store is filled at first use and shared
// by the benchmarks; reopening it gives a fresh data layer and provider container, from which the
// screens and their collaborators are then made. Since the work finishes on the event loop, the
// screen benchmarks start an action and process events until the screen or its controller shows
// the expected state. A screen must be gone before the store is reopened, because it works on the
// container being replaced.
constexpr int kRecords = 10'000;
constexpr int kArchivedEvery = 5;
constexpr int kArchived = kRecords / kArchivedEvery;
// Each form gets 50 records. As 200 is a multiple of 5, a form's records are either all archived
// or all not: form 130's are, form 137's are not.
constexpr int kForms = 200;
// In microseconds, which is beyond a 32-bit int; the 64-bit type also keeps n * kHour from
// overflowing.
constexpr std::int64_t kHour = 3'600'000'000;
const Timestamp kFirstSave = Timestamp::fromMicrosecondsSinceEpoch(1'654'041'600'000'000);

// Every package goes into the bench's folder under a name of its own.
struct FolderSaveDialog final : ExportSaveDialog {
    QString folder;
    int saved = 0;
    // Answers at once, so an export never waits for a person. The counter rises before use, giving
    // export-1, export-2 and so on, which keeps a repeated export from overwriting the last one.
    std::optional<QString> askSavePath(const QString&, const QString&, const QString& extension) override {
        return folder + QStringLiteral("/export-%1.").arg(++saved) + extension;
    }
};
struct NoPrinter final : DocumentPrinter {
    QCoro::Task<bool> printPdf(QString, QByteArray) override { co_return false; }
};
struct NoCharts final : StatisticsChartCapture {
    QCoro::Task<std::optional<QByteArray>> captureVisual(StatisticsVisualDisplay) override { co_return std::nullopt; }
};

SavedRecord recordNumber(int n) {
    // Everything follows from n, so the benchmarks can predict what a search finds. Record 137 is
    // record-000137, saved 137 hours after the first, with template-137 and the title "Weekly form
    // 137"; record 337 has the same form. The zero padding makes ids sort as text in number order.
    SavedRecord record = bench::smallClassRecord(
        QStringLiteral("record-%1").arg(n, 6, 10, QChar('0')),
        Timestamp::fromMicrosecondsSinceEpoch(kFirstSave.microsecondsSinceEpoch() + n * kHour),
        QStringLiteral("template-%1").arg(n % kForms), QStringLiteral("Weekly form %1").arg(n % kForms), n % 100);
    if (n % kArchivedEvery == 0) record.status = RecordStatus::archived;
    return record;
}

// The filled store, opened afresh with a new container (its exports saving into the folder) for
// every opening.
struct FilledArchiveStore : bench::ReopenedStore<> {
    QTemporaryDir exports;
    FolderSaveDialog saveDialog;
    bench::NoShareSheet shareSheet;
    NoPrinter printer;
    NoCharts charts;
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
    SystemDesktop desktop;
    EventLoopTimerSource timers;

    FilledArchiveStore() {
        saveDialog.folder = exports.path();
        for (int n = 0; n < kRecords; ++n) {
            if (layer->savedRecords().create(recordNumber(n)).isFailure()) std::abort();
            // Gives the event loop a turn after every 500 records (n = 499, 999 and so on), so
            // that events posted meanwhile don't pile up over the whole fill.
            if (n % 500 == 499) QCoreApplication::processEvents();
        }
        reopenWithExports();
    }

    void reopenWithExports() {
        // Has to come before the container is built, because the overrides bind to the layer that
        // stands at that moment. The dialog, share sheet, printer and chart overrides are members
        // of this object and outlive each reopening.
        reopen();
        providers = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
            exportSaveDialogProvider.overrideWith(saveDialog), exportShareSheetProvider.overrideWith(shareSheet),
            documentPrinterProvider.overrideWith(printer), statisticsChartCaptureProvider.overrideWith(charts)});
    }

    ModularViewSeams viewSeams() {
        // Read from the current container, so seams must be fetched anew after each reopening and
        // not kept across one.
        ProviderContainer& c = *providers;
        return {c.read(pageViewSettingsNotifierProvider), c.read(listEditModeProvider), c.read(bulkSelectionProvider),
                c.read(listOrderProvider),                c.read(itemOverridesProvider), desktop};
    }
    ModularListSeams listSeams() {
        ProviderContainer& c = *providers;
        return {c.read(listEditModeProvider), c.read(bulkSelectionProvider),
                c.read(appNotificationHostControllerProvider), router, timers};
    }

    std::unique_ptr<ArchiveBulkExportScreen> bulkExport() {
        ProviderContainer& c = *providers;
        auto controller = std::make_unique<ArchiveBulkExportController>(
            ArchivePackageKind::records,
            ArchiveBulkExportCollaborators{c.read(sectionArchiveServiceProvider), c.read(exportServiceProvider),
                                           c.read(appNotificationHostControllerProvider),
                                           [&c] {
                                               // Runs whenever the controller asks for its items,
                                               // and gives an empty set until the record stream has
                                               // delivered. The captured c refers to the container
                                               // itself, so the function stays usable after
                                               // bulkExport() returns, for as long as that
                                               // container lives.
                                               BulkExportItems items;
                                               const auto& all = c.read(allSavedRecordsIncludingArchivedStreamProvider).value();
                                               if (all.hasData()) items.records = all.data();
                                               return items;
                                           },
                                           ArchiveTexts::bulkExport()});
        auto made = std::make_unique<ArchiveBulkExportScreen>(ArchivePackageKind::records,
                                                              RecordBulkSelectionScope::allRecords, std::move(controller),
                                                              std::make_unique<PanelSources>(c), viewSeams(), listSeams());
        made->resize(1100, 800);
        made->show();
        return made;
    }

    std::unique_ptr<ArchivedItemsPage> archivedRecords() {
        auto made = std::make_unique<ArchivedItemsPage>(recordArchivesPage([] {}), std::make_unique<PanelSources>(*providers),
                                                        viewSeams(), listSeams());
        made->resize(1100, 800);
        made->show();
        return made;
    }

    void search(const QString& text) {
        providers->read(pageViewSettingsNotifierProvider).setSearchQuery(PageViewContext::recordsExport, text);
    }
};

FilledArchiveStore& filledStore() {
    // Filled on the first call only. The benchmarks call this ahead of their loops, so writing the
    // 10,000 records stays out of the timings.
    static FilledArchiveStore store;
    return store;
}

void spin() {
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
}

bool listsEveryRecord(const ArchiveBulkExportScreen& screen) {
    // Both conditions are needed: the list must be what is shown, and it must hold all 10,000
    // records, archived ones included.
    return screen.shown() == ArchiveBulkExportScreen::Shown::list && screen.visibleIds().size() == kRecords;
}

// An open bulk export with every record listed and no search.
std::unique_ptr<ArchiveBulkExportScreen> openBulkExport(FilledArchiveStore& store) {
    store.reopenWithExports();
    // The keystroke benchmark ends with a search still set. Should that setting survive the
    // reopening, the list would stay narrowed and the wait below would never end.
    store.search({});
    auto screen = store.bulkExport();
    while (!listsEveryRecord(*screen)) QCoreApplication::processEvents();
    spin();
    return screen;
}

void BM_YardstickRepositoryFirstRead(benchmark::State& state) {
    FilledArchiveStore& store = filledStore();
    for (auto _ : state) {
        state.PauseTiming();
        store.reopenWithExports();
        state.ResumeTiming();
        const auto all = store.layer->savedRecords().getAllIncludingArchived();
        if (all.isFailure() || all.value().size() != std::size_t(kRecords)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(all);
    }
}

void BM_BulkExportOpensToFirstPaint(benchmark::State& state) {
    FilledArchiveStore& store = filledStore();
    for (auto _ : state) {
        state.PauseTiming();
        store.reopenWithExports();
        store.search({});
        state.ResumeTiming();
        // Timing covers building the screen, waiting for the records to arrive and one full paint.
        // grab() renders the widget before it returns, so the paint can't slip out of the measured
        // stretch; events left over are handled with the clock paused.
        const auto screen = store.bulkExport();
        while (!listsEveryRecord(*screen)) QCoreApplication::processEvents();
        benchmark::DoNotOptimize(screen->grab());
        state.PauseTiming();
        spin();
        state.ResumeTiming();
    }
}

// One keystroke each turn: the search grows by a letter that finds the 50 records of one form,
// then the next turn takes it back.
void BM_SearchKeystrokeToThePaint(benchmark::State& state) {
    FilledArchiveStore& store = filledStore();
    const auto screen = openBulkExport(store);
    // The first turn narrows the full list of 10,000; after that the turns alternate between 550
    // and 50 records.
    bool narrow = true;
    for (auto _ : state) {
        store.search(narrow ? QStringLiteral("Weekly form 137") : QStringLiteral("Weekly form 13"));
        // "Weekly form 137" matches one form, 10,000 / 200 = 50 records. "Weekly form 13" matches
        // form 13 and forms 130 to 139, eleven forms and 550 records; form 113 doesn't contain
        // that text. If kForms changes, the 11 must be worked out again, or the wait never ends.
        const qsizetype expected = narrow ? kRecords / kForms : 11 * kRecords / kForms;
        while (screen->visibleIds().size() != expected) QCoreApplication::processEvents();
        screen->repaint();
        narrow = !narrow;
    }
}

void BM_SelectAllToThePaint(benchmark::State& state) {
    FilledArchiveStore& store = filledStore();
    const auto screen = openBulkExport(store);
    for (auto _ : state) {
        screen->commandCard()->selectAllButton()->click();
        // Lets work posted by the click run before the paint. Nothing resets the selection between
        // turns, so each click starts from what the last one left.
        QCoreApplication::processEvents();
        screen->repaint();
    }
}

void BM_KrcdExportOfEveryRecord(benchmark::State& state) {
    FilledArchiveStore& store = filledStore();
    const auto screen = openBulkExport(store);
    // Ticks every record before timing starts. The selection is kept for all the exports, and its
    // size is reported at the end.
    screen->controller().toggleAll(screen->visibleIds());
    for (auto _ : state) {
        // Starts the export, which then runs on through the event loop. The wait relies on
        // isExporting() being true by the time this call returns; otherwise the loop would end at
        // once.
        screen->controller().exportSelection();
        while (screen->controller().isExporting()) QCoreApplication::processEvents();
    }
    state.counters["records"] = double(screen->controller().selectedIds().size());
}

// Yardstick of the export: the record package of the same records made by the exporter alone.
void BM_YardstickVasoRecExporterAlone(benchmark::State& state) {
    FilledArchiveStore& store = filledStore();
    store.reopenWithExports();
    const auto all = store.layer->savedRecords().getAllIncludingArchived();
    QList<SavedRecord> records;
    // Copies the shared records into a plain list ahead of the loop, so that neither the read nor
    // the copying counts towards the exporter's time.
    for (const SharedSavedRecord& record : all.value()) records.push_back(*record);
    const VasoRecExporter exporter(store.providers->read(attachmentServiceProvider), store.clock);
    for (auto _ : state) benchmark::DoNotOptimize(exporter.exportRecords(records));
}

void BM_ArchivedRecordsPageOpensToFirstPaint(benchmark::State& state) {
    FilledArchiveStore& store = filledStore();
    for (auto _ : state) {
        state.PauseTiming();
        store.reopenWithExports();
        state.ResumeTiming();
        const auto page = store.archivedRecords();
        while (page->shown() != ArchivedItemsPage::Shown::list) QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page->grab());
        state.PauseTiming();
        spin();
        state.ResumeTiming();
    }
}

// Yardstick of the lists: a plain QListView of `rows` two-line rows made, filled and painted.
void plainListToFirstPaint(benchmark::State& state, int rows) {
    QStringList texts;
    // The texts are made once, outside the timing; each turn then pays for the view, its model and
    // the paint, at the same 1100 by 800 size as the screens.
    for (int n = 0; n < rows; ++n) texts << QStringLiteral("Weekly form %1\n5 students • Jun 1, 2022 8:00 AM").arg(n % kForms);
    for (auto _ : state) {
        QListView view;
        QStringListModel model(texts);
        view.setModel(&model);
        view.resize(1100, 800);
        view.show();
        benchmark::DoNotOptimize(view.grab());
    }
}
void BM_YardstickPlainListViewOf10000(benchmark::State& state) { plainListToFirstPaint(state, kRecords); }
void BM_YardstickPlainListViewOf2000(benchmark::State& state) { plainListToFirstPaint(state, kArchived); }

BENCHMARK(BM_YardstickRepositoryFirstRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BulkExportOpensToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
// An even count gives ten narrowing and ten widening searches, so the average weighs both alike.
BENCHMARK(BM_SearchKeystrokeToThePaint)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SelectAllToThePaint)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_YardstickVasoRecExporterAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KrcdExportOfEveryRecord)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YardstickPlainListViewOf10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_YardstickPlainListViewOf2000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ArchivedRecordsPageOpensToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv, true); }
