/*
 * Checks the home dashboard's providers: the stored document as a stream, the notifier that
 * follows it, and the providers that turn a picture's key into bytes. Pictures are stored through
 * the attachment service with or without a thumbnail, in different colours, so the returned bytes
 * tell which one was chosen. Byte providers keep their answer, so a test that removes a file has
 * to invalidate before it reads again.
 */
#include "state/providers/home_dashboard_providers.h"

#include "application/images/image_fixtures.h"
#include "state/panels/panel_source_providers.h"
#include "state/providers/account_photo_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "state/shell/school_logo_picture.h"
#include "support/log_capture.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace sk {
namespace home_dashboard_providers_test {
namespace {

// Each colour gives different PNG bytes, so an equal result identifies the picture. The same
// colour gives the same bytes again, which lets a test rebuild the expected value.
QByteArray pngBytes(QColor colour) {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(colour);
    return test::encoded(image, "PNG");
}

class HomeDashboardProvidersTest : public test::ProviderGraphFixture {
protected:
    AttachmentService& attachments() { return container->read(attachmentServiceProvider); }
    AttachmentBlob storedBlob(const QByteArray& bytes, std::optional<QByteArray> thumbnail = std::nullopt) {
        auto blob = attachments().storeBlob(bytes, "image/png", thumbnail);
        EXPECT_TRUE(blob.isSuccess());
        // A failed store is reported by the EXPECT and gives an empty blob, because a function
        // with a return value cannot stop the test with an ASSERT.
        return blob.isSuccess() ? blob.value() : AttachmentBlob{};
    }
    template <class P>
    AsyncValue<std::optional<QByteArray>> bytesOf(const P& provider) {
        // The value is returned as a copy, so it stays valid when the provider is invalidated
        // afterwards.
        return container->read(provider).value();
    }
    static AsyncValue<std::optional<QByteArray>> answered(std::optional<QByteArray> bytes) {
        return AsyncValue<std::optional<QByteArray>>::data(std::move(bytes));
    }
    void removeThumbnailFile(const QString& thumbnailSha256) {
        // Thumbnails lie in folders named after the first two characters of their hash, so
        // "ab12..." is at thumbnails/ab/ab12.... Only the file is removed, and the stored blob
        // still names it.
        ASSERT_TRUE(QFile::remove(layer->appDataDirectory() + "/thumbnails/" + thumbnailSha256.left(2) + "/" +
                                  thumbnailSha256));
    }
};

TEST_F(HomeDashboardProvidersTest, TheStreamFollowsTheStoredDocumentThroughTheServiceAndTheNotifierWithIt) {
    test::LogCapture logs;
    // Only the notifier is listened to. The wait that follows shows that this is enough to bring
    // the state stream to life, and the log shows that the service was made once.
    const auto followed = container->listen(homeDashboardNotifierProvider, [] {});
    ASSERT_TRUE(spinUntil([&] { return container->read(homeDashboardStateProvider).value().hasData(); }));
    EXPECT_EQ(logs.withPrefix("homeDashboardServiceProvider created").size(), 1);

    ASSERT_TRUE(container->read(homeDashboardNotifierProvider).addTodo("Buy chalk"));
    // The addition comes back by way of the stored document, so the stream is awaited first and
    // the notifier is then checked for the same note.
    ASSERT_TRUE(spinUntil([&] {
        const auto& value = container->read(homeDashboardStateProvider).value();
        return value.hasData() && value.data().todoNotes.size() == 1;
    }));
    const HomeDashboardNotifierState& state = container->read(homeDashboardNotifierProvider).state();
    ASSERT_TRUE(state.dashboard.hasData());
    EXPECT_EQ(state.dashboard.data().todoNotes.at(0).text, "Buy chalk");
    EXPECT_EQ(&container->read(homeDashboardServiceProvider), &container->read(homeDashboardServiceProvider));
}

TEST_F(HomeDashboardProvidersTest, ADashboardPreviewIsItsThumbnailElseTheFullPicture) {
    const QByteArray full = pngBytes(Qt::red);
    const QByteArray thumbnail = pngBytes(Qt::darkRed);
    const AttachmentBlob withThumbnail = storedBlob(full, thumbnail);
    const AttachmentBlob plain = storedBlob(pngBytes(Qt::blue));
    HomeDashboardImage shown{withThumbnail.sha256};
    // The picture's own record carries the thumbnail's hash here, and the preview provider is
    // keyed by the whole record, not by one hash.
    shown.thumbnailSha256 = withThumbnail.thumbnailSha256;

    EXPECT_EQ(bytesOf(homeDashboardImagePreviewBytesProvider(shown)), answered(thumbnail));
    EXPECT_EQ(bytesOf(homeDashboardImagePreviewBytesProvider(HomeDashboardImage{plain.sha256})),
              answered(pngBytes(Qt::blue)));
    // The full picture provider gives the original even though a thumbnail exists.
    EXPECT_EQ(bytesOf(homeDashboardImageBytesProvider(withThumbnail.sha256)), answered(full));

    removeThumbnailFile(*withThumbnail.thumbnailSha256);
    // Without this the preview would still answer with the thumbnail it has already read. After
    // it, the missing file makes the preview fall back to the full picture.
    container->invalidate(homeDashboardImagePreviewBytesProvider(shown));
    EXPECT_EQ(bytesOf(homeDashboardImagePreviewBytesProvider(shown)), answered(full));
    EXPECT_EQ(bytesOf(homeDashboardImageBytesProvider(QString(64, 'e'))), answered(std::nullopt));
}

TEST_F(HomeDashboardProvidersTest, TheProfilePhotoShowsTheThumbnailItsBlobNamesElseTheFullPicture) {
    const AttachmentBlob photo = storedBlob(pngBytes(Qt::green), pngBytes(Qt::darkGreen));
    const AttachmentBlob plain = storedBlob(pngBytes(Qt::yellow));
    // The key is the full picture's hash alone. The thumbnail is found through the stored blob,
    // unlike the dashboard preview, where the caller passes its hash along.
    EXPECT_EQ(bytesOf(accountProfilePhotoImageBytesProvider(photo.sha256)), answered(pngBytes(Qt::darkGreen)));
    EXPECT_EQ(bytesOf(accountProfilePhotoImageBytesProvider(plain.sha256)), answered(pngBytes(Qt::yellow)));
    removeThumbnailFile(*photo.thumbnailSha256);
    container->invalidate(accountProfilePhotoImageBytesProvider(photo.sha256));
    EXPECT_EQ(bytesOf(accountProfilePhotoImageBytesProvider(photo.sha256)), answered(pngBytes(Qt::green)));
}

TEST_F(HomeDashboardProvidersTest, ThePhotoNotifierFollowsTheStoredPhoto) {
    const auto followed = container->listen(accountProfilePhotoNotifierProvider, [] {});
    ASSERT_TRUE(spinUntil([&] { return container->read(accountProfilePhotoNotifierProvider).state().hasData(); }));
    // The state has loaded and holds nothing, which means that no photo is stored. It must not be
    // mistaken for a state that is still loading.
    EXPECT_EQ(container->read(accountProfilePhotoNotifierProvider).state().data(), std::nullopt);

    // This photo names no picture, but it is a stored document all the same and differs from the
    // empty state before it.
    const AccountProfilePhoto photo{std::nullopt, std::nullopt, AccountProfilePhotoSource::none, clock.now(), clock.now()};
    // The write goes straight to the data layer and past the notifier, so the new state can only
    // come from following the stored data.
    ASSERT_TRUE(layer->accountProfilePhoto().update(photo).isSuccess());
    ASSERT_TRUE(spinUntil([&] {
        const auto& state = container->read(accountProfilePhotoNotifierProvider).state();
        // hasData is tested first because data may only be read once a value is there.
        return state.hasData() && state.data() == photo;
    }));
}

TEST_F(HomeDashboardProvidersTest, AnEmptyKeyGivesNoneWithoutReadingAnything) {
    EXPECT_EQ(bytesOf(homeDashboardImagePreviewBytesProvider(HomeDashboardImage{QString()})), answered(std::nullopt));
    EXPECT_EQ(bytesOf(homeDashboardImageBytesProvider(QString())), answered(std::nullopt));
    EXPECT_EQ(bytesOf(secondaryPanelWallpaperImageBytesProvider(QString())), answered(std::nullopt));
    EXPECT_EQ(bytesOf(schoolLogoImageBytesProvider(QString())), answered(std::nullopt));
    EXPECT_EQ(bytesOf(accountProfilePhotoImageBytesProvider(QString())), answered(std::nullopt));
    // The attachment service is made on first use, so its absence proves that none of the five
    // reads reached it. Calling attachments() in this test would create it and spoil the check.
    EXPECT_FALSE(container->holds(attachmentServiceProvider));
}

}  // namespace
}  // namespace home_dashboard_providers_test
}  // namespace sk
