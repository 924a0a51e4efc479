// What the records browser costs over a year and more of a teacher's records: 10,000 saved records
// of a class of 5 on small forms (three fields), 9,000 kept here over 40 templates and 1,000
// imported, 667 of the kept ones saved from 2 transit tables of 3 topic pages each, and one
// template holding 2,000. They are written through the repository in batches of 500, each with
// its package size as the fill session leaves it. Every opening starts from a fresh provider
// container over the store opened afresh, as after a start, and runs until the level's first
// paint: the root, the saved and the imported level and the template folder of 2,000 records.
// That folder is then scrolled to its end and back, and one search keystroke is timed at the
// saved and the imported level. Yardsticks in the same run: the repository's first read of the
// 10,000 records from a store opened afresh, and a plain QListView of 2,000 rows scrolled the
// same way.

#include "application/records/saved_record_service.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "features/records/record_browser_list.h"
#include "features/records/record_folder_level_view.h"
#include "features/records/records_root_view.h"
#include "features/records/records_screen.h"
#include "state/lists/bulk_selection_notifier.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/records/record_folder_notifier.h"
#include "state/records/records_browser_sources.h"
#include "state/settings/page_view_settings_notifier.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/reopened_store.h"
#include "support/small_class_record.h"
#include "support/widget_bench_main.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace sk {
namespace {

constexpr int kRecords = 10'000;
constexpr int kTemplates = 40;
constexpr int kBigFolder = 2'000;
constexpr int kBatch = 500;
const QString kBigTemplateId = QStringLiteral("template-00");

// The n-th record, newest last: which template, source and transit table it has.
SavedRecord recordNumber(int n) {
    const bool imported = n % 10 == 9;  // 1,000
    int form = 0;
    QString sourceReference;
    if (imported) {
        form = n % kTemplates;
    } else if (n % 5 == 0) {
        form = 0;  // 2,000 of the 9,000 kept here
    } else if (n % 15 == 1) {
        form = 1 + n % 2;  // the two transit forms, 600 in all
        const int table = n % 2;
        const int page = (n / 2) % 3;
        sourceReference = QStringLiteral("transit_table:table-%1|mode=full_form|topicPageId=page-%2|topicPageTitle=Topik+%3")
                              .arg(table)
                              .arg(page)
                              .arg(page + 1);
    } else {
        form = 3 + n % (kTemplates - 3);
    }
    SavedRecord record = bench::smallClassRecord(
        QStringLiteral("record-%1").arg(n, 5, 10, QChar('0')),
        Timestamp::fromMicrosecondsSinceEpoch(1'704'067'200'000'000 + std::int64_t(n) * 3'600'000'000 / 3),
        QStringLiteral("template-%1").arg(form, 2, 10, QChar('0')), QStringLiteral("Weekly form %1").arg(form), n % 100);
    record.source = imported ? RecordSource::import_ : RecordSource::manual;
    if (!sourceReference.isEmpty()) record.sourceReference = sourceReference;
    record.vasoRecFileSizeBytes = 3'000 + n % 2'000;
    return record;
}

// A home folder with the store of 10,000 records, the store opened afresh with a new container
// over it for every opening, and what the screen is handed besides.
struct FilledStore : bench::ReopenedStore<> {
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
    SystemDesktop desktop;
    EventLoopTimerSource timers;

    FilledStore() {
        SavedRecordRepository& records = layer->savedRecords();
        for (int n = 0; n < kRecords; ++n) {
            if (records.create(recordNumber(n)).isFailure()) std::abort();
            if (n % kBatch == kBatch - 1) QCoreApplication::processEvents();
        }
        reopen();
    }

