// A classes package of 40 classes of 40 students, each student with an avatar of about 50 KB of
// its own: built from a store, and imported into an empty store, beside `zip -r` and `unzip` of
// the same avatar files in the same run. Goals: building at most 2 times `zip -r`, importing at
// most 4 times `unzip` (bench/README.md).

#include "application/archive/section_archive_service.h"
#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/export/export_save_dialog.h"
#include "application/export/export_share_sheet.h"
#include "application/sync/online_sync_outbox_service.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "data/locations/app_directories.h"
#include "domain/common/digest.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace sk {
namespace {

// Fills one source device with classes, students and avatars, writes the same avatars as plain
// files, and times the package service on the first beside the zip and unzip programs on the
// second. The source is made once, on first use, and shared by the benchmarks, as are the package
// bytes that the import reads. Each import round gets a new device with a folder and store of its
// own. Both yardsticks work on one avatars.zip: the zip rounds write it, and the unzip benchmark
// makes it when it is absent. Work placed before a benchmark's loop is not timed.
constexpr int kClasses = 40;
constexpr int kStudentsPerClass = 40;

// A photo-like JPEG of about 50 KB, different for every seed.
QByteArray avatarJpeg(quint32 seed) {
    QImage image(280, 280, QImage::Format_RGB32);
    // The seed fixes the whole sequence, so a given seed gives the same pixels on every run.
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One value from 0 to 95 shifts red and green together; blue has no grain and follows
            // the seed instead. At x = 200 with grain 80, red is 280 % 256 = 24.
            const int grain = static_cast<int>(random.bounded(96));
            line[x] = qRgb((x + grain) % 256, (y + grain) % 256, (x + y + int(seed)) % 256);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to tell it from.
    image.save(&buffer, "JPEG", 88);
    return bytes;
}

// Lets the package service be built without a window: a request for a save path is answered at
// once with no path.
struct NoSaveDialog final : ExportSaveDialog {
    std::optional<QString> askSavePath(const QString&, const QString&, const QString&) override { return std::nullopt; }
};
// Finishes without waiting for anything, with a success that holds false.
struct NoShareSheet final : ExportShareSheet {
    QCoro::Task<Result<bool, QString>> shareFile(QString, QByteArray) override { co_return Success(false); }
};

// One device: a store in a folder of its own, its attachment store and the package service.
struct Device {
    // Declared first and so destroyed last: the layer and the services are gone before their
    // folder is removed.
    QTemporaryDir home;
    test::FakePlatformDirectories platform;
    AppDirectories directories{platform};
    bench::FixedClock clock;
    bench::CountingIds ids;
    bench::SignedIn session;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    // The services start empty because they need the layer, which exists only once the constructor
    // body has run initialize. Members go in reverse order, so packages is destroyed before the
    // attachments it points to.
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<BlobReferenceCheck> references;
    std::unique_ptr<AttachmentService> attachments;
    NoSaveDialog saveDialog;
    NoShareSheet shareSheet;
    std::unique_ptr<SectionArchiveService> packages;

    Device() {
        // The paths must be set before DataLayer::initialize, which is handed the directories made
        // from this platform.
        platform.support = home.filePath(QStringLiteral("support"));
        platform.documents = home.filePath(QStringLiteral("documents"));
        platform.temporary = home.filePath(QStringLiteral("tmp"));
        QDir().mkpath(platform.support);
        QDir().mkpath(platform.documents);
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        // Built from the bottom up: the attachment service takes the outbox and the reference
        // check, and the package service takes the attachment service.
        outbox = std::make_unique<OnlineSyncOutboxService>(layer->appSettings(), session, ids, clock);
        references = std::make_unique<BlobReferenceCheck>(layer->attachmentLinks());
        attachments = std::make_unique<AttachmentService>(layer->attachmentBlobs(), layer->attachmentLinks(), *outbox,
                                                          *references, home.filePath(QStringLiteral("data")), ids, clock);
        // The parts are matched by position, so the two nullptr and the {} must stay to keep the
        // class groups, students and attachments in their places. The device keeps ownership of
        // what it passes by pointer.
        packages = std::make_unique<SectionArchiveService>(SectionArchiveServiceParts{
            layer->groups(), clock, ids, saveDialog, shareSheet, nullptr, nullptr, {}, &layer->classGroups(),
            &layer->students(), attachments.get()});
    }
};

// The source device with its 40 classes, and the same avatars as plain files for the yardsticks.
struct Source {
    Device device;
    std::vector<ClassGroup> classes;
    QTemporaryDir files;
    qint64 avatarBytes = 0;

