// What the data management page ("/settings/data") costs in the program as main() starts it, over
// a store of 10,000 saved records of a class of 40 and 2,000 attachments of 250 KB (incompressible
// bytes, 500 MB in all), each beside its yardstick in the same run:
// - the storage card, from the page's opening with fresh figures to the card showing them, and
//   the measurement alone, beside `du -sb` of the same data folder;
// - Delete All Data's work as the page runs it under its progress dialog once the typed words are
//   given (every section deleted, the example class put back, the clean-up, the refresh of what
//   the screens show), beside `rm -rf` of a copy of the same data folder. It runs once, last: it
//   leaves nothing to delete again.

#include "app/desktop_platform_forms.h"
#include "app/program_start.h"
#include "application/account/hosted_backend_client.h"
#include "application/attachments/attachment_service.h"
#include "application/maintenance/data_management_service.h"
#include "application/maintenance/local_app_maintenance_service.h"
#include "borvstore/borv.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "features/settings/settings_data_screen.h"
#include "features/settings/widgets/storage_card.h"
#include "state/maintenance/data_change_refresh.h"
#include "state/providers/backup_providers.h"
#include "state/providers/data_figure_providers.h"
#include "state/providers/example_class_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/maintenance_providers.h"
#include "state/providers/service_providers.h"
#include "state/startup/startup_sequence.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/saved_class_records.h"
#include "ui/root/root_view.h"
#include "ui/router/app_router.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace sk {
namespace {

constexpr int kRecords = 10'000;
constexpr int kAttachments = 2'000;
constexpr qsizetype kAttachmentBytes = 250 * 1024;
const QSize kWindow(1280, 900);

ProgramWindow* program = nullptr;
ProviderContainer* container = nullptr;
QString dataFolder;
QString scratch;  // beside the data folder, for the yardsticks' copy

void run(const QString& command) {
    if (std::system(command.toLocal8Bit().constData()) != 0) std::abort();
}

template <class Done>
void spinUntil(Done done) {
    for (int turn = 0; turn < 10'000'000 && !done(); ++turn) QCoreApplication::processEvents();
    if (!done()) std::abort();
}

template <class W>
W* shown() {
    for (W* widget : program->window.findChildren<W*>())
        if (widget->isVisible()) return widget;
    return nullptr;
}

// 2,000 of the saved records get one attachment each, of random bytes.
bool addAttachments(ProviderContainer& providers) {
    const auto records = providers.read(savedRecordRepositoryProvider).getAll();
    if (records.isFailure() || records.value().size() < std::size_t(kAttachments)) return false;
    AttachmentService& attachments = providers.read(attachmentServiceProvider);
    QRandomGenerator random(25);
    for (int n = 0; n < kAttachments; ++n) {
        QByteArray photo(kAttachmentBytes, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(photo.data()), photo.size() / 4);
        const NewAttachment attachment{records.value()[std::size_t(n)]->id, QStringLiteral("photo"), photo,
                                       QStringLiteral("image/jpeg"), QStringLiteral("photo.jpg"), std::nullopt,
                                       std::nullopt};
        if (attachments.addAttachment(attachment).isFailure()) return false;
    }
    return true;
}

qint64 shownTotal = 0;

void BM_StorageCardOpensToItsFigures(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        program->router.go(QStringLiteral("/home"));
        spinUntil([] { return shown<SettingsDataScreen>() == nullptr; });
        // The home page's own work (its lists' first values, delivered through the event loop)
        // is done before the timing starts, not left to the page opened next.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
        state.ResumeTiming();
        container->invalidate(storageInfoProvider);
        program->router.go(QStringLiteral("/settings/data"));
        // The page is looked up until it shows, then only its card is asked (a look-up walks
        // every widget of the window).
        StorageCard* card = nullptr;
        spinUntil([&] {
            if (!card) {
                const auto* page = shown<SettingsDataScreen>();
                card = page ? page->storageCard() : nullptr;
            }
            return card && !card->isLoading();
        });
        benchmark::DoNotOptimize(program->window.grab());
        state.PauseTiming();
        const AsyncValue<StorageInfo>& value = container->read(storageInfoProvider).value();
        shownTotal = value.hasData() ? value.data().totalBytes : -1;
        state.ResumeTiming();
    }
    state.counters["total_MB"] = double(shownTotal) / 1e6;
    if (shownTotal <= 0) state.SkipWithError("the card shows no data");
}

// Where the card's time goes: the measurement alone, as the card's figures are made (the store's
// profile records read, then the walk of both folders), without the page.
void BM_StorageMeasurementAlone(benchmark::State& state) {
    const StorageCalculator& calculator = container->read(storageCalculatorProvider);
    for (auto _ : state) benchmark::DoNotOptimize(measureStorage(calculator.prepare()));
}

void BM_YardstickDuOfTheDataFolder(benchmark::State& state) {
    for (auto _ : state) run(QStringLiteral("du -sb '%1' > /dev/null").arg(dataFolder));
}

void BM_YardstickRmOfACopyOfTheDataFolder(benchmark::State& state) {
    const QString copy = scratch + QStringLiteral("/copy");
    for (auto _ : state) {
        state.PauseTiming();
        run(QStringLiteral("cp -a '%1' '%2'").arg(dataFolder, copy));
        state.ResumeTiming();
        run(QStringLiteral("rm -rf '%1'").arg(copy));
    }
}

void BM_DeleteAllData(benchmark::State& state) {
    for (auto _ : state) {
        bool done = false;
        bool deleted = false;
        [](bool& ended, bool& succeeded) -> QCoro::Task<> {
            const auto result = co_await container->read(dataManagementServiceProvider).deleteAll();
            succeeded = result.isSuccess() && !result.value().hasBlockingErrors();
            co_await restoreBundledExampleClass(*container);
            container->read(localAppMaintenanceServiceProvider).cleanupAfterDeleteAllData();
            refreshAfterDataChange(*container, ArchivePackageKind::master);
            ended = true;
        }(done, deleted);
        spinUntil([&] { return done; });
        if (!deleted) state.SkipWithError("the deletion failed");
    }
}

BENCHMARK(BM_StorageCardOpensToItsFigures)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StorageMeasurementAlone)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_YardstickDuOfTheDataFolder)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_YardstickRmOfACopyOfTheDataFolder)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DeleteAllData)->Unit(benchmark::kMillisecond)->Iterations(1);

// The storage measurement's warnings, which name what could not be measured, reach the run's output.
class WarningsOnly final : public LogSink {
public:
    void write(const LogRecord& record) override {
        if (int(record.level) >= int(LogLevel::warning))
            std::fprintf(stderr, "%s: %s %s\n", qPrintable(record.component), qPrintable(record.message),
                         qPrintable(record.error));
    }
};

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    using namespace sk;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WarningsOnly warnings;
    ScopedLogSink sink(&warnings);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir home;
    scratch = home.path();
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
    if (!started.container || !bench::saveClassRecords(*started.container, kRecords) ||
        !addAttachments(*started.container))
        return 1;
    container = started.container.get();
    dataFolder = directories.getAppDataDirectory().value();
    return showProgramWindow(*started.container, desktop, false, [&](ProgramWindow& shownWindow) {
        program = &shownWindow;
        shownWindow.window.resize(kWindow);
        shownWindow.window.show();
        spinUntil([&] { return shownWindow.router.state().location.path == QStringLiteral("/home"); });
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        program = nullptr;
        return 0;
    });
}
