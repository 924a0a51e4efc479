// A full backup of 10,000 saved records and their photos (incompressible bytes) built through
// files and restored into an empty store, each beside its yardstick in the same run: building
// beside `zip -r` of the same attachment files and the records' JSON, restoring beside `unzip` of
// that archive plus the same records written through the repository alone. Each reports the
// growth of the peak resident memory, to be held below a tenth of the attachment bytes.
#include "application/archive/section_archive_service.h"
#include "support/backup_bench_device.h"
#include "application/await_task.h"
#include "application/records/saved_record_sync_payload.h"
#include "support/peak_memory.h"
#include "support/small_class_record.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace sk {
namespace {

// Fills one source device with records and photos, then times a backup to a file and a restore
// from it, each beside zip or unzip. The benchmarks hand files on through the shared source: the
// build leaves its last backup in backupPath for the restore, and the zip yardstick leaves its
// archive for the unzip one. The two building benchmarks must therefore run before the two that
// read. Peak memory is measured around the archive calls alone, and the largest growth of the
// rounds is reported.
constexpr int kRecords = 10'000;
constexpr int kPhotos = 1'000;
constexpr qsizetype kPhotoBytes = 100 * 1024;  // 100 MB of attachments in all

using bench::ok;

void run(const QString& command) { ok(std::system(command.toLocal8Bit().constData()) == 0); }

// Pads the number to 12 digits, which gives the id the shape of a UUID: 42 ends in 000000000042.
QString recordId(int n) { return QStringLiteral("aaaaaaaa-0000-4000-8000-%1").arg(n, 12, 10, QChar('0')); }

// The source: 10,000 records, the first 1,000 with a photo of random bytes; and, for the
// yardsticks, the records' JSON in a file beside the attachment folder.
struct Source {
    bench::BackupBenchDevice device;
    QString recordsJson = device.home.filePath(QStringLiteral("records.json"));
    QString zipPath = device.home.filePath(QStringLiteral("yardstick.zip"));
    // Empty until the first backup is built.
    QString backupPath;

