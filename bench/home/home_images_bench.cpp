// What the home images page costs: "/home/images" opened over 50 stored timetable images in a
// window of a laptop's size and scrolled through until every row has been painted with its
// thumbnail (and the active image with its picture), beside decoding the same 50 stored
// thumbnails one after the other with QImageReader; the earlier reading of the same opening, a
// window high enough to show every row at once, for comparison; and an upload of ten 12-megapixel
// photos picked from files, beside preparing the same ten files with prepareImage alone.

#include "application/images/attachment_processing_service.h"
#include "application/images/image_compression_service.h"
#include "features/home/home_images_list.h"
#include "features/home/home_images_screen.h"
#include "features/home/widgets/home_image_preview.h"
#include "state/home/home_dashboard_sources.h"
#include "state/providers/home_dashboard_providers.h"
#include "support/photo_like_jpeg.h"
#include "support/reopened_store.h"
#include "support/widget_bench_main.h"
#include "ui/widgets/platform/file_picker.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QFile>
#include <QImageReader>
#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace sk {
namespace {

constexpr int kStoredImages = 50;
constexpr int kUploadedPhotos = 10;

// A photo of its own colours for each seed.
QByteArray photo(int width, int height, int seed) {
    return bench::photoLikeJpeg(width, height, QColor::fromHsv((seed * 37) % 360, 160, 170),
                                QColor::fromHsv((seed * 37 + 120) % 360, 120, 230), quint32(seed));
}

// Runs the event loop until `done` holds, asleep while no event is due: `done` only moves with an
// event (a decode handed back, a paint). Processing events for a while returns at once when none
// is pending, so a loop of it would poll, spending the main thread (and the processors the
// workers decode on) on asking.
template <class Done>
void spinUntil(Done done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Answers every pick with the same files.
class FixedPicker final : public FilePicker {
public:
    explicit FixedPicker(std::vector<PickedFile> files) : files_(std::move(files)) {}
    std::vector<PickedFile> pickFiles(QWidget*, const FilePickRequest&) override { return files_; }

private:
    std::vector<PickedFile> files_;
};

HomeImagePictureSeams pictureSeams(ProviderContainer& providers) {
    return {{[&providers](const HomeDashboardImage& image) {
                 return providers.read(homeDashboardImagePreviewBytesProvider(image)).value();
             },
             [&providers](const QString& sha256) { return providers.read(homeDashboardImageBytesProvider(sha256)).value(); }},
            {}};
}

bool added(HomeDashboardNotifier& notifier, QByteArray bytes, QString name) {
    bool done = false;
    bool stored = false;
    [](HomeDashboardNotifier& to, QByteArray picture, QString file, bool& finished, bool& ok) -> QCoro::Task<> {
        ok = co_await to.addImage(std::move(picture), std::move(file));
        finished = true;
    }(notifier, std::move(bytes), std::move(name), done, stored);
    spinUntil([&] { return done; });
    return stored;
}

// A home folder whose dashboard holds 50 timetable images (2400 by 1600 photos, prepared as the
// page prepares them), and ten 12-megapixel photos in files to upload.
struct FilledImagesStore : bench::ReopenedStore<> {
    std::vector<PickedFile> photos;

    FilledImagesStore() {
        for (int n = 0; n < kStoredImages; ++n)
            if (!added(providers->read(homeDashboardNotifierProvider), photo(2400, 1600, n),
                       QStringLiteral("Timetable %1.jpg").arg(n + 1)))
                std::abort();
        for (int n = 0; n < kUploadedPhotos; ++n) {
            const QString path = home.filePath(QStringLiteral("photo-%1.jpg").arg(n));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(photo(4000, 3000, 100 + n)) <= 0) std::abort();
            photos.push_back({QStringLiteral("photo-%1.jpg").arg(n), path, std::nullopt});
        }
        reopen();
    }

    std::unique_ptr<HomeImagesScreen> screen(FilePicker& picker, int height = 900) {
        auto made = std::make_unique<HomeImagesScreen>(
            std::make_unique<HomeDashboardSources>(*providers),
            HomeImagesScreenSeams{{picker, [](const QString&) {}, [](const QString&) {}}, pictureSeams(*providers), clock});
        made->resize(1400, height);
        made->show();
        return made;
    }

    // A window 1400 wide and high enough that the list shows every one of the 50 rows at once, so
    // that opening the page paints every thumbnail.
    int heightShowingEveryRow() {
        FixedPicker picker({});
        const auto opened = screen(picker);
        spinUntil([&] { return opened->imageList()->imageModel().rowCount() == kStoredImages; });
        QCoreApplication::processEvents();
        const HomeImagesList& list = *opened->imageList();
        const QRect last = list.visualRect(list.imageModel().index(kStoredImages - 1));
        return opened->height() + std::max(0, last.bottom() + 1 - list.viewport()->height());
    }
};

FilledImagesStore& filledImagesStore() {
    static FilledImagesStore store;
    return store;
}

// The uploads add their photos to a store of their own: the openings, whose rounds are shuffled
// among the uploads', always open over the same 50 images.
FilledImagesStore& uploadingStore() {
    static FilledImagesStore store;
    return store;
}

// Every row in sight has its thumbnail decoded (the page decodes a row's thumbnail when the row is
// first painted, so the rows below the fold are never decoded), and the active image its picture.
bool everyPictureSettled(const HomeImagesScreen& screen) {
    const HomeImagesList& list = *screen.imageList();
    const HomeImagesListModel& model = list.imageModel();
    // At least the 50: the uploads' store holds the ten photos too once they have run.
    if (model.rowCount() < kStoredImages) return false;
    for (int row = 0; row < model.rowCount(); ++row)
        if (list.visualRect(model.index(row)).intersects(list.viewport()->rect()) &&
            model.pictureAt(row).status() == HomeImagePicture::Status::loading)
            return false;
    return screen.activePreview()->picture().status() != HomeImagePicture::Status::loading;
}

// Every one of the 50 rows lies in sight: its thumbnail is painted once settled.
bool everyRowInSight(const HomeImagesScreen& screen) {
    const HomeImagesList& list = *screen.imageList();
    const HomeImagesListModel& model = list.imageModel();
    for (int row = 0; row < model.rowCount(); ++row)
        if (!list.viewport()->rect().contains(list.visualRect(model.index(row)))) return false;
    return model.rowCount() == kStoredImages;
}

// Which rows' thumbnails (and whether the active image) have been painted with their pictures
// decoded: a paint of the list's viewport over a row whose thumbnail is settled paints it as the
// delegate draws what the picture holds at that moment. The painted parts of each thumbnail are
// gathered in the list's content coordinates, since a scroll moves what was painted and paints
// only what it uncovers.
class PaintedPictures final : public QObject {
public:
    explicit PaintedPictures(const HomeImagesScreen& screen)
        : screen_(screen), painted_(std::size_t(kStoredImages)), whole_(std::size_t(kStoredImages), false) {
        screen.imageList()->viewport()->installEventFilter(this);
        screen.activePreview()->installEventFilter(this);
    }

