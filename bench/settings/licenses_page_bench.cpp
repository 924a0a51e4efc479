// What the licences page costs with a large registry: 500 packages of 20 paragraphs each.
// - The page opened to its first paint: made, the registry read, the list shown and drawn. Beside
//   it the yardstick: a plain QListView of 500 two-line rows (the name and the count line) made,
//   shown and drawn at the same size.
// - One package of 300 paragraphs opened, to the next paint of the page. Beside it the yardstick:
//   one QLabel of the same 300 paragraphs made, shown and drawn at the open text's width.

#include "features/settings/license_list_model.h"
#include "features/settings/settings_licenses_screen.h"
#include "support/widget_bench_main.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"

#include <QLabel>
#include <QListView>
#include <QPixmapCache>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace sk {
namespace {

constexpr int kPackages = 500;
constexpr int kParagraphs = 20;
constexpr int kLongPackageParagraphs = 300;
const QSize kPage(900, 860);
// The open text's width: the page less the list's sides and the card's insets.
constexpr int kTextWidth = 900 - 2 * 9 - 2 * 16;

QString paragraphText(int package, int paragraph) {
    return QStringLiteral("Permission is hereby granted, free of charge, to any person obtaining a copy of package %1, "
                          "paragraph %2, to deal in the software without restriction.")
        .arg(package)
        .arg(paragraph);
}

// The 500 packages; the first, "package 000", has 300 paragraphs when `longFirst`.
std::vector<LicenseEntry> registryEntries(bool longFirst) {
    std::vector<LicenseEntry> entries;
    for (int package = 0; package < kPackages; ++package) {
        LicenseEntry entry{{QStringLiteral("package %1").arg(package, 3, 10, QLatin1Char('0'))}, {}};
        const int paragraphs = longFirst && package == 0 ? kLongPackageParagraphs : kParagraphs;
        for (int paragraph = 0; paragraph < paragraphs; ++paragraph)
            entry.paragraphs.push_back({paragraphText(package, paragraph), paragraph % 3 == 2 ? 1 : 0});
        entries.push_back(std::move(entry));
    }
    return entries;
}

void spin() {
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
}

struct LicensesPage {
    LicenseRegistry registry;
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};

    explicit LicensesPage(bool longFirst) {
        registry.addCollector([entries = registryEntries(longFirst)] { return entries; });
    }
    std::unique_ptr<SettingsLicensesScreen> open() {
        auto page = std::make_unique<SettingsLicensesScreen>(registry, router);
        page->resize(kPage);
        page->show();
        for (int turn = 0; turn < 100'000 && page->isLoading(); ++turn) QCoreApplication::processEvents();
        if (page->isLoading()) std::abort();
        return page;
    }
};

void BM_LicensesPageOf500PackagesOpensToFirstPaint(benchmark::State& state) {
    LicensesPage made(false);
    for (auto _ : state) {
        std::unique_ptr<SettingsLicensesScreen> page = made.open();
        benchmark::DoNotOptimize(page->grab());
        state.PauseTiming();
        page.reset();
        spin();
        // Each opening draws its pictures afresh, as the first one after start does.
        QPixmapCache::clear();
        state.ResumeTiming();
    }
    state.counters["packages"] = kPackages;
}

void BM_YardstickPlainListViewOf500TwoLineRows(benchmark::State& state) {
    QStringList rows;
    for (int package = 0; package < kPackages; ++package)
        rows << QStringLiteral("package %1\n%2 license paragraphs").arg(package, 3, 10, QLatin1Char('0')).arg(kParagraphs);
    for (auto _ : state) {
        auto view = std::make_unique<QListView>();
        QStringListModel model(rows);
        view->setModel(&model);
        view->resize(kPage);
        view->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view->grab());
        state.PauseTiming();
        view.reset();
        spin();
        state.ResumeTiming();
    }
}

void BM_PackageOf300ParagraphsExpandedToNextPaint(benchmark::State& state) {
    LicensesPage made(true);
    std::unique_ptr<SettingsLicensesScreen> page = made.open();
    spin();
    const QModelIndex first = page->model()->index(1, 0);
    for (auto _ : state) {
        page->toggle(first);
        benchmark::DoNotOptimize(page->grab());
        state.PauseTiming();
        page->toggle(first);
        spin();
        state.ResumeTiming();
    }
    state.counters["paragraphs"] = kLongPackageParagraphs;
}

void BM_YardstickOneLabelOfThe300Paragraphs(benchmark::State& state) {
    QStringList paragraphs;
    for (int paragraph = 0; paragraph < kLongPackageParagraphs; ++paragraph) paragraphs << paragraphText(0, paragraph);
    const QString text = paragraphs.join(QStringLiteral("\n\n"));
    for (auto _ : state) {
        auto label = std::make_unique<QLabel>(text);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->resize(kTextWidth, label->heightForWidth(kTextWidth));
        label->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(label->grab(QRect(0, 0, kTextWidth, kPage.height())));
        state.PauseTiming();
        label.reset();
        spin();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LicensesPageOf500PackagesOpensToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_YardstickPlainListViewOf500TwoLineRows)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PackageOf300ParagraphsExpandedToNextPaint)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_YardstickOneLabelOfThe300Paragraphs)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv, true); }
