// A full backup of 10,000 saved records and their photos (incompressible bytes) checked and
// restored through the archive import screen (the file answered by the picker, the safety backup
// question answered "Continue Without Backup", Import Archive pressed, done once the screen goes
// to its return route), beside `validateArchiveFile` and `importArchive` of the package service
// on the same file without the screen, in the same run. Each restores into an empty store and
// reports the growth of the peak resident memory, to be held below a tenth of the backup's size.
#include "application/archive/section_archive_service.h"
#include "application/await_task.h"
#include "core/time/timer_source.h"
#include "features/archive/archive_import_screen.h"
#include "features/archive/archive_safety_backup_dialog.h"
#include "state/notifications/app_notification_host_controller.h"
#include "support/backup_bench_device.h"
#include "support/peak_memory.h"
#include "support/small_class_record.h"
#include "support/widget_bench_main.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace sk {
namespace {

constexpr int kRecords = 10'000;
constexpr int kPhotos = 5'000;
constexpr qsizetype kPhotoBytes = 100 * 1024;  // 500 MB of attachments in all

using bench::ok;

QString recordId(int n) { return QStringLiteral("aaaaaaaa-0000-4000-8000-%1").arg(n, 12, 10, QChar('0')); }

// The backup: 10,000 records, the first 5,000 with a photo of random bytes.
struct Source {
    bench::BackupBenchDevice device;
    QString backupPath;

    Source() {
        QRandomGenerator random(11);
        for (int n = 0; n < kRecords; ++n)
            ok(device.layer->savedRecords()
                   .create(bench::smallClassRecord(recordId(n), device.clock.now(), QStringLiteral("form-1"),
                                                   QStringLiteral("Reading log"), n % 100))
                   .isSuccess());
        for (int n = 0; n < kPhotos; ++n) {
            QByteArray photo(kPhotoBytes, Qt::Uninitialized);
            random.fillRange(reinterpret_cast<quint32*>(photo.data()), photo.size() / 4);
            ok(device.attachments
                   ->addAttachment({recordId(n), QStringLiteral("photo"), photo, QStringLiteral("image/jpeg"),
                                    QStringLiteral("photo.jpg"), std::nullopt, std::nullopt})
                   .isSuccess());
        }
        auto built = test::awaitTask(device.packages->buildMasterArchive());
        ok(built.isSuccess());
        backupPath = built.value().filePath;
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

void reportGrowth(benchmark::State& state, qint64 growth) {
    const double backupBytes = double(QFileInfo(source().backupPath).size());
    state.counters["peak_growth_MB"] = double(growth) / 1e6;
    state.counters["backup_MB"] = backupBytes / 1e6;
    state.counters["growth_of_backup_%"] = 100.0 * double(growth) / backupBytes;
}

bool restoredWhole(bench::BackupBenchDevice& target) {
    return target.layer->savedRecords().getAll().value().size() == static_cast<std::size_t>(kRecords);
}

void BM_RestoreThroughTheScreen(benchmark::State& state) {
    Source& from = source();
    qint64 growth = 0;
    // Also measured from the screen shown and waiting for its file, the process's first window
    // made: what the check and the restore through the screen add to the program as it stands
    // then. The peak before that moment is kept, so the figure from before the screen is as it was.
    qint64 growthFromShownScreen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<bench::BackupBenchDevice>();
        EventLoopTimerSource timers;
        AppNotificationHostController notices(timers);
        qint64 peakBeforeShown = 0;
        qint64 shown = 0;
        BackupPicker picker(from.backupPath, [&] {
            peakBeforeShown = bench::peakResidentBytes();
            bench::resetPeakResident();
            shown = bench::peakResidentBytes();
        });
        ContinuingDesktop desktop;
        QStringList went;
        state.ResumeTiming();
        const qint64 before = bench::startMeasuringPeak();
        {
            ArchiveImportScreen screen(
                ArchivePackageKind::master, QStringLiteral("/settings/data"),
                {*target->packages, AppNotificationService(notices), [](ArchivePackageKind) {}, [] {},
                 [&went](const QString& location) { went << location; }},
                picker, desktop);
            screen.resize(900, 800);
            screen.show();
            while (!screen.importButton()->isEnabled())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            screen.importButton()->click();
            while (went.isEmpty()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        const qint64 peak = bench::peakResidentBytes();
        growth = std::max(growth, std::max(peak, peakBeforeShown) - before);
        growthFromShownScreen = std::max(growthFromShownScreen, peak - shown);
        state.PauseTiming();
        if (!restoredWhole(*target)) state.SkipWithError("records are missing");
        target.reset();
        state.ResumeTiming();
    }
    reportGrowth(state, growth);
    state.counters["growth_from_shown_screen_MB"] = double(growthFromShownScreen) / 1e6;
    state.counters["growth_from_shown_screen_%"] =
        100.0 * double(growthFromShownScreen) / double(QFileInfo(from.backupPath).size());
}

void BM_YardstickPackageServiceAlone(benchmark::State& state) {
    Source& from = source();
    qint64 growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<bench::BackupBenchDevice>();
        state.ResumeTiming();
        const qint64 before = bench::startMeasuringPeak();
        const ArchiveImportPreview preview = test::awaitTask(target->packages->validateArchiveFile(
            from.backupPath, QFileInfo(from.backupPath).fileName(), {}, ArchivePackageKind::master));
        std::set<ArchivePackageKind> sections;
        for (const Json& child : preview.manifest["childPackages"]) {
            const QString name = QString::fromStdString(child.get<std::string>());
            for (const ArchivePackageKind kind :
                 {ArchivePackageKind::profile, ArchivePackageKind::forms, ArchivePackageKind::classes,
                  ArchivePackageKind::groups, ArchivePackageKind::records})
                if (name.endsWith(fileExtension(kind))) sections.insert(kind);
        }
        auto restored = test::awaitTask(
            target->packages->importArchive(preview, ArchiveDuplicateMode::skip, std::nullopt, sections));
        growth = std::max(growth, bench::peakResidentBytes() - before);
        state.PauseTiming();
        if (!preview.isValid() || restored.isFailure() || !restoredWhole(*target))
            state.SkipWithError("the restore failed");
        target.reset();
        state.ResumeTiming();
    }
    reportGrowth(state, growth);
}

BENCHMARK(BM_RestoreThroughTheScreen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_YardstickPackageServiceAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv, true); }