    Source() {
        // A fixed seed, so every run has the same photos.
        QRandomGenerator random(11);
        Json all = Json::array();
        for (int n = 0; n < kRecords; ++n) {
            const SavedRecord record = bench::smallClassRecord(recordId(n), device.clock.now(), QStringLiteral("form-1"),
                                                                QStringLiteral("Reading log"), n % 100);
            ok(device.layer->savedRecords().create(record).isSuccess());
            // The JSON is made from the very record just stored, so the yardstick packs the same
            // content.
            all.push_back(savedRecordSyncPayload(record));
        }
        for (int n = 0; n < kPhotos; ++n) {
            QByteArray photo(kPhotoBytes, Qt::Uninitialized);
            // Fills whole 32-bit words, 102,400 / 4 = 25,600 for a photo. kPhotoBytes must stay a
            // multiple of 4, or the last bytes would keep whatever the uninitialised array held.
            random.fillRange(reinterpret_cast<quint32*>(photo.data()), photo.size() / 4);
            // The photo hangs on a record made in the loop above, so kPhotos may not exceed
            // kRecords.
            ok(device.attachments
                   ->addAttachment({recordId(n), QStringLiteral("photo"), photo, QStringLiteral("image/jpeg"),
                                    QStringLiteral("photo.jpg"), std::nullopt, std::nullopt})
                   .isSuccess());
        }
        QFile file(recordsJson);
        ok(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(all.dump()));
    }
};

Source& source() {
    static Source made;
    return made;
}

// The share is taken of all photo bytes, 1,000 * 102,400 = 102,400,000: a growth of 5,120,000
// bytes shows as 5 percent, against the goal of less than 10.
void reportGrowth(benchmark::State& state, qint64 growth) {
    state.counters["peak_growth_MB"] = double(growth) / 1e6;
    state.counters["growth_of_attachments_%"] = 100.0 * double(growth) / double(kPhotos * kPhotoBytes);
}

void BM_BuildFullBackup(benchmark::State& state) {
    Source& from = source();
    qint64 growth = 0;
    for (auto _ : state) {
        // Taken anew in each round, so that the growth is counted from the memory in use just
        // before the build.
        const qint64 before = bench::startMeasuringPeak();
        auto built = test::awaitTask(from.device.packages->buildMasterArchive());
        growth = std::max(growth, bench::peakResidentBytes() - before);
        if (built.isFailure()) {
            state.SkipWithError(built.error().message().toStdString().c_str());
            return;
        }
        state.PauseTiming();
        // Keeps only the newest backup on disk. The path is empty before the first build, when
        // there is nothing to remove.
        if (!from.backupPath.isEmpty()) QFile::remove(from.backupPath);
        from.backupPath = built.value().filePath;
        state.ResumeTiming();
    }
    reportGrowth(state, growth);
    state.counters["file_MB"] = double(QFileInfo(from.backupPath).size()) / 1e6;
}

void BM_YardstickZip(benchmark::State& state) {
    Source& from = source();
    // The attachments folder is named relative to this one, while the JSON file is given by its
    // full path because it lies elsewhere.
    const QString folder = from.device.layer->appDataDirectory();
    for (auto _ : state) {
        // zip would otherwise update the archive of the round before.
        QFile::remove(from.zipPath);
        run(QStringLiteral("cd '%1' && zip -r -q '%2' attachments '%3'").arg(folder, from.zipPath, from.recordsJson));
    }
    state.counters["file_MB"] = double(QFileInfo(from.zipPath).size()) / 1e6;
}

void BM_RestoreFullBackup(benchmark::State& state) {
    Source& from = source();
    qint64 growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<bench::BackupBenchDevice>();
        state.ResumeTiming();
        const qint64 before = bench::startMeasuringPeak();
        // The import takes the preview that the validation returns, so both steps belong to a
        // restore and both are timed and measured.
        const ArchiveImportPreview preview =
            test::awaitTask(target->packages->validateArchiveFile(from.backupPath, QStringLiteral("backup.kall")));
        auto restored = test::awaitTask(target->packages->importArchive(preview, ArchiveDuplicateMode::replace));
        growth = std::max(growth, bench::peakResidentBytes() - before);
        if (!preview.isValid() || restored.isFailure() || !restored.value().errors.isEmpty()) {
            state.SkipWithError("the restore failed");
            return;
        }
        state.PauseTiming();
        // Counts the records in the store itself, with the clock stopped, as a restore without
        // errors does not prove that all 10,000 arrived.
        const auto count = target->layer->savedRecords().getAll().value().size();
        if (count != static_cast<std::size_t>(kRecords)) state.SkipWithError("records are missing");
        target.reset();
        state.ResumeTiming();
    }
    reportGrowth(state, growth);
}

void BM_YardstickUnzipAndRepositoryWrites(benchmark::State& state) {
    Source& from = source();
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<bench::BackupBenchDevice>();
        // Read from the source before the clock starts, so that only unpacking and writing are
        // timed.
        const SavedRecordList records = from.device.layer->savedRecords().getAll().value();
        state.ResumeTiming();
        run(QStringLiteral("unzip -q -o '%1' -d '%2'").arg(from.zipPath, target->home.filePath(QStringLiteral("unzipped"))));
        for (const SharedSavedRecord& record : records) ok(target->layer->savedRecords().create(*record).isSuccess());
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}

// The order matters: benchmarks run as registered, and the last two read files that the first two
// leave.
BENCHMARK(BM_BuildFullBackup)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_YardstickZip)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RestoreFullBackup)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_YardstickUnzipAndRepositoryWrites)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace sk

// The application object is made before the benchmarks run, and the silent log before the sink
// that is given its address.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    sk::bench::SilentLog silent;
    const sk::ScopedLogSink quiet(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
