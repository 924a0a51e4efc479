// What the settings pages cost in the program as main() starts it, over a store of 2,000 saved
// records of a class of 40 (one form, so its folder in the records browser holds all 2,000):
// - a colour preset chosen on the theme page ("/settings/theme") while the records browser's
//   level of the 2,000 records stays open in its own section, until the window's next painted
//   frame: the preference stored, the whole program re-themed and the window drawn. Beside it, on
//   the same open window in the same run, the yardstick: `QApplication::setPalette` of the same
//   palette, and the same frame drawn.
// - the general page ("/settings/general") made as the route's maker makes it, to its first paint
//   with the 25 wallpaper tiles. Beside it the yardstick: the same 25 wallpapers drawn into
//   pictures of the tile's size.
// Both benchmarks run inside the one program window, which stays open for the whole run.

#include "app/desktop_platform_forms.h"
#include "app/program_start.h"
#include "app/routed_pages.h"
#include "application/account/hosted_backend_client.h"
#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "borvstore/borv.h"
#include "core/time/clock.h"
#include "features/records/record_browser_list.h"
#include "features/records/record_folder_level_view.h"
#include "features/records/records_screen.h"
#include "features/settings/settings_general_screen.h"
#include "features/settings/settings_theme_screen.h"
#include "features/settings/theme_preset_tiles.h"
#include "features/settings/widgets/wallpaper_asset_tiles.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/records/record_folder_notifier.h"
#include "state/startup/startup_sequence.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/saved_class_records.h"
#include "ui/root/root_view.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/theme_style.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace sk {
namespace {

constexpr int kRecords = 2'000;
const QSize kWindow(1280, 900);
// Two presets the page's tiles take turns with, so that every choice changes the colours.
const ColorSchemePreset kPresets[] = {ColorSchemePreset::red, ColorSchemePreset::green};

ProgramWindow* program = nullptr;

void spin() {
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
}

template <class Done>
void spinUntil(Done done) {
    for (int turn = 0; turn < 100'000 && !done(); ++turn) QCoreApplication::processEvents();
    if (!done()) std::abort();
}

template <class W>
W* shown() {
    for (W* widget : program->window.findChildren<W*>())
        if (widget->isVisible()) return widget;
    return nullptr;
}

AppThemeSettings withPreset(ColorSchemePreset preset) {
    AppThemeSettings settings;
    settings.scheme = preset;
    return settings;
}

bool installedIs(ColorSchemePreset preset) {
    const AppTheme* theme = installedAppTheme();
    return theme && theme->colors.primary == AppTheme::light(withPreset(preset)).colors.primary;
}

void BM_PresetChosenOnTheThemePageToTheNextFrame(benchmark::State& state) {
    program->router.go(QStringLiteral("/settings/theme"));
    SettingsThemeScreen* page = nullptr;
    spinUntil([&] { return (page = shown<SettingsThemeScreen>()) != nullptr; });
    spin();
    int turn = 0;
    for (auto _ : state) {
        const ColorSchemePreset preset = kPresets[turn++ % 2];
        Q_EMIT page->presetGrid()->picked(page->presets()->index(page->presets()->rowOf(preset)));
        spinUntil([preset] { return installedIs(preset); });
        benchmark::DoNotOptimize(program->window.grab());
    }
}

// The yardstick: the same two palettes put on the application by hand, on the same window showing
// the same page, and the same frame drawn (the program's look is drawn by its style from the palette).
void BM_YardstickPaletteSetOnTheSameWindow(benchmark::State& state) {
    program->router.go(QStringLiteral("/settings/theme"));
    spinUntil([] { return shown<SettingsThemeScreen>() != nullptr; });
    spin();
    const QPalette palettes[] = {paletteOf(AppTheme::light(withPreset(kPresets[0]))),
                                 paletteOf(AppTheme::light(withPreset(kPresets[1])))};
    int turn = 0;
    for (auto _ : state) {
        QApplication::setPalette(palettes[turn++ % 2]);
        spin();
        benchmark::DoNotOptimize(program->window.grab());
    }
}

// The general page as "/settings/general"'s maker makes it, shown at the window's size.
struct GeneralPages {
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
    SystemDesktop desktop;
    PageFactory pages;
    explicit GeneralPages(ProviderContainer& container) : pages(makeRoutedPages(container, router, desktop)) {}

    std::unique_ptr<QWidget> open() const {
        const auto match = std::get<RouteMatch>(appRouteTable().resolve(Location::parse("/settings/general")));
        std::unique_ptr<QWidget> page(pages.make(match.pages.back()));
        page->resize(kWindow.width() - 360, kWindow.height());
        page->show();
        return page;
    }
};

ProviderContainer* container = nullptr;

void BM_GeneralPageOpensToFirstPaintWithItsTiles(benchmark::State& state) {
    const GeneralPages made(*container);
    int tiles = 0;
    for (auto _ : state) {
        const std::unique_ptr<QWidget> page = made.open();
        benchmark::DoNotOptimize(page->grab());
        state.PauseTiming();
        tiles = page->findChild<WallpaperAssetGrid*>()->model()->rowCount();
        spin();
        state.ResumeTiming();
    }
    state.counters["tiles"] = tiles;
}

// The yardstick: the 25 wallpapers drawn into pictures of the size the page's tiles give them.
void BM_YardstickTheTwentyFiveWallpapersDrawnAtTheTileSize(benchmark::State& state) {
    QSize picture;
    {
        const GeneralPages made(*container);
        const std::unique_ptr<QWidget> page = made.open();
        spin();
        const auto* grid = page->findChild<WallpaperAssetGrid*>();
        // The picture stands inside the tile's inset (8) above its two-line label and gap (8).
        const QRect tile = grid->visualRect(grid->model()->index(0, 0));
        picture = QSize(tile.width() - 16, tile.height() - 16 - 8 - 2 * grid->fontMetrics().height());
    }
    for (auto _ : state) {
        const WallpaperAssetTileDelegate fresh;  // nothing kept from an earlier round
        for (const QString& path : secondaryPanelWallpaperCatalog())
            benchmark::DoNotOptimize(fresh.tilePicture(path, picture, 1.0));
    }
    state.counters["tiles"] = static_cast<double>(secondaryPanelWallpaperCatalog().size());
}

BENCHMARK(BM_PresetChosenOnTheThemePageToTheNextFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_YardstickPaletteSetOnTheSameWindow)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_GeneralPageOpensToFirstPaintWithItsTiles)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_YardstickTheTwentyFiveWallpapersDrawnAtTheTileSize)->Unit(benchmark::kMillisecond)->Iterations(20);

