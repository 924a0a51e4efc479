/*
 * Checks two image stores against a real temporary data folder, mostly through the form note
 * store, whose files lie under display/ or thumbnails/ in a subfolder named by the first two
 * characters of their SHA-256. The fixture builds both services over the same folder. The tests
 * store pictures through them and then read back by hash or list the folder, so a needless write
 * shows as well as a missing one. Refusals are checked the same way: bytes that are no picture and
 * malformed hashes must leave no folder behind.
 */
#include "application/assets/custom_header_asset_service.h"
#include "application/assets/form_note_asset_service.h"
#include "application/await_task.h"
#include "application/images/image_fixtures.h"
#include "domain/common/digest.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace sk {
namespace image_asset_store_test {
namespace {

class ImageAssetStoreTest : public ::testing::Test {
protected:
    QString dataFolder() const { return QString::fromStdString(folder.path().string()); }
    QString notes() const { return dataFolder() + "/form_note_assets"; }
    // Gives paths relative to the root by cutting off its length and one slash, so the root must
    // have no slash at its end. The list is sorted because QDirIterator promises no order, and a
    // missing root gives an empty list.
    QStringList filesUnder(const QString& root) const {
        QStringList found;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) found << it.next().mid(root.size() + 1);
        found.sort();
        return found;
    }

    // Members are built in this order and each service needs those above it: the folder gives
    // dataFolder() its path, processing refers to images, and headers refers to processing.
    test::TempDir folder;
    ImageCompressionService images;
    AttachmentProcessingService processing{images};
    CustomHeaderAssetService headers{dataFolder(), processing};
    FormNoteAssetService noteImages{dataFolder()};
};

TEST_F(ImageAssetStoreTest, TheSameImageStoredTwiceIsOneDisplayFileNamedByItsHash) {
    const QByteArray png = test::halfTransparentPng(30, 20);
    const auto first = noteImages.storePreparedImage(png, "image/png", QByteArray("thumb"));
    const auto second = noteImages.storePreparedImage(png, "image/png", QByteArray("thumb"));
    ASSERT_TRUE(first.isSuccess());
    ASSERT_TRUE(second.isSuccess());
    // The thumbnail hash is that of the plain text "thumb": a prepared thumbnail is stored without
    // having to be a picture, while the display bytes are decoded for their 30 by 20 size.
    const StoredFormNoteImage expected{
        sha256Hex(png), sha256Hex(QByteArray("thumb")), "image/png", png.size(), 30, 20};
    EXPECT_EQ(first.value(), expected);
    EXPECT_EQ(second.value(), expected);
    // The whole folder is compared, so a second copy or a leftover temporary file would fail here.
    EXPECT_EQ(filesUnder(notes()), (QStringList{"display/" + expected.sha256.left(2) + "/" + expected.sha256,
                                                "thumbnails/" + expected.thumbnailSha256->left(2) + "/" +
                                                    *expected.thumbnailSha256}));
    EXPECT_EQ(noteImages.readDisplayBytes(expected.sha256).value(), png);
    EXPECT_EQ(noteImages.readThumbnailBytes(*expected.thumbnailSha256).value(), "thumb");
}

TEST_F(ImageAssetStoreTest, AnEmptyThumbnailIsNotWrittenAndUnreadableBytesWriteNothing) {
    const auto stored =
        noteImages.storePreparedImage(test::halfTransparentPng(4, 4), "image/png", QByteArray());
    ASSERT_TRUE(stored.isSuccess());
    EXPECT_FALSE(stored.value().thumbnailSha256.has_value());

    // The picture is refused although a thumbnail came with it, and before the store has made its
    // folder.
    EXPECT_EQ(headers.storePreparedImage("no image", "image/png", QByteArray("t")).error(),
              ImageAssetError::invalidImage);
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + "/custom_header_assets"));
}

TEST_F(ImageAssetStoreTest, OnlyAReadablePictureIsCheckedAndItStoresAsThePreparedPathStoresIt) {
    // A PNG's signature and header chunk take 33 bytes, so the 40 bytes kept here still state the
    // size but have lost the pixels. Reading the size alone is therefore not enough to pass a
    // picture.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("no image"), test::halfTransparentPng(4, 4).left(40)})
        EXPECT_FALSE(CheckedImage::check(bytes).has_value()) << bytes.size();

    const QByteArray photo = test::gradientPhotoJpeg(24, 18);
    const QByteArray thumb = test::gradientPhotoJpeg(8, 6);
    const std::optional<CheckedImage> display = CheckedImage::check(photo);
    ASSERT_TRUE(display.has_value());
    EXPECT_EQ(display->size(), QSize(24, 18));
    EXPECT_EQ(display->sha256(), sha256Hex(photo));
    const auto checked = noteImages.storeCheckedImage(*display, "image/jpeg", CheckedImage::check(thumb));
    ASSERT_TRUE(checked.isSuccess());
    EXPECT_EQ(checked.value(), noteImages.storePreparedImage(photo, "image/jpeg", thumb).value());
    EXPECT_EQ(noteImages.readDisplayBytes(sha256Hex(photo)).value(), photo);
    EXPECT_EQ(noteImages.readThumbnailBytes(sha256Hex(thumb)).value(), thumb);
}

