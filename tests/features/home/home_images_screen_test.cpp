/*
 * Drives the page that manages the home images: uploading, choosing the active one, deleting,
 * viewing, and reading thumbnails only near the visible rows. The fixture builds the page on a
 * real provider container but replaces its edges: a scripted file picker, message lists, a
 * recording viewer, and a clock and animation moved by hand. A typical test scripts the picker's
 * answer, presses a button, waits for the upload to end, and compares the stored images with the
 * rows shown. Stored images belong to the container and outlive a page, so a test can fill the
 * store with one page and examine another.
 */
#include "features/home/home_images_list.h"
#include "features/home/home_picture_fixtures.h"
#include "features/home/home_images_screen.h"
#include "features/home/home_images_texts.h"
#include "features/home/home_texts.h"
#include "features/home/home_tiles.h"
#include "features/home/widgets/home_image_preview.h"
#include "state/providers/home_dashboard_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "support/temp_dir.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/platform/scripted_file_picker.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QSet>
#include <QFile>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace sk {
namespace home_images_screen_test {
namespace {

struct ViewerCall {
    QByteArray bytes;
    QString title;
};

class HomeImagesScreenTest : public test::ProviderGraphFixture {
protected:
    // Preview and full bytes come from the container's providers, while the viewer only records
    // what it was asked to show. The functions hold `this`, so whatever uses them must be gone
    // before the fixture is.
    HomeImagePictureSeams pictures() {
        return {{[this](const HomeDashboardImage& image) {
                     return container->read(homeDashboardImagePreviewBytesProvider(image)).value();
                 },
                 [this](const QString& sha256) { return container->read(homeDashboardImageBytesProvider(sha256)).value(); }},
                [this](QWidget*, const QByteArray& bytes, const QString& title) { viewed.push_back({bytes, title}); }};
    }
    // Returns the page shown and settled, with the dashboard already read. It is made the active
    // window because keyboard focus, which several tests rely on, needs one.
    std::unique_ptr<HomeImagesScreen> makeScreen(QSize size = {900, 800}) {
        auto screen = std::make_unique<HomeImagesScreen>(
            std::make_unique<HomeDashboardSources>(*container),
            HomeImagesScreenSeams{{picker, [this](const QString& message) { successes << message; },
                                   [this](const QString& message) { errors << message; }},
                                  pictures(), clock, animation.seams()});
        screen->resize(size);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        settle();
        return screen;
    }
    // The predicate never holds, so the spin does not end early and pending work gets its full
    // turn. Only then is the hand-driven animation moved on by a second, to finish transitions the
    // work has started, and the last call delivers the events which that step posted.
    void settle() {
        spinUntil([] { return false; });
        animation.advanceMilliseconds(1000);
        QApplication::processEvents();
    }
    // Presses the button and waits until the upload it starts has ended.
    void upload(QPushButton* button, HomeImagesScreen& screen) {
        QTest::mouseClick(button, Qt::LeftButton);
        waitForUpload(screen);
    }
    // Runs the event loop until the upload under way has ended; the pictures are prepared by
    // background workers, whose answers come as events.
    void waitForUpload(HomeImagesScreen& screen) {
        // The loop is entered only while an upload runs, since the signal that ends it would not
        // come again for one already over. The 30 second timer keeps a stuck upload from hanging
        // the run; the check after the loop then reports it.
        if (screen.controller().uploading()) {
            QEventLoop loop;
            QObject::connect(&screen.controller(), &HomeImagesController::uploadingChanged, &loop, &QEventLoop::quit);
            QTimer::singleShot(std::chrono::seconds(30), &loop, &QEventLoop::quit);
            loop.exec();
        }
        EXPECT_FALSE(screen.controller().uploading());
        settle();
    }
    // Every picture of the page decoded or found broken.
    static bool picturesSettled(const HomeImagesScreen& screen) {
        const auto settled = [](const HomeImagePicture& picture) { return picture.status() != HomeImagePicture::Status::loading; };
        const HomeImagesListModel& model = screen.imageList()->imageModel();
        for (int row = 0; row < model.rowCount(); ++row)
            if (!settled(model.pictureAt(row))) return false;
        // A hidden active card is left out, as its preview may have no picture that would ever
        // finish loading.
        return screen.activeCard()->isHidden() || settled(screen.activePreview()->picture());
    }
    // Reads the container's state and not the page, so a test can tell what was saved from what is
    // displayed. It gives an empty list when the state holds no data.
    std::vector<HomeDashboardImage> stored() {
        return container->read(homeDashboardStateProvider).value().dataOr({}).images;
    }
    QStringList namesOf(const HomeImagesScreen& screen) {
        QStringList names;
        for (const HomeDashboardImage& image : screen.imageList()->imageModel().images()) names << image.displayName;
        return names;
    }
    // Gives an empty string when no image is active.
    QString activeName() {
        for (const HomeDashboardImage& image : stored())
            if (image.isActive) return image.displayName;
        return {};
    }
    // Three stored images, "schedule.png" the newest and active.
    void storeThree(HomeImagesScreen& screen) {
        // The files are added in the order given, so the last one ends up on top and active. The
        // rows read schedule, chart, timetable.
        picker.answer({test::pickedBytes("timetable.png", test::homeFixture("timetable_wide.png")),
                       test::pickedBytes("chart.png", test::homeFixture("square_chart.png")),
                       test::pickedBytes("schedule.png", test::homeFixture("schedule_tall.png"))});
        upload(screen.uploadButton(), screen);
        // Drops the message of this upload, so that a test sees only those of its own steps.
        successes.clear();
    }
    // `at` counts from the row's top left corner, and visualRect accounts for scrolling. The click
    // goes to the viewport because that is the widget on which an item view receives the mouse.
    void clickRow(HomeImagesScreen& screen, int row, QPoint at) {
        HomeImagesList& list = *screen.imageList();
        const QRect rect = list.visualRect(list.model()->index(row, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.topLeft() + at);
        settle();
    }

    test::ManualAnimation animation;
    test::ScriptedFilePicker picker;
    QStringList successes;
    QStringList errors;
    std::vector<ViewerCall> viewed;
};

TEST_F(HomeImagesScreenTest, TheSkeletonShowsUntilTheDashboardIsRead) {
    // Built by hand because makeScreen settles before it returns, and by then the skeleton would
    // be gone.
    HomeImagesScreen screen(std::make_unique<HomeDashboardSources>(*container),
                            HomeImagesScreenSeams{{picker, {}, {}}, pictures(), clock, animation.seams()});
    EXPECT_TRUE(screen.showsSkeleton());
    settle();
    EXPECT_FALSE(screen.showsSkeleton());
    EXPECT_TRUE(screen.showsEmptyState());
}

TEST_F(HomeImagesScreenTest, ACancelledPickChangesNothingAndTheButtonComesBack) {
    auto screen = makeScreen();
    EXPECT_TRUE(screen->showsEmptyState());
    EXPECT_EQ(screen->chipTexts(), QStringList{"No images"});
    EXPECT_EQ(screen->emptyState()->title(), "No images yet");
    // An empty answer is what a cancelled pick looks like to the page. It must give neither a
    // success nor an error message.
    picker.answer({});
    upload(screen->uploadButton(), *screen);
    EXPECT_TRUE(successes.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(screen->uploadButton()->isEnabled());
    EXPECT_TRUE(screen->emptyUploadButton()->isEnabled());
    ASSERT_EQ(picker.asked().size(), 1u);
    EXPECT_TRUE(picker.asked().front().many);
}

TEST_F(HomeImagesScreenTest, UploadsCountWhatWasAddedAndTheLastAddedIsActive) {
    test::TempDir folder;
    const QString dir = QString::fromStdString(folder.path().string());
    QFile large(dir + QStringLiteral("/scan.png"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // Sets the length without writing any content: 60 * 1024 * 1024 is 62,914,560 bytes.
    ASSERT_TRUE(large.resize(60LL * 1024 * 1024));
    large.close();
    QFile text(dir + QStringLiteral("/notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(test::homeFixture("text_named_as_picture.png"));
    text.close();
    struct Case {
        const char* name;
        std::vector<PickedFile> files;
        QStringList successes;
        QStringList errors;
        QStringList rows;
    };
    // A file that cannot be used is skipped without stopping the others: three files with one
    // empty report two uploads and no error. The error message appears only when nothing at all
    // was added. The large picture is tried both as a path and as bytes in memory, because the two
    // reach the size check by different ways. The rows are listed newest first.
    const std::vector<Case> cases{
        {"three with one empty",
         {test::pickedBytes("timetable.png", test::homeFixture("timetable_wide.png")), test::pickedBytes("blank.png", {}),
          test::pickedBytes("schedule.png", test::homeFixture("schedule_tall.png"))},
         {"Uploaded 2 images."},
         {},
         {"schedule.png", "timetable.png"}},
        {"one empty file", {test::pickedBytes("blank.png", {})}, {}, {"Unable to upload images."}, {}},
        // Refused before it is read, it fails as an empty file does.
        {"a 60 MB file", {{"scan.png", dir + "/scan.png", std::nullopt}}, {}, {"Unable to upload images."}, {}},
        {"60 MB handed over", {test::pickedBytes("scan.png", QByteArray(60 * 1024 * 1024, 'x'))}, {}, {"Unable to upload images."}, {}},
        {"a text file named as a picture",
         {{"notes.png", dir + "/notes.png", std::nullopt}, test::pickedBytes("chart.png", test::homeFixture("square_chart.png"))},
         {"Uploaded 1 image."},
         {},
         {"chart.png"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The container is shared by all cases, so the images of the case before are deleted
        // first. The loop runs over a copy, which the deletions do not disturb.
        for (const HomeDashboardImage& image : stored())
            ASSERT_TRUE(container->read(homeDashboardServiceProvider).deleteImage(image.sha256).isSuccess());
        successes.clear();
        errors.clear();
        auto screen = makeScreen();
        picker.answer(each.files);
        upload(screen->uploadButton(), *screen);
        EXPECT_EQ(successes, each.successes);
        EXPECT_EQ(errors, each.errors);
        EXPECT_EQ(namesOf(*screen), each.rows);
        // The top row is the last file that could be added, and that one must be active even when
        // an unusable file stood beside it.
        if (!each.rows.isEmpty()) EXPECT_EQ(activeName(), each.rows.front());
        EXPECT_EQ(screen->showsEmptyState(), each.rows.isEmpty());
    }
}

TEST_F(HomeImagesScreenTest, BothUploadButtonsAreDisabledWhileAnUploadRuns) {
    auto screen = makeScreen();
    picker.answer({test::pickedBytes("timetable.png", test::homeFixture("timetable_wide.png"))});
    QTest::mouseClick(screen->emptyUploadButton(), Qt::LeftButton);
    // The upload is still running here because no events have been processed since the click. The
    // states below must be read before waitForUpload runs the loop. The second press then goes to
    // the controller itself, since a disabled button would not pass a click on and the
    // controller's own guard would stay untested.
    ASSERT_TRUE(screen->controller().uploading());
    EXPECT_FALSE(screen->uploadButton()->isEnabled());
    EXPECT_FALSE(screen->emptyUploadButton()->isEnabled());
    // A second press reaches nothing: the picker is not asked again.
    screen->controller().upload(screen.get());
    EXPECT_EQ(picker.asked().size(), 1u);
    waitForUpload(*screen);
    EXPECT_TRUE(screen->uploadButton()->isEnabled());
    EXPECT_EQ(successes, QStringList{"Uploaded 1 image."});
    EXPECT_EQ(screen->chipTexts(), (QStringList{"1 image", "Active"}));
}

TEST_F(HomeImagesScreenTest, TheSamePictureAgainKeepsItsPlaceUnderItsNewName) {
    auto screen = makeScreen();
    storeThree(*screen);
    EXPECT_EQ(namesOf(*screen), (QStringList{"schedule.png", "chart.png", "timetable.png"}));
    EXPECT_EQ(screen->chipTexts(), (QStringList{"3 images", "Active"}));
    // Moves the clock on by a minute so that the second upload is clearly the later one. The row
    // nevertheless stays third: uploading the same bytes again changes the name and the active
    // mark but neither adds a row nor moves the old one.
    clock.advanceMilliseconds(60'000);
    picker.answer({test::pickedBytes("timetable v2.png", test::homeFixture("timetable_wide.png"))});
    upload(screen->uploadButton(), *screen);
    EXPECT_EQ(successes, QStringList{"Uploaded 1 image."});
    EXPECT_EQ(namesOf(*screen), (QStringList{"schedule.png", "chart.png", "timetable v2.png"}));
    EXPECT_EQ(activeName(), "timetable v2.png");
    EXPECT_TRUE(screen->activeCard()->isVisible());
}

TEST_F(HomeImagesScreenTest, DeletingTheActiveImageMakesTheFirstRemainingOneActive) {
    auto screen = makeScreen();
    storeThree(*screen);
    // The active one is the first row; its delete button.
    clickRow(*screen, 0, HomeImageRowDelegate::deleteRect(QRect(0, 0, screen->imageList()->viewport()->width(), 108))
                             .center());
    // The delete box was computed for a row placed at the origin, which gives the position
    // relative to the row that clickRow expects.
    EXPECT_EQ(namesOf(*screen), (QStringList{"chart.png", "timetable.png"}));
    EXPECT_EQ(activeName(), "chart.png");
    screen->imageList()->setFocus();
    // Deletes the row that is not active first, then the last one.
    screen->imageList()->setCurrentIndex(screen->imageList()->model()->index(1, 0));
    QTest::keyClick(screen->imageList(), Qt::Key_Delete);
    settle();
    // No row is chosen again before this key press, so the list itself must have moved its current
    // row to the image that is left.
    QTest::keyClick(screen->imageList(), Qt::Key_Delete);
    settle();
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(screen->showsEmptyState());
    EXPECT_FALSE(screen->activeCard()->isVisible());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(HomeImagesScreenTest, TapsOnRowsChooseTheActiveImageOrOpenThePicture) {
    auto screen = makeScreen();
    storeThree(*screen);
    // Half the width and 30 pixels down is a point on the card that lies on neither the thumbnail
    // nor the delete button, so the click counts as one on the row itself.
    const int width = screen->imageList()->viewport()->width();
    // The active row's card: nothing.
    clickRow(*screen, 0, {width / 2, 30});
    EXPECT_EQ(activeName(), "schedule.png");
    EXPECT_TRUE(viewed.empty());
    // Another row's card: it becomes active and stays in its place.
    clickRow(*screen, 2, {width / 2, 30});
    EXPECT_EQ(activeName(), "timetable.png");
    EXPECT_EQ(namesOf(*screen), (QStringList{"schedule.png", "chart.png", "timetable.png"}));
    // A thumbnail: the viewer, on the full picture, titled with the name; the row stays as it was.
    clickRow(*screen, 1, HomeImageRowDelegate::previewRect(QRect(0, 0, width, 108)).center());
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0].title, "chart.png");
    // The viewer must receive bytes that decode as a picture, not merely the right title.
    EXPECT_FALSE(QImage::fromData(viewed[0].bytes).isNull());
    EXPECT_EQ(activeName(), "timetable.png");
    // The keyboard alone: Enter makes the current row active, Space opens it.
    screen->imageList()->setFocus();
    // Moving the current row does not make its image active; the active one changes only with the
    // Enter below.
    screen->imageList()->setCurrentIndex(screen->imageList()->model()->index(1, 0));
    QTest::keyClick(screen->imageList(), Qt::Key_Return);
    settle();
    EXPECT_EQ(activeName(), "chart.png");
    QTest::keyClick(screen->imageList(), Qt::Key_Space);
    ASSERT_EQ(viewed.size(), 2u);
    EXPECT_EQ(viewed[1].title, "chart.png");
    // The active card's picture opens the same way.
    ASSERT_TRUE(test::waitForWorkers([&] { return screen->activePreview()->picture().status() == HomeImagePicture::Status::ready; }));
    // The wait above matters because the card changed its picture when the active image did, and
    // the new one is decoded by a worker.
    QTest::mouseClick(screen->activePreview(), Qt::LeftButton);
    ASSERT_EQ(viewed.size(), 3u);
    EXPECT_EQ(viewed[2].title, "chart.png");
}

TEST_F(HomeImagesScreenTest, APreviewWithoutItsThumbnailShowsTheFullPictureAndAMissingOneIsBroken) {
    auto screen = makeScreen();
    storeThree(*screen);
    // The first stored image is schedule.png, whose full picture measures 90 by 160.
    HomeDashboardImage image = stored().front();
    // Points the thumbnail at a hash for which nothing is stored, while the hash of the full
    // picture stays valid.
    image.thumbnailSha256 = QString(64, QLatin1Char('0'));
    HomeImagePreview preview(pictures(), image, true, HomeImageFit::cover, 12);
    ASSERT_TRUE(test::waitForWorkers([&] { return preview.picture().status() != HomeImagePicture::Status::loading; }));
    EXPECT_EQ(preview.picture().status(), HomeImagePicture::Status::ready);
    // The size proves that the full picture was used in place of the missing thumbnail.
    EXPECT_EQ(preview.picture().picture().size(), QSize(90, 160));
    HomeDashboardImage gone = image;
    gone.sha256 = QString(64, QLatin1Char('1'));
    gone.thumbnailSha256.reset();
    // With neither a thumbnail nor full bytes, the preview is broken as soon as the image is set.
    // There is nothing to hand to a worker, so no wait is needed, and opening it must not call the
    // viewer.
    preview.setImage(gone, true);
    EXPECT_EQ(preview.picture().status(), HomeImagePicture::Status::broken);
    preview.openViewer();
    EXPECT_TRUE(viewed.empty());
}

// Over more images than a page shows, the opening reads and decodes the thumbnails of the rows in
// sight and of those within four pages below them, and no others, each drawn into its row's box by
// the worker; a scroll to the end reads the rows near the end, and a row that comes while the list is
// shown is read as soon as it is known.
TEST_F(HomeImagesScreenTest, ThumbnailsAreReadInAndNearSightOnlyAndComeDrawnForTheirBox) {
    constexpr int kImages = 30;
    {
        // This page only fills the store. It is destroyed at the end of the block, before the
        // counting starts, so its own reads do not reach the set.
        auto filler = makeScreen();
        std::vector<PickedFile> files;
        for (int n = 0; n < kImages; ++n) {
            QImage colour(40, 30, QImage::Format_RGB32);
            // The hues run from 0 to 29 * 11 = 319, below the full circle of 360, so all 30
            // pictures differ. Two equal ones would share a row and the count below would fall
            // short.
            colour.fill(QColor::fromHsv(n * 11, 200, 200));
            QBuffer png;
            png.open(QIODevice::WriteOnly);
            colour.save(&png, "PNG");
            files.push_back(test::pickedBytes(QStringLiteral("colour %1.png").arg(n), png.data()));
        }
        picker.answer(files);
        upload(filler->uploadButton(), *filler);
        ASSERT_EQ(stored().size(), std::size_t(kImages));
    }
    QSet<QString> read;
    HomeImagePictureSeams counting = pictures();
    // The original function is copied into the capture before the member is overwritten. Calling
    // `counting.bytes.preview` from inside the new function would make it call itself.
    counting.bytes.preview = [&read, preview = counting.bytes.preview](const HomeDashboardImage& image) {
        read.insert(image.displayName);
        return preview(image);
    };
    // Built by hand to pass the counting functions, which makeScreen does not accept.
    HomeImagesScreen screen(std::make_unique<HomeDashboardSources>(*container),
                            HomeImagesScreenSeams{{picker, [](const QString&) {}, [](const QString&) {}}, counting, clock, animation.seams()});
    screen.resize(900, 800);
    screen.show();
    settle();
    ASSERT_TRUE(test::waitForWorkers([&] { return !read.isEmpty(); }));
    settle();
    const HomeImagesList& list = *screen.imageList();
    const HomeImagesListModel& model = list.imageModel();
    ASSERT_EQ(model.rowCount(), kImages);
    const int page = list.viewport()->height();
    // The visible area stretched downwards by four more pages. With a viewport 600 pixels high,
    // for example, it reaches from 0 to 3000. The rows just above the view are not part of it,
    // which makes no difference here as the list stands at its top.
    const QRect near = list.viewport()->rect().adjusted(0, 0, 0, 4 * page);
    int inSight = 0;
    for (int row = 0; row < kImages; ++row) {
        const QRect rect = list.visualRect(model.index(row));
        const QString name = model.images()[std::size_t(row)].displayName;
        inSight += rect.intersects(list.viewport()->rect());
        // Checks both directions at once: a row that touches the area must have been read, and a
        // row outside it must not.
        EXPECT_EQ(read.contains(name), rect.intersects(near)) << row;
    }
    // The two bounds keep the loop above from passing for a trivial reason: some rows out of sight
    // were read, and some were not read at all. The second needs the 30 rows to be taller than
    // five pages.
    EXPECT_GT(read.size(), inSight);
    EXPECT_LT(read.size(), kImages);
    const QSize box(HomeImageRowDelegate::kPreviewSide, HomeImageRowDelegate::kPreviewSide);
    ASSERT_TRUE(test::waitForWorkers([&] { return model.pictureAt(0).status() != HomeImagePicture::Status::loading; }));
    // The size is in device pixels: on a display with a ratio of 2, the picture is twice the box
    // on each side. It can then be painted without being scaled again.
    EXPECT_TRUE(model.pictureAt(0).drawnFor(box, list.devicePixelRatioF()));
    EXPECT_EQ(model.pictureAt(0).picture().size(), box * list.devicePixelRatioF());
    QScrollBar& scroll = *screen.imageList()->verticalScrollBar();
    scroll.setValue(scroll.maximum());
    settle();
    EXPECT_TRUE(read.contains(model.images().back().displayName));

    // A row that becomes known while the list is shown is read at once, before the list paints.
    scroll.setValue(0);
    settle();
    const QString added = QStringLiteral("colour added.png");
    // Empty until a reset lists the new image, so a reset that never came can be told from a
    // picture that was not read in time.
    std::optional<bool> readWhenKnown;
    // Runs inside the reset, before the event loop can deliver a paint. Finding the name in the
    // set here shows that the read came with the reset and was not caused by painting the row.
    QObject::connect(&screen.imageList()->imageModel(), &QAbstractItemModel::modelReset, &screen, [&] {
        for (const HomeDashboardImage& image : model.images())
            if (image.displayName == added) readWhenKnown = read.contains(added);
    });
    QImage colour(40, 30, QImage::Format_RGB32);
    // Black is not among the colours stored before, so this upload adds a row instead of renaming
    // one.
    colour.fill(Qt::black);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    colour.save(&png, "PNG");
    picker.answer({test::pickedBytes(added, png.data())});
    upload(screen.uploadButton(), screen);
    ASSERT_EQ(model.rowCount(), kImages + 1);
    // The new row must be in sight, as otherwise nothing would call for an immediate read.
    ASSERT_TRUE(list.viewport()->rect().intersects(list.visualRect(model.index(0))));
    EXPECT_EQ(model.images().front().displayName, added);
    EXPECT_EQ(readWhenKnown, std::optional<bool>(true));
}

// Records the region of each paint of a widget.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    // Returning false passes the event on, so the widget still paints as usual while it is being
    // watched.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// The rows are laid out once: a row whose picture changes repaints that row alone, and
// the same images given again (another source of the page moving) keep their rows untouched
// unless the moment moved on, which rewords every row's time in place.
TEST_F(HomeImagesScreenTest, RowsAreLaidOutOnceAndAChangedRowRepaintsAlone) {
    auto screen = makeScreen();
    storeThree(*screen);
    // A picture that finished decoding later would repaint its own row and disturb the recording
    // below.
    ASSERT_TRUE(test::waitForWorkers([&] { return picturesSettled(*screen); }));
    settle();
    HomeImagesList& list = *screen->imageList();
    HomeImagesListModel& model = list.imageModel();
    ASSERT_EQ(model.rowCount(), 3);

    // Watches the viewport and not the list, since an item view paints its rows there.
    PaintRecorder painted(*list.viewport());
    // Sends the model's signal by hand, so the repaint can be examined without changing a picture.
    Q_EMIT model.pictureChanged(1);
    settle();
    ASSERT_FALSE(painted.regions.empty());
    // Every paint must lie inside the second row; one larger region would mean that its neighbours
    // were drawn again.
    for (const QRegion& region : painted.regions)
        EXPECT_TRUE(QRegion(list.visualRect(model.index(1))).contains(region.boundingRect())) << region.boundingRect().y();

    int resets = 0;
    int changes = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changes; });
    const std::vector<HomeDashboardImage> images = model.images();
    const Timestamp now = clock.now();
    // The same images at the same moment must be recognised as no change at all.
    model.setImages(images, now);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(changes, 0);
    // Three hours are 10,800,000,000 microseconds, more than 32 bits can hold, hence the LL.
    const Timestamp later = Timestamp::fromMicrosecondsSinceEpoch(now.microsecondsSinceEpoch() + 3 * 3600 * 1000000LL);
    model.setImages(images, later);
    EXPECT_EQ(resets, 0);
    // A single signal covers the change of time for all rows. The layout, and with it the scroll
    // position and the current row, is not reset.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(model.index(0).data(HomeImagesListModel::TimeRole).toString(), HomeTexts::relativeTime(images[0].updatedAt, later));
    std::vector<HomeDashboardImage> renamed = images;
    renamed[0].displayName = QStringLiteral("renamed.png");
    model.setImages(renamed, later);
    // A changed name is a change of the images themselves, and here the model starts anew instead
    // of updating in place.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(model.index(0).data().toString(), QStringLiteral("renamed.png"));
}

TEST_F(HomeImagesScreenTest, SpeaksMalay) {
    const TextSetInstaller guard;
    TextSetInstaller texts;
    texts.use(test::localeOf(true));
    auto screen = makeScreen();
    EXPECT_EQ(screen->chipTexts(), QStringList{"Tiada imej"});
    EXPECT_EQ(screen->uploadButton()->text(), "Muat Naik Imej");
    EXPECT_EQ(screen->emptyState()->title(), "Belum ada imej");
    picker.answer({test::pickedBytes("a.png", test::homeFixture("timetable_wide.png")), test::pickedBytes("b.png", test::homeFixture("square_chart.png"))});
    upload(screen->uploadButton(), *screen);
    EXPECT_EQ(successes, QStringList{"2 imej dimuat naik."});
    EXPECT_EQ(screen->chipTexts(), (QStringList{"2 imej", "Aktif"}));
    // The wording is the same for one image as for two, unlike in English. These texts are asked
    // for directly because the steps above do not bring up the failure messages.
    EXPECT_EQ(HomeImagesTexts::imageCount(1), "1 imej");
    EXPECT_EQ(HomeImagesTexts::uploaded(1), "1 imej dimuat naik.");
    EXPECT_EQ(HomeImagesTexts::uploadFailed(), "Tidak dapat memuat naik imej.");
    EXPECT_EQ(HomeImagesTexts::activeFailed(), "Tidak dapat mengemas kini imej aktif.");
    EXPECT_EQ(HomeImagesTexts::deleteFailed(), "Tidak dapat memadam imej.");
    EXPECT_EQ(HomeImagesTexts::setActive(), "Jadikan Aktif");
    EXPECT_EQ(HomeImagesTexts::deleteImage(), "Padam Imej");
    EXPECT_EQ(HomeImagesTexts::activeHeading(), "Jadual / Susunan Aktif");
}

TEST_F(HomeImagesScreenTest, APageKeptWhileTheThemeChangesLooksAsOneMadeInTheNewTheme) {
    {
        auto uploader = makeScreen();
        storeThree(*uploader);
    }
    // The helper gets one function that makes a page and one that takes its picture. The cast
    // below is sound because the first function makes nothing but HomeImagesScreen. Each grab
    // waits until every picture is settled, so that two pages differ only if the theme was not
    // followed.
    test::expectAKeptPageFollowsEachThemeChange([this] { return makeScreen(); }, [this](QWidget& page) {
        auto& screen = static_cast<HomeImagesScreen&>(page);
        EXPECT_TRUE(test::waitForWorkers([&] { return picturesSettled(screen); }));
        settle();
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        return screen.grab().toImage();
    });
}

TEST_F(HomeImagesScreenTest, LooksAsDesignedEmptyAndFilled) {
    // The empty pass must come first, since the images stored for the filled one stay in the
    // container for the rest of the test.
    for (const bool filled : {false, true}) {
        if (filled) {
            auto uploader = makeScreen();
            storeThree(*uploader);
        }
        for (const test::Look look : test::kAllLooks) {
            SCOPED_TRACE(test::lookName(look));
            const test::InstalledTheme theme(look.dark);
            TextSetInstaller texts;
            texts.use(test::localeOf(look.malay));
            auto screen = makeScreen();
            // In the empty pass this holds at once: there are no rows, and the active card is
            // hidden.
            ASSERT_TRUE(test::waitForWorkers([&] { return picturesSettled(*screen); }));
            settle();
            if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
            const QString name = filled ? QStringLiteral("home_images_filled") : QStringLiteral("home_images_empty");
            EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), name, look.dark, look.malay)) << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace home_images_screen_test
}  // namespace sk