// The records browser's level of the one form's 2,000 records (its list holds a row more: the
// level's heading), open in the records section.
void openTheRecordsLevel(ProviderContainer& providers) {
    providers.read(recordFolderProvider).goToTemplateSubfolder(QStringLiteral("t1"), QStringLiteral("Weekly assessment"));
    program->router.go(QStringLiteral("/records"));
    spinUntil([] {
        const auto* screen = shown<RecordsScreen>();
        RecordFolderLevelView* level = screen ? screen->folderView() : nullptr;
        return level && level->shown() == RecordFolderContent::Shown::list && level->list()->model()->rowCount() >= kRecords;
    });
    spin();
}

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    using namespace sk;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::SilentLog silent;
    ScopedLogSink sink(&silent);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir home;
    const test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    const AppDirectories directories(platform);
    const SystemClock clock;
    NotConfiguredHostedBackendClient backend;
    borv::BorvImpl store;
    SystemDesktop desktop;
    DesktopPlatformForms platformForms(desktop, directories);
    StartupSteps steps = programStartupSteps(store, directories, clock, backend);
    steps.platformForms = platformForms.overrides();
    steps.registerAuthRedirect = [] {};
    StartedProgram started = runStartupSequence(steps);
    if (!started.container || !bench::saveClassRecords(*started.container, kRecords)) return 1;
    container = started.container.get();
    return showProgramWindow(*started.container, desktop, false, [&](ProgramWindow& shownWindow) {
        program = &shownWindow;
        shownWindow.window.resize(kWindow);
        shownWindow.window.show();
        spinUntil([&] { return shownWindow.router.state().location.path == QStringLiteral("/home"); });
        openTheRecordsLevel(*started.container);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        program = nullptr;
        return 0;
    });
}