    Source() {
        QDir().mkpath(files.filePath(QStringLiteral("avatars")));
        for (int c = 0; c < kClasses; ++c) {
            ClassGroup group;
            group.id = QStringLiteral("class-%1").arg(c);
            group.name = QStringLiteral("Class %1").arg(c + 1);
            group.createdAt = group.updatedAt = device.clock.now();
            (void)device.layer->classGroups().create(group);
            // One list per class, written in a single batch after the class group that its
            // students name.
            std::vector<Student> students;
            for (int s = 0; s < kStudentsPerClass; ++s) {
                // Seeds run from 1 to 1,600 without a repeat: class 2, student 3 gets 2 * 40 + 3 +
                // 1 = 84. No two students share a seed, so the package has to carry separate
                // pictures.
                const QByteArray avatar = avatarJpeg(quint32(c * kStudentsPerClass + s + 1));
                avatarBytes += avatar.size();
                const auto blob = device.attachments->storeBlob(avatar, QStringLiteral("image/jpeg"));
                QFile file(files.filePath(QStringLiteral("avatars/%1.jpg").arg(c * kStudentsPerClass + s)));
                if (file.open(QIODevice::WriteOnly)) file.write(avatar);
                Student student;
                student.id = QStringLiteral("student-%1-%2").arg(c).arg(s);
                student.classGroupId = group.id;
                student.displayName = QStringLiteral("Student %1 of class %2").arg(s + 1).arg(c + 1);
                student.sortOrder = s;
                // The student names its picture by digest alone; if storing failed, it simply
                // stays without an avatar.
                if (blob.isSuccess()) student.avatarImageSha256 = blob.value().sha256;
                student.createdAt = student.updatedAt = device.clock.now();
                students.push_back(student);
            }
            (void)device.layer->students().createBatch(students);
            classes.push_back(group);
        }
    }
};

// Made on the first call and kept until the program ends. The benchmarks call this before their
// loops, which keeps the filling out of the times.
Source& source() {
    static Source made;
    return made;
}

const QByteArray& builtPackage() {
    static const QByteArray bytes = source().device.packages->buildClassesArchive(source().classes).value().bytes;
    return bytes;
}

// Waits without a time limit. A program that cannot be started, crashes or ends with a code other
// than 0 gives false.
bool run(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void BM_BuildClassesPackage(benchmark::State& state) {
    Source& from = source();
    for (auto _ : state) {
        const auto built = from.device.packages->buildClassesArchive(from.classes);
        if (built.isFailure()) state.SkipWithError("the package could not be built");
        // Marks the size as used, so that the optimiser cannot drop the work behind it.
        benchmark::DoNotOptimize(built.value().bytes.size());
    }
    // Counted in units of 1,048,576 bytes: 1,600 avatars of 50,000 bytes would show as about 76.3.
    state.counters["avatar_MB"] = double(from.avatarBytes) / (1024.0 * 1024.0);
}
// A fixed count replaces the library's own search for one; the four benchmarks here all run three
// rounds.
BENCHMARK(BM_BuildClassesPackage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ZipOfTheAvatarFiles(benchmark::State& state) {
    Source& from = source();
    // Lies beside the avatars folder, not in it, so zip does not meet its own output.
    const QString target = from.files.filePath(QStringLiteral("avatars.zip"));
    for (auto _ : state) {
        // zip updates an archive that already exists, so without this the later rounds would do
        // different work.
        QFile::remove(target);
        if (!run(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), target, QStringLiteral("avatars")},
                 from.files.path()))
            state.SkipWithError("zip is not installed or failed");
    }
}
BENCHMARK(BM_ZipOfTheAvatarFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportClassesPackageIntoAnEmptyStore(benchmark::State& state) {
    const QByteArray& package = builtPackage();
    for (auto _ : state) {
        state.PauseTiming();
        // A second import into the same store would meet the classes of the first, so each round
        // has its own device, made while the clock is stopped.
        auto target = std::make_unique<Device>();
        state.ResumeTiming();
        const auto imported = target->packages->importClassesArchive(package, ArchiveDuplicateMode::skip);
        // The value is read only after a failure is ruled out. An import that reports no error but
        // brings in fewer than 40 classes is also refused.
        if (imported.isFailure() || !imported.value().errors.isEmpty() ||
            imported.value().imported.at(ArchivePackageKind::classes) != kClasses)
            state.SkipWithError("the package was not imported whole");
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportClassesPackageIntoAnEmptyStore)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UnzipOfTheAvatarFiles(benchmark::State& state) {
    Source& from = source();
    const QString archive = from.files.filePath(QStringLiteral("avatars.zip"));
    // Needed when this benchmark is run alone, for example through a filter; otherwise the archive
    // of the zip benchmark is used.
    if (!QFile::exists(archive))
        run(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), archive, QStringLiteral("avatars")},
            from.files.path());
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir into;
        state.ResumeTiming();
        // With -o unzip overwrites without asking, so it cannot stop to wait for an answer.
        if (!run(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), archive, QStringLiteral("-d"), into.path()},
                 from.files.path()))
            state.SkipWithError("unzip is not installed or failed");
    }
}
BENCHMARK(BM_UnzipOfTheAvatarFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sk

// Written out in place of the library's ready-made main, because the Qt application and the log
// sink must exist before a benchmark runs.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    sk::bench::SilentLog silent;
    const sk::ScopedLogSink logs(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
