// What the attachment pipeline costs: preparing a 12-megapixel photo with each image profile,
// beside a plain decode, resize and JPEG encode of the same photo on one thread; and storing
// distinct 100 KB blobs through the attachment store, beside writing the same bytes as files
// through QSaveFile alone.

#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/images/attachment_processing_service.h"
#include "data/borv_registrar.h"
#include "data/common/borv_app_settings_store.h"
#include "data/repositories/borv_attachment_blob_repository.h"
#include "data/repositories/borv_attachment_link_repository.h"
#include "domain/common/digest.h"
#include "support/bench_seams.h"
#include "support/outbox_delivery.h"
#include "support/photo_like_jpeg.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace sk {
namespace {

using bench::CountingIds;
using bench::FixedClock;
using bench::SignedIn;
using bench::SilentLog;

// A 4000 x 3000 photo-like JPEG: gradients with some grain, at quality 92.
const QByteArray& twelveMegapixelPhoto() {
    // Encoded on the first call and kept for the life of the program, so both profiles and the
    // yardstick work on identical bytes.
    static const QByteArray photo = bench::photoLikeJpeg(4000, 3000, QColor(30, 90, 160), QColor(220, 180, 60), 7);
    return photo;
}

// Runs the asynchronous preparation to its end once per iteration. The result is reduced to the
// size of the prepared bytes, and a failure becomes -1, so a failed preparation shows as a
// jpegBytes of -1 instead of ending the run.
void prepareWithProfile(benchmark::State& state, AttachmentImageProfile profile) {
    const ImageCompressionService images;
    const AttachmentProcessingService processing(images);
    for (auto _ : state) {
        auto preparing = processing.prepareImage(twelveMegapixelPhoto(), profile);
        // waitFor spins an event loop on this thread until the task completes, which is why main
        // creates the application object before any benchmark runs.
        auto prepared = QCoro::waitFor(
            std::move(preparing).then([](Result<PreparedAttachment, AttachmentProcessingError> r) {
                return r.isSuccess() ? r.value().bytes.size() : qsizetype(-1);
            }));
        benchmark::DoNotOptimize(prepared);
        // Overwritten on each pass, so the report shows the size from the last iteration, not a
        // sum or a mean.
        state.counters["jpegBytes"] = static_cast<double>(prepared);
    }
}

void BM_PrepareStandard(benchmark::State& state) {
    prepareWithProfile(state, AttachmentImageProfile::standard);
}
void BM_PrepareCapture(benchmark::State& state) {
    prepareWithProfile(state, AttachmentImageProfile::capture);
}

// Yardstick: one decode, one smooth resize to 1920 x 1440 and one JPEG encode at quality 80, on
// this thread, with no thumbnail.
void BM_YardstickDecodeResizeEncode(benchmark::State& state) {
    for (auto _ : state) {
        QImage image = QImage::fromData(twelveMegapixelPhoto());
        // The target has the photo's own 4:3 shape (4000 / 1920 and 3000 / 1440 are both about
        // 2.083), so ignoring the aspect ratio distorts nothing.
        QImage fitted = image.scaled(1920, 1440, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        fitted.save(&buffer, "JPEG", 80);
        benchmark::DoNotOptimize(bytes);
    }
}

// The index seeds the generator: the same index gives the same bytes on every run, and different
// indexes give different content. The store and the QSaveFile yardstick therefore write the same
// blobs.
QByteArray distinctBlob(int index) {
    QByteArray bytes(100 * 1024, '\0');
    QRandomGenerator random(static_cast<quint32>(index));
    // fillRange counts 32-bit words, not bytes: 102,400 / 4 = 25,600 words fill the blob exactly.
    // A size that is not a multiple of 4 would leave its last bytes zero.
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes;
}

// Stores `count` distinct 100 KB blobs into a fresh store. When `pushEvery` is above 0 the
// outbox is emptied after that many stores, as a sync cycle would.
void storeBlobs(benchmark::State& state, int count, int pushEvery) {
    std::vector<QByteArray> blobs;
    // All blobs are made before the loop, so generating random bytes is not part of the measured
    // time.
    for (int index = 0; index < count; ++index) blobs.push_back(distinctBlob(index));
    for (auto _ : state) {
        state.PauseTiming();
        // Declared before the store and the services, so it is destroyed after them and the folder
        // outlives everything that keeps files in it.
        auto folder = std::make_unique<QTemporaryDir>();
        auto store = std::make_unique<borv::BorvImpl>();
        // Adapters go in before the first box is opened, since values of the application's own
        // types are encoded and decoded through them.
        BorvRegistrar::registerAdapters(*store);
        // The second argument accepts a callback and drops it, so work the store hands over this
        // way never runs during the benchmark.
        store->init((folder->path() + "/store").toStdString(), [](std::function<void()>) {});
        BorvAppSettingsStore settings(*store->openBox<borv::Value>("app_settings"));
        FixedClock clock;
        CountingIds ids;
        SignedIn session;
        auto blobRecords = BorvAttachmentBlobRepository::open(*store);
        auto links = BorvAttachmentLinkRepository::open(*store, clock);
        OnlineSyncOutboxService outbox(settings, session, ids, clock);
        BlobReferenceCheck references(*links);
        AttachmentService attachments(*blobRecords, *links, outbox, references, folder->path() + "/data", ids,
                                      clock);
        state.ResumeTiming();
        for (int index = 0; index < count; ++index) {
            if (attachments.storeBlob(blobs[index], "image/jpeg").isFailure())
                state.SkipWithError("store failed");
            // Counting from index + 1 puts the first push after a full batch: with 10, after
            // stores 10, 20 and so on, which makes 100 pushes for 1000 blobs, all inside the
            // measured time. The test for above 0 must come first, as it keeps a pushEvery of 0
            // away from the modulo.
            if (pushEvery > 0 && (index + 1) % pushEvery == 0) (void)bench::acknowledgeEverything(outbox);
        }
    }
    state.counters["blobs"] = count;
}

void BM_StoreBlobsPushedEvery10(benchmark::State& state) {
    storeBlobs(state, static_cast<int>(state.range(0)), 10);
}
// With 0 the outbox is never emptied, so what the stores queue stays there until the iteration
// ends.
void BM_StoreBlobsNeverPushed(benchmark::State& state) {
    storeBlobs(state, static_cast<int>(state.range(0)), 0);
}

// Yardstick: the same bytes written as files of the same layout through QSaveFile, hashed.
void BM_YardstickSaveFiles(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<QByteArray> blobs;
    for (int index = 0; index < count; ++index) blobs.push_back(distinctBlob(index));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        state.ResumeTiming();
        for (const QByteArray& bytes : blobs) {
            // Hashing is timed too, because the digest names the file.
            const QString sha256 = sha256Hex(bytes);
            // The first two hex digits name the subfolder, so a digest starting with 3f lands in
            // 3f/ under its full name, and there are at most 256 subfolders.
            const QString shard = folder.path() + "/" + sha256.left(2);
            // mkpath also succeeds when the folder exists, so blobs that share a prefix need no
            // check.
            QDir().mkpath(shard);
            QSaveFile file(shard + "/" + sha256);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            // QSaveFile writes to a temporary file, and commit moves it to its final name. An
            // earlier write error also surfaces here as false.
            if (!file.commit()) state.SkipWithError("write failed");
        }
    }
    state.counters["blobs"] = count;
}

BENCHMARK(BM_PrepareStandard)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrepareCapture)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YardstickDecodeResizeEncode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StoreBlobsPushedEvery10)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
// Two sizes show how the cost grows with an outbox that is never emptied: at a steady cost per
// blob, 100 blobs take about twice as long as 50.
BENCHMARK(BM_StoreBlobsNeverPushed)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_YardstickSaveFiles)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    // The offscreen platform lets the run work without a display, and a value set by the caller is
    // kept. It must be set before the application object, whose constructor loads the platform
    // plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    sk::SilentLog silent;
    // Holds a pointer to the silent log, so it is declared after it and destroyed first.
    sk::ScopedLogSink quiet(&silent);
    // Runs after the application object has taken Qt's own options out of argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
