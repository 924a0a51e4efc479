// A full backup of 10,000 saved records and their photos (incompressible bytes) checked and
// restored through the archive import screen (the file answered by the picker, the safety backup
// question answered "Continue Without Backup", Import Archive pressed, done once the screen goes
// to its return route), beside `validateArchiveFile` and `importArchive` of the package service
// on the same file without the screen. The two take turns in one process, each into a fresh empty
// store; the time goal is the ratio of their medians (at most 1.1), and each reports the growth of
// the peak resident memory, to be held below a tenth of the backup's size; the screen's restores
// also the longest the window waited for a turn of the event loop (to repaint).
#include "application/archive/section_archive_service.h"
#include "application/await_task.h"
#include "core/time/timer_source.h"
#include "features/archive/archive_import_screen.h"
#include "features/archive/archive_safety_backup_dialog.h"
#include "state/notifications/app_notification_host_controller.h"
#include "support/backup_bench_device.h"
#include "support/peak_memory.h"
#include "support/widget_bench_main.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace sk {
namespace {

constexpr int kRecords = 10'000;
constexpr int kPhotos = 5'000;
constexpr qsizetype kPhotoBytes = 100 * 1024;  // 500 MB of attachments in all
// Pairs of one restore through the screen and one by the service alone; an even number, as the
// two take turns at going first.
constexpr std::size_t kPairs = 6;

using bench::ok;

// The backup: 10,000 records, the first 5,000 with a photo of random bytes.
struct Source {
    bench::BackupBenchDevice device;
    QString backupPath;