    std::unique_ptr<RecordsScreen> screen() {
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

FilledStore& filledStore() {
    static FilledStore store;
    return store;
}

void spin() {
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
}

// The browser's list once the level shows its rows.
RecordBrowserList* shownList(const RecordsScreen& screen) {
    if (RecordsRootView* root = screen.rootView()) {
        const bool listed = root->shown() == RecordsRootView::Shown::folders && root->recentState() == nullptr;
        return listed ? root->list() : nullptr;
    }
    RecordFolderLevelView* level = screen.folderView();
    return level && level->shown() == RecordFolderContent::Shown::list ? level->list() : nullptr;
}

// Opens the records screen at `go`'s level over a fresh container, to its first paint.
template <class Go>
void openToFirstPaint(benchmark::State& state, Go go) {
    FilledStore& store = filledStore();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.reopen();
        go(store.providers->read(recordFolderProvider));
        state.ResumeTiming();
        const auto screen = store.screen();
        RecordBrowserList* list = nullptr;
        while (!(list = shownList(*screen))) QCoreApplication::processEvents();
        benchmark::DoNotOptimize(screen->grab());
        rows = list->model()->rowCount();
        state.PauseTiming();
        spin();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void BM_RootOpensToFirstPaint(benchmark::State& state) {
    openToFirstPaint(state, [](RecordFolderNotifier& folder) { folder.goToRoot(); });
}
void BM_SavedLevelOpensToFirstPaint(benchmark::State& state) {
    openToFirstPaint(state, [](RecordFolderNotifier& folder) { folder.goToSavedRecords(); });
}
void BM_ImportedLevelOpensToFirstPaint(benchmark::State& state) {
    openToFirstPaint(state, [](RecordFolderNotifier& folder) { folder.goToImportedRecords(); });
}
void BM_TemplateFolderOf2000OpensToFirstPaint(benchmark::State& state) {
    openToFirstPaint(state, [](RecordFolderNotifier& folder) { folder.goToTemplateSubfolder(kBigTemplateId, "Weekly form 0"); });
}

void scrollToTheEndAndBack(benchmark::State& state, QListView& list, QWidget& shown) {
    for (auto _ : state) {
        list.scrollToBottom();
        benchmark::DoNotOptimize(shown.grab());
        list.scrollToTop();
        benchmark::DoNotOptimize(shown.grab());
    }
    state.counters["rows"] = list.model()->rowCount();
}

void BM_TemplateFolderOf2000ScrollsToTheEndAndBack(benchmark::State& state) {
    FilledStore& store = filledStore();
    store.reopen();
    store.providers->read(recordFolderProvider).goToTemplateSubfolder(kBigTemplateId, "Weekly form 0");
    const auto screen = store.screen();
    RecordBrowserList* list = nullptr;
    while (!(list = shownList(*screen))) QCoreApplication::processEvents();
    spin();
    scrollToTheEndAndBack(state, *list, *screen);
}

// One keystroke in the search field of a level: the stored search text changes, the level shows
// what matches and paints.
template <class Go>
void searchKeystroke(benchmark::State& state, Go go, PageViewContext context, const QString& typed) {
    FilledStore& store = filledStore();
    store.reopen();
    go(store.providers->read(recordFolderProvider));
    const auto screen = store.screen();
    while (!shownList(*screen)) QCoreApplication::processEvents();
    spin();
    PageViewSettingsNotifier& pageViews = store.providers->read(pageViewSettingsNotifierProvider);
    int keystroke = 0;
    for (auto _ : state) {
        // Typing the last letter, or taking it back.
        const QString text = ++keystroke % 2 ? typed : typed.chopped(1);
        pageViews.setSearchQuery(context, text);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(screen->grab());
    }
    pageViews.setSearchQuery(context, {});
    spin();
}

void BM_SearchKeystrokeAtTheSavedLevel(benchmark::State& state) {
    searchKeystroke(state, [](RecordFolderNotifier& folder) { folder.goToSavedRecords(); }, PageViewContext::recordsSaved,
                    QStringLiteral("form 1"));
}
void BM_SearchKeystrokeAtTheImportedLevel(benchmark::State& state) {
    searchKeystroke(state, [](RecordFolderNotifier& folder) { folder.goToImportedRecords(); },
                    PageViewContext::recordsImported, QStringLiteral("aminah"));
}

// Yardstick of the store: the 10,000 records read once through the repository from a store
// opened afresh.
void BM_YardstickRepositoryFirstRead(benchmark::State& state) {
    bench::readTheRecordsOnceAfterReopening(state, filledStore(), std::size_t(kRecords));
}

void BM_YardstickPlainListViewOf2000ScrollsToTheEndAndBack(benchmark::State& state) {
    QStringList strings;
    for (int n = 0; n < kBigFolder; ++n) strings << QStringLiteral("03-07-PM Tue-05-Mar-2024.krcd %1").arg(n);
    QStringListModel model(strings);
    QListView view;
    view.setModel(&model);
    view.resize(720, 800);
    view.show();
    spin();
    scrollToTheEndAndBack(state, view, view);
}

BENCHMARK(BM_YardstickRepositoryFirstRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RootOpensToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SavedLevelOpensToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportedLevelOpensToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TemplateFolderOf2000OpensToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TemplateFolderOf2000ScrollsToTheEndAndBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YardstickPlainListViewOf2000ScrollsToTheEndAndBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystrokeAtTheSavedLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystrokeAtTheImportedLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    sk::bench::installTheProgramsLook();
    sk::bench::SilentLog silent;
    sk::ScopedLogSink quiet(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
