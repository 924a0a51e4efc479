/*
 * Checks the two settings that hold a picture, the secondary panel wallpaper and the school logo.
 * Choosing a picture stores its bytes as a blob found by SHA-256, saves a setting that names the
 * hash and queues an outbox entry. Replacing or clearing the picture removes the blob unless
 * something still refers to it. A custom wallpaper is chosen through a task that has to be
 * awaited, while the logo and the built-in wallpapers answer at once. The clock stands still
 * unless a test moves it, so payloads can be compared as exact text.
 */
#include "state/settings/secondary_panel_wallpaper_notifier.h"

#include "application/await_task.h"
#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/settings/settings_notifier_fixture.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>

#include <gtest/gtest.h>

namespace sk {
namespace personal_pictures_test {
namespace {

// Encodes an 8 by 6 picture of one colour in memory. The same colour gives the same bytes again,
// which the tests need when they choose one picture twice and expect one hash.
QByteArray pngOf(QColor colour) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into bytes, so bytes has to be declared before it and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class PersonalPicturesTest : public test::SettingsNotifierFixture {
protected:
    SecondaryPanelWallpaperNotifier& wallpaper() { return container->read(secondaryPanelWallpaperProvider); }
    AttachmentService& attachments() { return container->read(attachmentServiceProvider); }
    // Reads the content through the service, so a blob whose bytes can't be read counts as
    // missing.
    bool blobExists(const QString& sha256) { return attachments().readBlobBytes(sha256).isSuccess(); }
    // Chooses a one-colour picture as wallpaper and returns the hash that the notifier then holds.
    // It returns a value, so it can't use ASSERT: a failed selection is recorded and the test goes
    // on, with an empty string if the state has no hash.
    QString customWallpaper(QColor colour) {
        auto selecting = wallpaper().selectCustomImage(pngOf(colour));
        const auto selected = test::awaitTask(std::move(selecting));
        EXPECT_TRUE(selected.isSuccess());
        return wallpaper().state().customImageSha256.value_or(QString());
    }
    const QString catalogPath = secondaryPanelWallpaperCatalog().at(2);
};

TEST(SecondaryPanelWallpaperCatalogTest, OnlyTheTwentyFiveBuiltInPathsAreLoadedAndOnlyFromTheResources) {
    ASSERT_EQ(secondaryPanelWallpaperCatalog().size(), 25);
    const QString first = secondaryPanelWallpaperCatalog().first();
    EXPECT_EQ(first, "assets/images/decorations/for_secondary_panel/wallpaper_01.jpg");
    // The catalog path ends in .jpg, but the resource it maps to is an .svg under the ":/" prefix.
    EXPECT_EQ(secondaryPanelWallpaperResource(first), ":/assets/images/decorations/for_secondary_panel/wallpaper_01.svg");
    // Besides a path from elsewhere, the list has a catalog path with a space in front, one with
    // more text behind it, and one that starts in the right folder and climbs out. A near match is
    // not enough.
    for (const QString& outside : {QString("/etc/passwd"), " " + first, first + "/../../x",
                                   QString("assets/images/decorations/for_secondary_panel/../../secret.jpg")})
        EXPECT_FALSE(secondaryPanelWallpaperResource(outside)) << outside.toStdString();
}

TEST_F(PersonalPicturesTest, AWallpaperPathOutsideTheCatalogIsRefusedAndChangesNothing) {
    const auto selected = wallpaper().selectAsset("/home/teacher/picture.jpg");
    ASSERT_TRUE(selected.isFailure());
    EXPECT_EQ(selected.error().message, "The selected wallpaper asset is not in the bundled wallpaper catalog.");
    // A refused path leaves the default state and an empty outbox, so neither this device nor the
    // sync sees the attempt.
    EXPECT_EQ(wallpaper().state(), SecondaryPanelWallpaperSettings{});
    EXPECT_TRUE(pending("wallpaper").empty());
}

TEST_F(PersonalPicturesTest, ABuiltInWallpaperIsStoredAndQueuedAndClearingQueuesTheEmptyValue) {
    ASSERT_TRUE(wallpaper().selectAsset(catalogPath).isSuccess());
    EXPECT_EQ(wallpaper().state(), SecondaryPanelWallpaperSettings::asset(catalogPath));
    // Reads the setting back from the store, so the check covers what was saved and not just what
    // the notifier holds.
    EXPECT_EQ(readStoredSecondaryPanelWallpaperSettings(layer->appSettings()), wallpaper().state());
    auto queued = pending("wallpaper");
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].entityId, "secondary_panel");
    // The unused field is written as an explicit null rather than left out.
    EXPECT_EQ(queued[0].payload.dump(), R"({"updatedAt":"2025-03-04T14:05:00.000Z","value":{"assetPath":")" +
                                            catalogPath.toStdString() + R"(","customImageSha256":null}})");
    // Clearing removes the stored text, yet what goes into the outbox is an upsert with both
    // fields null, not a delete. It takes the place of the entry queued by selectAsset, so the
    // count stays at one.
    ASSERT_TRUE(wallpaper().clear().isSuccess());
    EXPECT_FALSE(layer->appSettings().read(kSecondaryPanelWallpaperSettingsKey).value().text());
    queued = pending("wallpaper");
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_TRUE(queued[0].isUpsert());
    EXPECT_EQ(queued[0].payload["value"].dump(), R"({"assetPath":null,"customImageSha256":null})");
}