TEST_F(ImageAssetStoreTest, AHeaderPictureIsPreparedAsAJpegWithinTheStandardProfile) {
    const auto stored = test::awaitTask(headers.storeImage(test::gradientPhotoJpeg(4000, 3000)));
    ASSERT_TRUE(stored.isSuccess());
    EXPECT_EQ(stored.value().mimeType, "image/jpeg");
    // Both sides shrink by the same factor: 1920 / 4000 is 0.48 and 3000 * 0.48 is 1440. The
    // thumbnail's 384 by 288 is likewise 0.096 of the original.
    EXPECT_EQ(stored.value().width, 1920);
    EXPECT_EQ(stored.value().height, 1440);
    ASSERT_TRUE(stored.value().thumbnailSha256.has_value());
    EXPECT_EQ(test::decoded(headers.readThumbnailBytes(*stored.value().thumbnailSha256).value()).size(),
              QSize(384, 288));
    EXPECT_EQ(test::awaitTask(headers.storeImage("no image")).error(), ImageAssetError::invalidImage);
}

TEST_F(ImageAssetStoreTest, AMalformedHashNamesNoFileAndTouchesNoFolder) {
    const QString valid = sha256Hex(QByteArray("x"));
    // The third value keeps the full 64 characters and is wrong only by its slash, so a check of
    // length alone would let it through.
    for (const QString& hash :
         {QString("../../etc/passwd"), valid.toUpper(), "ab/" + valid.mid(3), QString()}) {
        SCOPED_TRACE(hash.toStdString());
        // Reading a malformed hash is an error, while finding its path succeeds with no path.
        EXPECT_EQ(noteImages.readDisplayBytes(hash).error(), ImageAssetError::notFound);
        EXPECT_EQ(noteImages.readThumbnailBytes(hash).error(), ImageAssetError::notFound);
        EXPECT_EQ(noteImages.findDisplayFilePath(hash).value(), std::nullopt);
        EXPECT_EQ(noteImages.findThumbnailFilePath(hash).value(), std::nullopt);
    }
    EXPECT_FALSE(QFileInfo::exists(notes()));

    // A well-formed hash that names nothing does create its shard folder, which shows that the
    // absent folder above comes from refusing the hash early.
    EXPECT_EQ(noteImages.findDisplayFilePath(valid).value(), std::nullopt);
    EXPECT_TRUE(QFileInfo(notes() + "/display/" + valid.left(2)).isDir());
}

TEST_F(ImageAssetStoreTest, CleanUpKeepsWhatIsNamedAndRemovesEverythingElseWithItsEmptyFolders) {
    const auto kept =
        noteImages.storePreparedImage(test::halfTransparentPng(5, 5), "image/png", QByteArray("t1"));
    const auto dropped =
        noteImages.storePreparedImage(test::halfTransparentPng(6, 6), "image/png", QByteArray("t2"));
    ASSERT_TRUE(kept.isSuccess() && dropped.isSuccess());
    // The stray file lies beside the kept picture, so clean-up has to judge single files and
    // cannot just keep or drop whole shard folders.
    const QString shard = notes() + "/display/" + kept.value().sha256.left(2);
    QFile stray(shard + "/notes.txt");
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    ASSERT_TRUE(noteImages.cleanupUnreferencedAssets({kept.value().sha256}, {*kept.value().thumbnailSha256})
                    .isSuccess());
    EXPECT_EQ(filesUnder(notes()),
              (QStringList{"display/" + kept.value().sha256.left(2) + "/" + kept.value().sha256,
                           "thumbnails/" + kept.value().thumbnailSha256->left(2) + "/" +
                               *kept.value().thumbnailSha256}));
    EXPECT_EQ(noteImages.readDisplayBytes(dropped.value().sha256).error(), ImageAssetError::notFound);

    // Two empty lists mean that nothing is in use. The files and shard folders go, but display and
    // thumbnails themselves stay; clearAll below removes those too.
    ASSERT_TRUE(noteImages.cleanupUnreferencedAssets({}, {}).isSuccess());
    EXPECT_TRUE(filesUnder(notes()).isEmpty());
    EXPECT_TRUE(QDir(notes() + "/display").isEmpty());
    EXPECT_TRUE(QDir(notes() + "/thumbnails").isEmpty());
    EXPECT_TRUE(QFileInfo(notes() + "/display").isDir());

    ASSERT_TRUE(noteImages.clearAll().isSuccess());
    EXPECT_FALSE(QFileInfo::exists(notes()));
}

}  // namespace
}  // namespace image_asset_store_test
}  // namespace sk