    bool all() const { return active_ && wholeCount_ == kStoredImages; }
    // Every thumbnail's part in sight has been painted with its picture.
    bool sightPainted() const {
        const QRect sight = screen_.imageList()->viewport()->rect();
        bool painted = true;
        forRowsMeeting(sight, [&](int row, const QRect& thumbnail) {
            const QRect shown = inContent(thumbnail & sight);
            painted = painted && (shown.isEmpty() || QRegion(shown).subtracted(painted_[std::size_t(row)]).isEmpty());
        });
        return painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        const auto settled = [](const HomeImagePicture& picture) { return picture.status() != HomeImagePicture::Status::loading; };
        if (watched == screen_.activePreview()) {
            active_ = active_ || settled(screen_.activePreview()->picture());
            return false;
        }
        const QRegion& region = static_cast<QPaintEvent*>(event)->region();
        const HomeImagesListModel& model = screen_.imageList()->imageModel();
        forRowsMeeting(region.boundingRect(), [&](int row, const QRect& thumbnail) {
            const QRegion painted = region & thumbnail;
            if (painted.isEmpty() || !settled(model.pictureAt(row))) return;
            QRegion& gathered = painted_[std::size_t(row)];
            gathered += painted.translated(0, offset());
            if (!whole_[std::size_t(row)] && QRegion(inContent(thumbnail)).subtracted(gathered).isEmpty()) {
                whole_[std::size_t(row)] = true;
                ++wholeCount_;
            }
        });
        return false;
    }

private:
    // Calls `visit` with each row that meets `area` of the viewport and its thumbnail's place.
    template <class Visit>
    void forRowsMeeting(const QRect& area, Visit visit) const {
        const HomeImagesList& list = *screen_.imageList();
        const QModelIndex first = list.indexAt(QPoint(area.center().x(), area.top()));
        for (int row = first.isValid() ? first.row() : 0; row < kStoredImages; ++row) {
            const QRect rect = list.visualRect(list.imageModel().index(row));
            if (rect.top() > area.bottom()) break;
            if (rect.intersects(area)) visit(row, HomeImageRowDelegate::previewRect(rect));
        }
    }
    // The list scrolls by pixels: its scroll bar's value is how far its content has moved up.
    int offset() const { return screen_.imageList()->verticalScrollBar()->value(); }
    QRect inContent(const QRect& inViewport) const { return inViewport.translated(0, offset()); }

