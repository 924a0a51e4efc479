// The modular content list over 10,000 items (a tenth of them pinned, inactive or deleted) in a
// 400 x 900 list, offscreen: made, filled and painted; a search leaving about 1,000 items and then
// all of them again, each painted; one reorder in edit mode with a draft of 10,000 ids, to the
// repaint; scrolled to the end and back. Beside them, in the same run, yardsticks: the list's own
// model sorted by title through a QSortFilterProxyModel, and a plain QListView of the titles
// scrolled the same way.

#include "core/time/timer_source.h"
#include "state/lists/bulk_selection_notifier.h"
#include "state/lists/list_edit_mode_notifier.h"
#include "state/notifications/app_notification_host_controller.h"
#include "ui/lists/modular_content_list.h"
#include "ui/lists/modular_content_list_model.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"

#include <QApplication>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <memory>

namespace sk {
namespace {

constexpr int kItems = 10'000;
const QString kList = QStringLiteral("classes_list");

std::vector<ModularListItem> allItems() {
    std::vector<ModularListItem> items;
    items.reserve(kItems);
    for (int n = 0; n < kItems; ++n) {
        ItemMetadata metadata;
        if (n % 10 == 0) {
            const int kind = (n / 10) % 3;
            metadata.isPinned = kind == 0;
            metadata.isInactive = kind == 1;
            metadata.isDeleted = kind == 2;
        }
        metadata.subtitle = QStringLiteral("%1 students").arg(20 + n % 20);
        const QString id = QStringLiteral("class-%1").arg(n, 5, 10, QLatin1Char('0'));
        items.push_back({id, QStringLiteral("Tahun %1 Amanah %2").arg(n % 6 + 1).arg((n * 7919) % kItems), metadata,
                         QStringLiteral("%1A").arg(n % 6 + 1), {}, QStringLiteral("/classes/") + id, {}});
    }
    return items;
}

// About a tenth of the items: those whose title holds a "7".
std::vector<ModularListItem> searched(const std::vector<ModularListItem>& items) {
    std::vector<ModularListItem> found;
    for (const ModularListItem& item : items)
        if (item.title.endsWith(QLatin1Char('7'))) found.push_back(item);
    return found;
}

// The shared states and seams the list joins, as the program hands them over.
struct ListSeams {
    ListEditModeNotifier editMode;
    BulkSelectionNotifier selection;
    EventLoopTimerSource timers;
    AppNotificationHostController notifications{timers};
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};

    std::unique_ptr<ModularContentList> makeList() {
        ModularListOptions options;
        options.listKey = kList;
        options.selectionScope = QStringLiteral("bulk-selection:classes-list");
        options.showsAvatars = true;
        auto list = std::make_unique<ModularContentList>(options,
                                                         ModularListSeams{editMode, selection, notifications, router, timers});
        list->resize(400, 900);
        return list;
    }
};

void BM_ListBuildsToFirstPaint(benchmark::State& state) {
    const std::vector<ModularListItem> items = allItems();
    ListSeams seams;
    for (auto _ : state) {
        auto list = seams.makeList();
        list->setItems(items);
        list->show();
        benchmark::DoNotOptimize(list->grab());
    }
}

void BM_ListFiltersAndShowsAllAgain(benchmark::State& state) {
    const std::vector<ModularListItem> items = allItems();
    const std::vector<ModularListItem> found = searched(items);
    ListSeams seams;
    auto list = seams.makeList();
    list->setItems(items);
    list->show();
    for (auto _ : state) {
        list->setItems(found);
        benchmark::DoNotOptimize(list->grab());
        list->setItems(items);
        benchmark::DoNotOptimize(list->grab());
    }
    state.counters["found"] = double(found.size());
}

void BM_ListReordersOneRowInEditMode(benchmark::State& state) {
    const std::vector<ModularListItem> items = allItems();
    ListSeams seams;
    auto list = seams.makeList();
    list->setItems(items);
    list->show();
    seams.editMode.enter(kList, idsOf(list->itemModel()->rows()));
    bool down = true;
    for (auto _ : state) {
        // Row 1000 lies among the movable rows; down and back up keeps the draft bounded.
        list->moveRow(down ? 1000 : 1002, down ? 1003 : 1000);
        down = !down;
        benchmark::DoNotOptimize(list->grab());
    }
    state.counters["draft"] = double(seams.editMode.state().draftOrder.size());
}

void BM_ListScrollsToTheEndAndBack(benchmark::State& state) {
    ListSeams seams;
    auto list = seams.makeList();
    list->setItems(allItems());
    list->show();
    for (auto _ : state) {
        list->scrollToBottom();
        benchmark::DoNotOptimize(list->grab());
        list->scrollToTop();
        benchmark::DoNotOptimize(list->grab());
    }
}

// Yardstick: the same 10,000 rows sorted by title through Qt's own proxy over the list's model.
void BM_YardstickProxySortByTitle(benchmark::State& state) {
    ListSeams seams;
    auto list = seams.makeList();
    list->setItems(allItems());
    for (auto _ : state) {
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(list->itemModel());
        proxy.sort(0);
        benchmark::DoNotOptimize(proxy.index(0, 0).data());
    }
}

void BM_YardstickPlainListViewScrollsToTheEnd(benchmark::State& state) {
    QStringList titles;
    for (const ModularListItem& item : allItems()) titles << item.title;
    QStringListModel model(titles);
    QListView view;
    view.setModel(&model);
    view.resize(400, 900);
    view.show();
    for (auto _ : state) {
        view.scrollToBottom();
        benchmark::DoNotOptimize(view.grab());
        view.scrollToTop();
        benchmark::DoNotOptimize(view.grab());
    }
}

BENCHMARK(BM_YardstickProxySortByTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBuildsToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ListFiltersAndShowsAllAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListReordersOneRowInEditMode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YardstickPlainListViewScrollsToTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListScrollsToTheEndAndBack)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