TEST_F(PersonalPicturesTest, BytesThatAreNoPictureAreRefusedAndNothingIsStored) {
    const QByteArray text("just some text, not a picture");
    auto selecting = wallpaper().selectCustomImage(text);
    const auto selected = test::awaitTask(std::move(selecting));
    ASSERT_TRUE(selected.isFailure());
    EXPECT_EQ(selected.error().message, "The selected file is not a picture that can be read.");
    EXPECT_EQ(wallpaper().state(), SecondaryPanelWallpaperSettings{});
    EXPECT_TRUE(pending("wallpaper").empty());
    // Looks for a blob under the hash of the raw input, to show that the bytes were not stored
    // before they were found to be no picture.
    EXPECT_FALSE(layer->attachmentBlobs().exists(
        QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex())));
}

TEST_F(PersonalPicturesTest, ACustomPictureIsStoredAsJpegAndGoesWhenABuiltInOneReplacesIt) {
    const QString sha256 = customWallpaper(Qt::red);
    ASSERT_TRUE(blobExists(sha256));
    // The input was a PNG, so the picture was encoded again before it was stored.
    EXPECT_EQ(layer->attachmentBlobs().getBySha256(sha256).value().mimeType, "image/jpeg");
    // Here the old and the new picture share one hash. Removing the replaced picture without
    // comparing the hashes would delete the blob that the setting still names.
    EXPECT_EQ(customWallpaper(Qt::red), sha256);
    EXPECT_TRUE(blobExists(sha256)) << "the same picture again removes nothing";
    ASSERT_TRUE(wallpaper().selectAsset(catalogPath).isSuccess());
    EXPECT_FALSE(blobExists(sha256));
}

TEST_F(PersonalPicturesTest, AReplacedCustomPictureStaysWhileAnAttachmentStillNamesIt) {
    const QString sha256 = customWallpaper(Qt::blue);
    // The link makes a record field refer to the same hash. The steps are otherwise those of the
    // test above, where the blob goes, so the link is what keeps it.
    ASSERT_TRUE(attachments().createLink("record-1", "field-1", sha256, 0).isSuccess());
    ASSERT_TRUE(wallpaper().selectAsset(catalogPath).isSuccess());
    EXPECT_TRUE(blobExists(sha256));
}

TEST_F(PersonalPicturesTest, TheStoredCustomWallpaperKeepsItsBlobFromAnyDeletion) {
    const QString sha256 = customWallpaper(Qt::green);
    // The wallpaper setting counts as a reference of its own, reported by this text, and deleting
    // the blob directly fails while it is set.
    EXPECT_EQ(container->read(blobReferenceCheckProvider).findReference(sha256), "secondary panel wallpaper");
    EXPECT_TRUE(attachments().deleteStoredBlob(sha256).isFailure());
    EXPECT_TRUE(blobExists(sha256));
}

TEST_F(PersonalPicturesTest, ClearingTheLogoQueuesItsDeleteAndReleasesItsPicture) {
    SchoolLogoNotifier& logo = container->read(schoolLogoNotifierProvider);
    ASSERT_TRUE(logo.selectImage(pngOf(Qt::yellow)).isSuccess());
    // Copied out before clear(), because the hash is needed afterwards to look for the blob.
    const QString sha256 = *logo.state().data()->imageSha256;
    auto queued = pending("school_logo");
    ASSERT_EQ(queued.size(), 1u);
    // There are two updatedAt values: the outer one belongs to the queued change, the inner one to
    // the logo. They are equal here because the clock has not moved.
    EXPECT_EQ(queued[0].payload.dump(),
              R"({"updatedAt":"2025-03-04T14:05:00.000Z","value":{"imageSha256":")" + sha256.toStdString() +
                  R"(","createdAt":"2025-03-04T14:05:00.000Z","updatedAt":"2025-03-04T14:05:00.000Z"}})");
    // The logo stays a PNG, unlike a custom wallpaper, which becomes a JPEG.
    EXPECT_EQ(layer->attachmentBlobs().getBySha256(sha256).value().mimeType, "image/png");
    container->read(schoolLogoNotifierProvider).clear();
    queued = pending("school_logo");
    ASSERT_EQ(queued.size(), 1u);
    // Clearing the logo queues a real delete, where clearing the wallpaper queues an upsert of
    // nulls. The delete replaces the upsert that was still pending, so one entry is left.
    EXPECT_EQ(queued[0].mutationKind, DeltaSyncQueuedMutation::kDelete);
    EXPECT_EQ(queued[0].entityId, "singleton");
    EXPECT_FALSE(blobExists(sha256));
    EXPECT_FALSE(layer->schoolLogo().get().value());
}

TEST_F(PersonalPicturesTest, UpdatingTheLogoWithTheSameImageQueuesAgainAndKeepsThePicture) {
    ASSERT_TRUE(container->read(schoolLogoNotifierProvider).selectImage(pngOf(Qt::cyan)).isSuccess());
    const SchoolLogo stored = *layer->schoolLogo().get().value();
    // Moves the time from 14:05:00 to 14:05:01, so the payload checked below can't be the one
    // queued by selectImage.
    clock.advanceMilliseconds(1000);
    SchoolLogo touched = stored;
    touched.updatedAt = clock.now();
    // The logo names the same image before and after the update, so its blob must not be treated
    // as replaced.
    container->read(schoolLogoNotifierProvider).update(touched);
    EXPECT_TRUE(blobExists(*stored.imageSha256));
    EXPECT_EQ(pending("school_logo").at(0).payload["updatedAt"], "2025-03-04T14:05:01.000Z");
    // Text that merely begins like an SVG is refused with the same message as plain text is for
    // the wallpaper.
    const auto refused = container->read(schoolLogoNotifierProvider).selectImage("<svg>not really</svg>");
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error().message, "The selected file is not a picture that can be read.");
}

}  // namespace
}  // namespace personal_pictures_test
}  // namespace sk