    const HomeImagesScreen& screen_;
    std::vector<QRegion> painted_;  // of each row's thumbnail, in the content's coordinates
    std::vector<bool> whole_;
    int wholeCount_ = 0;
    bool active_ = false;
};

// "/home/images" opened in a window of 1400 by 900 and scrolled a page at a time, each page as
// soon as its rows are painted with their thumbnails, until all 50 rows and the active image have
// been painted with their pictures.
void BM_ImagesPageOpensToAllThumbnailsPainted(benchmark::State& state) {
    FilledImagesStore& store = filledImagesStore();
    FixedPicker picker({});
    int pages = 0;
    std::unique_ptr<HomeImagesScreen> screen;
    for (auto _ : state) {
        // Closing the last page is no part of opening this one.
        state.PauseTiming();
        screen.reset();
        store.reopen();
        state.ResumeTiming();
        screen = store.screen(picker);
        // Watching from before the page's first paint.
        const PaintedPictures painted(*screen);
        spinUntil([&] { return screen->imageList()->imageModel().rowCount() == kStoredImages; });
        QScrollBar& scroll = *screen->imageList()->verticalScrollBar();
        pages = 1;
        spinUntil([&] {
            if (painted.sightPainted() && scroll.value() < scroll.maximum()) {
                scroll.setValue(scroll.value() + scroll.pageStep());
                ++pages;
            }
            return painted.all();
        });
    }
    state.counters["images"] = kStoredImages;
    state.counters["pages"] = pages;
}

// The earlier reading of the same opening: a window high enough to show every row at once, until
// all 50 thumbnails (and the active image) are decoded and the whole page has painted them.
void BM_ImagesPageOpensInAWindowShowingEveryRow(benchmark::State& state) {
    FilledImagesStore& store = filledImagesStore();
    FixedPicker picker({});
    store.reopen();
    const int height = store.heightShowingEveryRow();
    for (auto _ : state) {
        state.PauseTiming();
        store.reopen();
        state.ResumeTiming();
        const auto screen = store.screen(picker, height);
        spinUntil([&] { return everyPictureSettled(*screen); });
        benchmark::DoNotOptimize(screen->grab());
        state.PauseTiming();
        if (!everyRowInSight(*screen)) std::abort();
        state.ResumeTiming();
    }
    state.counters["images"] = kStoredImages;
    state.counters["window_height"] = height;
}

// Yardstick: the same 50 stored thumbnails, read beforehand, decoded one after the other.
void BM_YardstickDecodeTheThumbnails(benchmark::State& state) {
    FilledImagesStore& store = filledImagesStore();
    store.reopen();
    std::vector<QByteArray> thumbnails;
    spinUntil([&] { return store.providers->read(homeDashboardStateProvider).value().hasData(); });
    const HomeDashboardState dashboard = store.providers->read(homeDashboardStateProvider).value().data();
    for (const HomeDashboardImage& image : dashboard.images) {
        const auto bytes = store.providers->read(homeDashboardImagePreviewBytesProvider(image)).value();
        if (!bytes.hasData() || !bytes.data()) std::abort();
        thumbnails.push_back(*bytes.data());
    }
    for (auto _ : state) {
        for (const QByteArray& bytes : thumbnails) {
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            benchmark::DoNotOptimize(reader.read());
        }
    }
    state.counters["images"] = double(thumbnails.size());
}

void BM_UploadTenPhotos(benchmark::State& state) {
    FilledImagesStore& store = uploadingStore();
    store.reopen();
    FixedPicker picker(store.photos);
    const auto screen = store.screen(picker);
    spinUntil([&] { return everyPictureSettled(*screen); });
    for (auto _ : state) {
        screen->controller().upload(screen.get());
        spinUntil([&] { return !screen->controller().uploading(); });
    }
    state.counters["photos"] = kUploadedPhotos;
}

// Yardstick: the same ten files read and prepared by prepareImage alone, one after the other.
void BM_YardstickPrepareTheTenFiles(benchmark::State& state) {
    FilledImagesStore& store = uploadingStore();
    const ImageCompressionService images;
    const AttachmentProcessingService processing(images);
    for (auto _ : state) {
        for (const PickedFile& file : store.photos) {
            QFile opened(file.path);
            if (!opened.open(QIODevice::ReadOnly)) std::abort();
            bool done = false;
            [](const AttachmentProcessingService& service, QByteArray bytes, bool& finished) -> QCoro::Task<> {
                const auto prepared = co_await service.prepareImage(std::move(bytes));
                benchmark::DoNotOptimize(prepared);
                finished = true;
            }(processing, opened.readAll(), done);
            spinUntil([&] { return done; });
        }
    }
    state.counters["photos"] = kUploadedPhotos;
}

// Where the upload goes: the same ten files read and added through the dashboard's notifier with
// no page open (preparing, storing the blob, saving and queueing the dashboard document).
void BM_PartNotifierAddsTheTenFilesAlone(benchmark::State& state) {
    FilledImagesStore& store = uploadingStore();
    store.reopen();
    for (auto _ : state) {
        for (const PickedFile& file : store.photos) {
            QFile opened(file.path);
            if (!opened.open(QIODevice::ReadOnly)) std::abort();
            if (!added(store.providers->read(homeDashboardNotifierProvider), opened.readAll(), file.name)) std::abort();
        }
    }
    state.counters["photos"] = kUploadedPhotos;
}

// The openings and their yardstick swing between runs on a shared machine: each is measured in
// many rounds, the rounds shuffled among each other's (see main), and read by their medians.
constexpr int kRounds = 15;
BENCHMARK(BM_YardstickDecodeTheThumbnails)
    ->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(kRounds)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImagesPageOpensToAllThumbnailsPainted)
    ->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(kRounds)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImagesPageOpensInAWindowShowingEveryRow)
    ->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(kRounds)->ReportAggregatesOnly(true);
// The uploads too: whichever of them runs first also pays for reading the photos from the disk.
constexpr int kUploadRounds = 5;
BENCHMARK(BM_YardstickPrepareTheTenFiles)
    ->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(kUploadRounds)->ReportAggregatesOnly(true);
BENCHMARK(BM_UploadTenPhotos)
    ->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(kUploadRounds)->ReportAggregatesOnly(true);
BENCHMARK(BM_PartNotifierAddsTheTenFilesAlone)
    ->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(kUploadRounds)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sk

// The rounds of the benchmarks run in a shuffled order unless told otherwise, so that the
// openings and their yardstick meet the same moments of the machine's load.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    const bool told = std::any_of(args.begin(), args.end(), [](const char* arg) {
        return std::string_view(arg).starts_with("--benchmark_enable_random_interleaving");
    });
    if (!told) args.insert(args.begin() + 1, interleaved);
    int count = int(args.size());
    args.push_back(nullptr);
    return sk::bench::runWidgetBenchmarks(count, args.data(), true);
}
