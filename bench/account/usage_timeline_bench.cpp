// What the full local timeline costs with the most events the statistics keep (20,000):
// - the recent activity page opened to its first paint and then scrolled from the top to the end
//   in 50 equal steps, each step painted;
// - beside it the yardstick: a plain QListView over a QStringListModel of the same 20,000
//   descriptions, made, shown and scrolled the same way at the same size.

#include "features/account/account_usage_recent_activity_screen.h"
#include "features/account/usage_overview.h"
#include "support/widget_bench_main.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"

#include <QListView>
#include <QScrollBar>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <memory>

namespace sk {
namespace {

constexpr int kEvents = UsageStatsState::kMaxRecentEvents;
constexpr int kSteps = 50;
const QSize kPage(900, 860);

UsageStatsState fullStatistics() {
    static const UsageEventKind kinds[] = {UsageEventKind::created, UsageEventKind::updated, UsageEventKind::deleted,
                                           UsageEventKind::exported};
    static const UsageSubjectKind subjects[] = {UsageSubjectKind::formTemplate, UsageSubjectKind::classGroup,
                                                UsageSubjectKind::group, UsageSubjectKind::savedRecord,
                                                UsageSubjectKind::export_};
    UsageStatsState usage;
    for (int i = 0; i < kEvents; ++i) {
        UsageRecentEvent event;
        event.id = QString::number(i);
        event.timestamp = Timestamp::fromMicrosecondsSinceEpoch((1'741'082'400LL - i * 600LL) * 1'000'000LL);
        event.kind = kinds[i % 4];
        event.subject = subjects[i % 5];
        event.subjectLabel = QStringLiteral("Item %1").arg(i);
        usage.recentEvents.push_back(std::move(event));
    }
    return usage;
}

void spin() {
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
}

// Every step of the scroll bar's range painted, from the top to the end.
void scrollEndToEnd(QAbstractItemView& view) {
    QScrollBar* bar = view.verticalScrollBar();
    for (int step = 1; step <= kSteps; ++step) {
        bar->setValue(bar->maximum() * step / kSteps);
        view.viewport()->repaint();
    }
    if (bar->value() != bar->maximum()) std::abort();
}

void BM_TimelineOf20000EventsOpensAndScrollsEndToEnd(benchmark::State& state) {
    const AsyncValue<UsageStatsState> value = AsyncValue<UsageStatsState>::data(fullStatistics());
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
    for (auto _ : state) {
        auto page = std::make_unique<AccountUsageRecentActivityScreen>(
            [&value]() -> const AsyncValue<UsageStatsState>& { return value; }, router);
        page->resize(kPage);
        page->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page->grab());
        scrollEndToEnd(*page->timeline());
        state.PauseTiming();
        page.reset();
        spin();
        state.ResumeTiming();
    }
    state.counters["events"] = kEvents;
}

void BM_YardstickPlainListViewOf20000Descriptions(benchmark::State& state) {
    const UsageStatsState usage = fullStatistics();
    QStringList rows;
    for (const UsageRecentEvent& event : usage.recentEvents) rows << usageEventDescription(event.kind, event.subject);
    for (auto _ : state) {
        auto view = std::make_unique<QListView>();
        QStringListModel model(rows);
        view->setModel(&model);
        view->resize(kPage);
        view->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view->grab());
        scrollEndToEnd(*view);
        state.PauseTiming();
        view.reset();
        spin();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_TimelineOf20000EventsOpensAndScrollsEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_YardstickPlainListViewOf20000Descriptions)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv, true); }