    Source() {
        device.addRecordsWithPhotos(kRecords, kPhotos, kPhotoBytes, 11);
        auto built = test::awaitTask(device.packages->buildMasterArchive());
        ok(built.isSuccess());
        backupPath = built.value().filePath;
        // Written out before any restore is timed, so that the first one does not pay for the
        // building's writeback.
        ::sync();
    }
};

Source& source() {
    static Source made;
    return made;
}

// The picker hands over the backup's path, as the desktop's open dialog does, after telling the
// benchmark that the screen is shown and waits for its file.
class BackupPicker final : public FilePicker {
public:
    BackupPicker(QString path, std::function<void()> asked) : path_(std::move(path)), asked_(std::move(asked)) {}
    std::vector<PickedFile> pickFiles(QWidget*, const FilePickRequest&) override {
        asked_();
        return {{QFileInfo(path_).fileName(), path_, std::nullopt}};
    }

private:
    QString path_;
    std::function<void()> asked_;
};

// The teacher goes on without a safety backup; nothing else is asked.
class ContinuingDesktop final : public DesktopSeam {
public:
    QStringList openFiles(QWidget*, const FileDialogRequest&, bool) override { return {}; }
    std::optional<QString> pickImage(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QString> saveFile(QWidget*, const SaveFileRequest&) override { return std::nullopt; }
    QString clipboardText() const override { return {}; }
    void setClipboardText(const QString&) override {}
    QImage clipboardImage() const override { return {}; }
    void setClipboardImage(const QImage&) override {}
    int runModal(QDialog& dialog) override {
        if (auto* question = qobject_cast<ArchiveSafetyBackupDialog*>(&dialog))
            question->continueButton()->click();
        return dialog.result();
    }
    bool openUrl(const QUrl&) override { return false; }
};

bool restoredWhole(bench::BackupBenchDevice& target) {
    return target.layer->savedRecords().getAll().value().size() == static_cast<std::size_t>(kRecords);
}

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One restore into a fresh empty store: its wall time (and of that, the check until the import
// could begin), the CPU time of every thread of the process, and the growth of the peak resident
// memory from the restore's start.
struct Restore {
    double wallMs = 0;
    double checkMs = 0;
    double cpuMs = 0;
    qint64 growth = 0;
    // Through the screen only: the growth from the screen shown and waiting for its file.
    qint64 growthFromShownScreen = 0;
    // Through the screen only: the longest wait for a turn of the event loop from the click on
    // "Import Archive" to the return route.
    qint64 longestWaitMs = 0;
};

// Times the restore from the peak's reset to its end; the store is made before and checked and
// removed after, outside the figures.
template <class Run>
Restore measured(const Run& run) {
    auto target = std::make_unique<bench::BackupBenchDevice>();
    Restore restore;
    const qint64 before = bench::startMeasuringPeak();
    const double cpuBefore = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    const auto checked = [&] { restore.checkMs = double(wall.nsecsElapsed()) / 1e6; };
    const bool whole = run(*target, before, checked, restore);
    restore.wallMs = double(wall.nsecsElapsed()) / 1e6;
    restore.cpuMs = processCpuMs() - cpuBefore;
    if (!whole || !restoredWhole(*target)) std::abort();
    return restore;
}

// Runs the event loop, sleeping while it has nothing to do, until `done`.
template <class Done>
void waitUntil(const Done& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

Restore restoreThroughTheScreen(const QString& backupPath) {
    return measured([&](bench::BackupBenchDevice& target, qint64 before, const auto& checked, Restore& restore) {
        EventLoopTimerSource timers;
        AppNotificationHostController notices(timers);
        // The growth is also counted from the screen shown and waiting for its file (the window
        // made): what the check and the restore through the screen add to the program as it
        // stands then. The peak before that moment is kept in the figure from before the screen.
        qint64 peakBeforeShown = 0;
        qint64 shown = 0;
        BackupPicker picker(backupPath, [&] {
            peakBeforeShown = bench::peakResidentBytes();
            bench::resetPeakResident();
            shown = bench::peakResidentBytes();
        });
        ContinuingDesktop desktop;
        QStringList went;
        {
            ArchiveImportScreen screen(
                ArchivePackageKind::master, QStringLiteral("/settings/data"),
                {*target.packages, AppNotificationService(notices), [](ArchivePackageKind) {}, [] {},
                 [&went](const QString& location) { went << location; }},
                picker, desktop);
            screen.resize(900, 800);
            screen.show();
            waitUntil([&] { return screen.importButton()->isEnabled(); });
            checked();
            // A 10 ms timer's ticks: how long the window waits at most for a turn (to repaint), to
            // within the 10 ms, which keeps the loop asleep while the restore waits on its workers.
            QElapsedTimer sinceTurn;
            QTimer turns;
            turns.setInterval(10);
            QObject::connect(&turns, &QTimer::timeout, [&] {
                restore.longestWaitMs = std::max(restore.longestWaitMs, sinceTurn.elapsed());
                sinceTurn.restart();
            });
            sinceTurn.start();
            turns.start();
            screen.importButton()->click();
            waitUntil([&] { return !went.isEmpty(); });
            restore.longestWaitMs = std::max(restore.longestWaitMs, sinceTurn.elapsed());
        }
        const qint64 peak = bench::peakResidentBytes();
        restore.growth = std::max(peak, peakBeforeShown) - before;
        restore.growthFromShownScreen = peak - shown;
        return went == QStringList{QStringLiteral("/settings/data")};
    });
}

Restore restoreByTheServiceAlone(const QString& backupPath) {
    return measured([&](bench::BackupBenchDevice& target, qint64 before, const auto& checked, Restore& restore) {
        const ArchiveImportPreview preview = test::awaitTask(target.packages->validateArchiveFile(
            backupPath, QFileInfo(backupPath).fileName(), {}, ArchivePackageKind::master));
        std::set<ArchivePackageKind> sections;
        for (const Json& child : preview.manifest["childPackages"]) {
            const QString name = QString::fromStdString(child.get<std::string>());
            for (const ArchivePackageKind kind :
                 {ArchivePackageKind::profile, ArchivePackageKind::forms, ArchivePackageKind::classes,
                  ArchivePackageKind::groups, ArchivePackageKind::records})
                if (name.endsWith(fileExtension(kind))) sections.insert(kind);
        }
        checked();
        auto restored = test::awaitTask(
            target.packages->importArchive(preview, ArchiveDuplicateMode::skip, std::nullopt, sections));
        restore.growth = bench::peakResidentBytes() - before;
        return preview.isValid() && restored.isSuccess();
    });
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <class Figure>
std::vector<double> each(const std::vector<Restore>& restores, Figure figure) {
    std::vector<double> values;
    for (const Restore& restore : restores) values.push_back(double(figure(restore)));
    return values;
}

double highest(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

// The screen goes first in the first pair (right after the backup was built), then second, and so on.
bool screenFirst(std::size_t pair) { return pair % 2 == 0; }

void printPairs(const std::vector<Restore>& screen, const std::vector<Restore>& alone) {
    std::printf("\n%-5s %-7s %33s %33s %11s\n", "pair", "first", "through the screen, ms", "the service alone, ms",
                "wall ratio");
    std::printf("%-13s %11s %10s %10s %11s %10s %10s\n", "", "wall", "check", "cpu", "wall", "check", "cpu");
    for (std::size_t n = 0; n < screen.size(); ++n)
        std::printf("%-5zu %-7s %11.0f %10.0f %10.0f %11.0f %10.0f %10.0f %10.2fx\n", n + 1,
                    screenFirst(n) ? "screen" : "service", screen[n].wallMs, screen[n].checkMs, screen[n].cpuMs,
                    alone[n].wallMs, alone[n].checkMs, alone[n].cpuMs, screen[n].wallMs / alone[n].wallMs);
    std::printf("\n");
}

// The screen's restore and the service's alone take turns, each into a fresh empty store from the
// same file, and take turns at going first in a pair, so that neither always comes first after the
// backup was built or after the other's store was removed, nor always meets the machine's load,
// page cache or heap alone; the figure is the ratio of their medians. The peak growth is the
// highest of each side's restores (the screen's first one pays for the process's first window).
void BM_RestoreThroughTheScreenBesideTheServiceAlone(benchmark::State& state) {
    const QString backupPath = source().backupPath;
    const double backupBytes = double(QFileInfo(backupPath).size());
    const auto wall = [](const Restore& r) { return r.wallMs; };
    const auto check = [](const Restore& r) { return r.checkMs; };
    const auto cpu = [](const Restore& r) { return r.cpuMs; };
    const auto growth = [](const Restore& r) { return r.growth; };
    for (auto _ : state) {
        std::vector<Restore> screen;
        std::vector<Restore> alone;
        for (std::size_t pair = 0; pair < kPairs; ++pair) {
            if (screenFirst(pair)) screen.push_back(restoreThroughTheScreen(backupPath));
            alone.push_back(restoreByTheServiceAlone(backupPath));
            if (!screenFirst(pair)) screen.push_back(restoreThroughTheScreen(backupPath));
        }
        printPairs(screen, alone);
        const double screenWall = median(each(screen, wall));
        const double aloneWall = median(each(alone, wall));
        state.SetIterationTime(screenWall / 1e3);
        state.counters["backup_MB"] = backupBytes / 1e6;
        state.counters["screen_median_ms"] = screenWall;
        state.counters["alone_median_ms"] = aloneWall;
        state.counters["ratio_of_medians"] = screenWall / aloneWall;
        state.counters["screen_check_median_ms"] = median(each(screen, check));
        state.counters["alone_check_median_ms"] = median(each(alone, check));
        state.counters["screen_cpu_median_ms"] = median(each(screen, cpu));
        state.counters["alone_cpu_median_ms"] = median(each(alone, cpu));
        state.counters["cpu_ratio_of_medians"] = median(each(screen, cpu)) / median(each(alone, cpu));
        const double screenGrowth = highest(each(screen, growth));
        const double aloneGrowth = highest(each(alone, growth));
        state.counters["peak_growth_MB"] = screenGrowth / 1e6;
        state.counters["growth_of_backup_%"] = 100.0 * screenGrowth / backupBytes;
        state.counters["growth_from_shown_screen_%"] =
            100.0 * highest(each(screen, [](const Restore& r) { return r.growthFromShownScreen; })) / backupBytes;
        state.counters["longest_wait_for_a_turn_ms"] =
            highest(each(screen, [](const Restore& r) { return r.longestWaitMs; }));
        state.counters["alone_peak_growth_MB"] = aloneGrowth / 1e6;
        state.counters["alone_growth_of_backup_%"] = 100.0 * aloneGrowth / backupBytes;
    }
}

BENCHMARK(BM_RestoreThroughTheScreenBesideTheServiceAlone)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv, true); }
