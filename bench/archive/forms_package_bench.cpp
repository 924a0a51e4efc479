// A forms package of 200 templates carrying 400 note and header pictures of about 200 KB each:
// built and saved to a file, and read back (checking the pictures only, and storing them into
// fresh stores), each beside the same picture files zipped with `zip -r` and unzipped with
// `unzip` in the same run. Goals: building at most 2 times `zip -r`, reading back at most 3 times
// `unzip`. Then the same package validated and imported into a store of 10,000 saved records
// (the clean-up of unnamed pictures included), beside reading it back in checking mode. Goals:
// validating at most 2 times that, importing at most 5 times.

#include "application/archive/section_archive_service.h"
#include "application/export/export_save_dialog.h"
#include "application/export/export_share_sheet.h"
#include "application/links/connection_link_service.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "domain/entities/custom_header_settings_json.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/small_class_record.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace sk {
namespace {

// Fills one store with saved records and two picture stores with photos, saves a package of the
// templates that name them, and zips the same photos from a plain folder. The fixture is made once
// and shared, and its constructor leaves both the package and the zip on disk, so a benchmark that
// reads one of them can run alone. Building rewrites the package file in place; importing empties
// the fixture's templates and pictures before each round. A step that fails ends the program, so
// no time is reported for work that was not done.
constexpr int kTemplates = 200;  // each with one note picture and one header picture
constexpr int kSavedRecords = 10'000;

// Unlike assert, this still evaluates and checks its argument in a release build, which matters
// because callers put the work itself inside the brackets.
void ok(bool success) {
    if (!success) std::abort();
}

// Answers at once with no path, so the service can be built where there is no window.
class NoSaveDialog final : public ExportSaveDialog {
public:
    std::optional<QString> askSavePath(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

// Completes without showing anything, with a success that holds false.
class NoShareSheet final : public ExportShareSheet {
public:
    QCoro::Task<Result<bool, QString>> shareFile(QString, QByteArray) override { co_return Success(false); }
};

// A photo-like JPEG of about 200 KB: a gradient under fine grain, its own colours per seed.
QByteArray photoOfAbout200Kb(int seed) {
    QImage image(1024, 768, QImage::Format_RGB32);
    QRandomGenerator random(static_cast<quint32>(seed));
    // Runs from 40 to 189. Seeds 150 apart share a base red but not their grain: seeds 5 and 155
    // both start from 45.
    const int red = 40 + seed % 150;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // From -12 to 11, added alike to the three channels, so it changes brightness more
            // than colour. It also keeps the JPEG from shrinking to the size of a plain gradient.
            const int grain = static_cast<int>(random.bounded(24u)) - 12;
            // qRgb keeps only the low 8 bits of each channel, so a sum outside 0 to 255 would wrap
            // to a wrong colour. With red at 189, x = 1023 and grain 11 the sum is 189 + 127 + 11
            // = 327, held at 255; at y = 0 with grain -12, green is held at 0.
            line[x] = qRgb(std::clamp(red + x / 8 + grain, 0, 255), std::clamp(y / 4 + grain, 0, 255),
                           std::clamp(200 - x / 10 + grain, 0, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 86);
    return bytes;
}

// Goes through the shell, which the cd and && in some commands need. A status other than 0 ends
// the program.
QString run(const QString& command) {
    if (std::system(command.toLocal8Bit().constData()) != 0) std::abort();
    return command;
}

// The store, its pictures and the templates that name them; the same pictures as plain files in
// a folder, and that folder zipped, for the yardsticks.
struct FormsPackageFixture {
    // Must stay first: the platform, the picture stores and the paths below are initialised from
    // it, in the order of declaration. It is also destroyed last, after everything that keeps
    // files in it.
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::FixedClock clock;
    bench::CountingIds ids;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    ImageAssetStore notes{home.filePath(QStringLiteral("form_note_assets"))};
    ImageAssetStore headers{home.filePath(QStringLiteral("custom_header_assets"))};
    NoSaveDialog saveDialog;
    NoShareSheet shareSheet;
    // Declared before the service, which holds a plain pointer to it, so that the service is
    // destroyed first.
    std::unique_ptr<ConnectionLinkService> links;
    std::unique_ptr<SectionArchiveService> service;
    // Held in memory and not written to the store by the fixture; writePackage hands this list to
    // the service.
    QList<FormTemplate> templates;
    qint64 pictureBytes = 0;
    QString plainFolder = home.filePath(QStringLiteral("plain"));
    QString packagePath = home.filePath(QStringLiteral("forms.kfrm"));
    QString zipPath = home.filePath(QStringLiteral("plain.zip"));

    FormsPackageFixture() {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        // The first five parts go by position and the rest by name. All must be set before the
        // parts are moved into the service.
        SectionArchiveServiceParts parts{layer->groups(), clock, ids, saveDialog, shareSheet};
        parts.formTemplates = &layer->formTemplates();
        // The service points to the same picture stores that the loop below fills, so it can be
        // made before they hold anything.
        parts.formNoteAssets = &notes;
        parts.customHeaderAssets = &headers;
        links = std::make_unique<ConnectionLinkService>(layer->appSettings(), layer->formTemplates(), layer->groups(), clock);
        parts.links = links.get();
        parts.savedRecords = &layer->savedRecords();
        service = std::make_unique<SectionArchiveService>(std::move(parts));
        // Spreads the records evenly, 50 to a template, with the same three-digit ids that the
        // templates get below: record 1234 names form-034, since 1234 % 200 = 34.
        for (int n = 0; n < kSavedRecords; ++n)
            ok(layer->savedRecords()
                   .create(bench::smallClassRecord(QStringLiteral("record-%1").arg(n), clock.now(),
                                                   QStringLiteral("form-%1").arg(n % kTemplates, 3, 10, QChar('0')),
                                                   QStringLiteral("Reading log"), n % 100))
                   .isSuccess());
        ok(QDir().mkpath(plainFolder));
        for (int n = 0; n < kTemplates; ++n) {
            // Even seeds for notes and odd ones for headers, 0 to 399 in all, so none is used
            // twice: template 7 takes 14 and 15.
            const QByteArray notePhoto = photoOfAbout200Kb(2 * n);
            const QByteArray headerPhoto = photoOfAbout200Kb(2 * n + 1);
            // Each name still holds its %1, which is filled with the template number when the file
            // is opened.
            for (const auto& [name, bytes] : {std::pair{QStringLiteral("note-%1.jpg"), notePhoto},
                                              std::pair{QStringLiteral("header-%1.jpg"), headerPhoto}}) {
                QFile file(plainFolder + QLatin1Char('/') + name.arg(n));
                // A short write counts as a failure too, or the yardstick would work on fewer
                // bytes than the package.
                ok(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
                pictureBytes += bytes.size();
            }
            // The result carries the digest, type, length and size in pixels that the template
            // needs to name the picture, so storing must come before the template is filled.
            const auto note = notes.storePreparedImage(notePhoto, QStringLiteral("image/jpeg"), std::nullopt);
            const auto header = headers.storePreparedImage(headerPhoto, QStringLiteral("image/jpeg"), std::nullopt);
            ok(note.isSuccess() && header.isSuccess());
            FormTemplate t;
            t.id = QStringLiteral("form-%1").arg(n, 3, 10, QChar('0'));
            t.title = QStringLiteral("Reading log %1").arg(n);
            FormNoteImageBlock block;
            block.id = QStringLiteral("note-picture");
            // The block keeps only a description of the picture; the bytes stay in the note store.
            t.formNote.blocks = {block.withStoredImage(note.value().sha256, std::nullopt, note.value().mimeType,
                                                       note.value().byteLength, note.value().width, note.value().height)};
            // The centre block: a side block must show a square picture, which these photos are not.
            HeaderContentBlock centre;
            centre.position = HeaderContentBlockPosition::center;
            centre.field.type = HeaderContentFieldType::image;
            const StoredImageAsset& image = header.value();
            centre.field.options = Json{{"asset", headerImageAssetToJson({image.sha256, std::nullopt, image.mimeType,
                                                                         image.byteLength, image.width, image.height})}};
            t.customHeaderEnabled = true;
            t.customHeaderSettings = sanitizeCustomHeaderSettings({1, {centre}});
            t.createdAt = clock.now();
            t.updatedAt = clock.now();
            templates.append(t);
        }
        // Must follow the loop, as it packs the finished list and the pictures already stored.
        writePackage();
        // The cd makes the entries start with plain/ and not with the full path. Passing both
        // strings to one arg call fills the two places in a single pass, so a percent sign in a
        // path is not taken for a place.
        run(QStringLiteral("cd '%1' && zip -q -r '%2' plain").arg(home.path(), zipPath));
    }

    // Builds the package in memory and then replaces the file, since WriteOnly empties an old one.
    // Warnings are refused like errors, so a package with anything to report is not measured.
    void writePackage() const {
        const auto built = service->buildFormsArchive(templates);
        ok(built.isSuccess() && built.value().warnings.isEmpty());
        QFile file(packagePath);
        ok(file.open(QIODevice::WriteOnly) && file.write(built.value().bytes) == built.value().bytes.size());
    }
};

FormsPackageFixture& fixture() {
    static FormsPackageFixture made;
    return made;
}

// Gives the benchmarks one measure, picture bytes per second, whatever the size of the package or
// zip. Three rounds over 80,000,000 bytes count as 240,000,000, which the library divides by the
// time. Here a MB is 1,000,000 bytes.
void counters(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * fixture().pictureBytes);
    state.counters["pictures_MB"] = double(fixture().pictureBytes) / 1e6;
}

void BM_BuildAndSaveFormsPackage(benchmark::State& state) {
    FormsPackageFixture& f = fixture();
    // The time covers writing the file as well as building it, as the time of zip does.
    for (auto _ : state) f.writePackage();
    counters(state);
}

void BM_YardstickZipRecursive(benchmark::State& state) {
    FormsPackageFixture& f = fixture();
    // A file of its own, so that the zip which the unzip yardstick reads is left alone.
    const QString target = f.home.filePath(QStringLiteral("again.zip"));
    for (auto _ : state) {
        state.PauseTiming();
        // zip would update an archive left by the round before, so it is removed while the clock
        // is stopped.
        QFile::remove(target);
        state.ResumeTiming();
        run(QStringLiteral("cd '%1' && zip -q -r '%2' plain").arg(f.home.path(), target));
    }
    counters(state);
}

// Reads the whole file into memory. The callers do this inside the timed part, so disk reading
// counts here as it does for unzip.
QByteArray packageBytes(const QString& path) {
    QFile file(path);
    ok(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void BM_ReadBackCheckingPictures(benchmark::State& state) {
    FormsPackageFixture& f = fixture();
    for (auto _ : state) {
        const auto templates = f.service->decodeFormsArchiveBytes(packageBytes(f.packagePath));
        ok(templates.isSuccess() && templates.value().size() == kTemplates);
    }
    counters(state);
}

void BM_ReadBackStoringPictures(benchmark::State& state) {
    FormsPackageFixture& f = fixture();
    // A separate folder under home, so the rounds do not touch the pictures that the fixture's own
    // templates name.
    const ImageAssetStore notesThere(f.home.filePath(QStringLiteral("there/form_note_assets")));
    const ImageAssetStore headersThere(f.home.filePath(QStringLiteral("there/custom_header_assets")));
    for (auto _ : state) {
        state.PauseTiming();
        // Takes away what the last round stored, so each picture is written anew. On the first
        // round the folder does not exist yet, and the removal still reports success.
        ok(QDir(f.home.filePath(QStringLiteral("there"))).removeRecursively());
        state.ResumeTiming();
        // Calls the decoder and the reader directly, without the service, to be able to name the
        // stores that receive the pictures.
        auto decoded = ArchivePackageCodec::decode(packageBytes(f.packagePath));
        ok(decoded.isSuccess());
        QStringList warnings;
        const auto templates = readPackagedForms(
            {decoded.value(), FormsArchiveImageMode::storing, notesThere, headersThere, f.clock, warnings});
        ok(templates.isSuccess() && templates.value().size() == kTemplates && warnings.isEmpty());
    }
    counters(state);
}

void BM_YardstickUnzip(benchmark::State& state) {
    FormsPackageFixture& f = fixture();
    const QString out = f.home.filePath(QStringLiteral("unzipped"));
    for (auto _ : state) {
        state.PauseTiming();
        // Each round unpacks into a folder that is not there yet, so unzip creates files and does
        // not overwrite them.
        ok(QDir(out).removeRecursively());
        state.ResumeTiming();
        run(QStringLiteral("unzip -q -o '%1' -d '%2'").arg(f.zipPath, out));
    }
    counters(state);
}

void BM_ValidateFormsPackage(benchmark::State& state) {
    FormsPackageFixture& f = fixture();
    for (auto _ : state) {
        // waitFor runs an event loop until the task is done, which is why main makes an
        // application object first.
        const ArchiveImportPreview preview =
            QCoro::waitFor(f.service->validateArchive(packageBytes(f.packagePath), QStringLiteral("forms.kfrm")));
        // Prints the messages and ends the program. The "%s" keeps a percent sign inside a message
        // from being read as a format.
        if (!preview.isValid() || !preview.warnings.isEmpty())
            qFatal("%s", qPrintable((preview.errors + preview.warnings).join(QLatin1Char('\n'))));
    }
    counters(state);
}

// Each round starts from no templates and no pictures, so every picture is stored again and the
// clean-up walks the 10,000 records' snapshots.
void BM_ImportFormsPackage(benchmark::State& state) {
    FormsPackageFixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        // The saved records are left in place, since the clean-up is to be measured against them.
        ok(f.layer->formTemplates().clearAll().isSuccess());
        ok(f.notes.clearAll().isSuccess() && f.headers.clearAll().isSuccess());
        state.ResumeTiming();
        // QCoro::waitFor needs a default-constructible value, which a Result is not.
        auto importing = f.service->importFormsArchive(packageBytes(f.packagePath), ArchiveDuplicateMode::skip)
                             .then([](Result<ArchiveImportStats, ArchiveFormatError> result) {
                                 // A failure becomes an empty optional, which the check below
                                 // turns into an abort.
                                 return result.isSuccess() ? std::optional(result.value()) : std::nullopt;
                             });
        const std::optional<ArchiveImportStats> imported = QCoro::waitFor(std::move(importing));
        // The optional is tested first, as the tests after it look inside it.
        ok(imported && imported->errors.isEmpty() && imported->imported.at(ArchivePackageKind::forms) == kTemplates);
    }
    counters(state);
}

// The library repeats a benchmark with more rounds until it has run for two seconds, so the
// functions may be entered several times; the static fixture is still made once. They run in the
// order registered here, which puts the import, with its emptying of the stores, last.
BENCHMARK(BM_BuildAndSaveFormsPackage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_YardstickZipRecursive)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadBackCheckingPictures)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadBackStoringPictures)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_YardstickUnzip)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ValidateFormsPackage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ImportFormsPackage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace sk

// The application object comes first because waiting for a task needs an event loop. The silent
// log is declared before the sink that is given its address, and so outlives it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    sk::bench::SilentLog silent;
    const sk::ScopedLogSink quiet(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
