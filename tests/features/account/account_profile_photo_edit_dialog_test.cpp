/*
 * Drives the profile picture dialog through its own buttons and checks the source its controller
 * holds, what its rows and preview show, and the result left by saving. The fixture builds each
 * dialog from an account, an optional stored photo and a set of seams that replace the file
 * picker, the crop, the picture stores and the banner host. A test sets the picker's answer first
 * and then clicks, because the checks follow the click directly. The tracker is shared between the
 * test and the dialog, so a test can also hold the dialog in its busy state from outside.
 */
#include "features/account/photo/account_profile_photo_edit_dialog.h"

#include "state/attachments/attachment_processing_tracker.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "support/solid_png.h"
#include "support/written_file.h"
#include "ui/account/account_profile_avatar.h"
#include "ui/account/remote_image_source.h"
#include "ui/account/stored_picture_source.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace account_profile_photo_edit_dialog_test {
namespace {

using Source = AccountProfilePhotoSource;

// As long as a SHA-256 in hex, but not the hash of any picture here; the fake store below ignores
// the key it is asked for.
const QString kCustomSha = QString(64, 'c');
const QString kUrl = QStringLiteral("https://foto.example.test/guru.png");

// Answers every key with the same green picture as finished data, so no loading state comes in
// between. The null watch handle means the callback is never kept or called. Green here, blue for
// the online picture and red for a picked file let a single pixel tell which one is shown.
class CountingStoredPictures final : public StoredPictureSource {
public:
    AsyncValue<std::optional<QByteArray>> bytes(const QString&) override {
        return AsyncValue<std::optional<QByteArray>>::data(test::solidPng(Qt::green));
    }
    std::shared_ptr<void> watch(const QString&, std::function<void()>) override { return nullptr; }
};

class BlueRemoteImages final : public RemoteImageSource {
public:
    QCoro::Task<QImage> load(QUrl) override { co_return QImage::fromData(test::solidPng(Qt::blue)); }
};

// The user id matters beyond signing in: it becomes the end of the processing scope,
// "account-profile-photo:u1".
AuthAccount signedIn(bool onlinePhoto) {
    return {.userId = "u1", .email = "guru@sekolah.test",
            .onlineProfilePhotoUrl = onlinePhoto ? std::optional(kUrl) : std::nullopt};
}

// The source and the picture are set apart on purpose, so that a stored choice can point at a
// picture that is gone, as with Source::custom and withCustom false.
AccountProfilePhoto storedPhoto(Source source, bool withCustom) {
    return {.customImageSha256 = withCustom ? std::optional(kCustomSha) : std::nullopt,
            .selectedImageSha256 = withCustom ? std::optional(kCustomSha) : std::nullopt,
            .source = source};
}

// The profile picture dialog with picture files in a temporary folder as what the teacher picks
// and a crop that answers at once.
class AccountProfilePhotoEditDialogTest : public test::ProviderGraphFixture {
protected:
    // The crop callback holds this, so a dialog must not outlive the fixture; each test keeps its
    // dialog in a local variable for that reason.
    AccountProfilePhotoDialogSeams seams() {
        return {.desktop = desktop,
                .crop = [this](QWidget*, const QByteArray& picture, int maxEdge, const QString& title, double ratio,
                               const QString& hint) -> std::optional<QByteArray> {
                    // Recorded before the cancel check, so a cancelled crop leaves an entry too,
                    // and an empty list proves that the crop was never reached.
                    crops.push_back({maxEdge, title, ratio, hint});
                    if (cancelCrop) return std::nullopt;
                    // Handing the bytes back unchanged keeps the picked colour visible in the
                    // preview.
                    return picture;
                },
                .tracker = tracker,
                .notifications = AppNotificationService(container->read(appNotificationHostControllerProvider)),
                .storedPictures = stored,
                .remoteImages = remote};
    }
    std::unique_ptr<AccountProfilePhotoEditDialog> dialogFor(AuthAccount account, std::optional<AccountProfilePhoto> photo) {
        return std::make_unique<AccountProfilePhotoEditDialog>(std::move(account), std::move(photo), seams());
    }
    QString picture(const char* name) { return test::writeFileIn(files, name, test::solidPng(Qt::red)); }

    // The defaulted equality lets a test compare the whole list at once, which checks the number
    // of crops along with their arguments.
    struct Crop {
        int maxEdge;
        QString title;
        double ratio;
        QString hint;
        bool operator==(const Crop&) const = default;
    };
    test::TempDir files;
    test::RecordingDesktop desktop;
    AttachmentProcessingTracker tracker{clock};
    CountingStoredPictures stored;
    BlueRemoteImages remote;
    std::vector<Crop> crops;
    // Read when the crop runs and not when the dialog is built, so a test may switch it while the
    // dialog is open.
    bool cancelCrop = false;
    TextSetInstaller texts;
};

// A stored custom or online choice without its picture falls to the other of the two if that one
// is there, and otherwise to none. Without a stored photo the dialog opens on none, even when the
// account has an online picture. The controller and the radio button are both checked, so that
// neither can drift from the other.
TEST_F(AccountProfilePhotoEditDialogTest, AStoredSourceThatIsNoLongerAvailableFallsBack) {
    struct Row {
        const char* name;
        bool onlinePhoto;
        std::optional<AccountProfilePhoto> photo;
        Source opensWith;
    };
    const std::vector<Row> rows = {
        {"custom without its picture, online there", true, storedPhoto(Source::custom, false), Source::online},
        {"custom without its picture, no online", false, storedPhoto(Source::custom, false), Source::none},
        {"online without an online picture, custom there", false, storedPhoto(Source::online, true), Source::custom},
        {"online without anything", false, storedPhoto(Source::online, false), Source::none},
        {"custom with its picture", true, storedPhoto(Source::custom, true), Source::custom},
        {"no photo stored", true, std::nullopt, Source::none},
    };
    for (const Row& row : rows) {
        const auto dialog = dialogFor(signedIn(row.onlinePhoto), row.photo);
        EXPECT_EQ(dialog->controller().selectedSource(), row.opensWith) << row.name;
        EXPECT_TRUE(dialog->sourceButton(row.opensWith)->isChecked()) << row.name;
    }
}

// The default account has no user id, so the scope ends in "current" and there are no rows to
// choose a source with. Picking and removing must therefore change the source by themselves.
TEST_F(AccountProfilePhotoEditDialogTest, ASignedOutTeacherPicksAndRemovesWithoutSourceRows) {
    const auto dialog = dialogFor(AuthAccount{}, std::nullopt);
    EXPECT_EQ(dialog->sourceOptions(), nullptr);
    EXPECT_EQ(dialog->controller().processingScope(), "account-profile-photo:current");
    EXPECT_TRUE(dialog->removeImageButton()->isHidden());

    // The answer has to be in place before the click: no events are processed afterwards, so pick,
    // crop and preview must all be done when click() returns.
    desktop.answerPickImage(picture("red.png"));
    dialog->addImageButton()->click();
    EXPECT_EQ(crops, (std::vector<Crop>{{1024, "Profile picture", 1.0, "Crop the image into a square profile picture."}}));
    EXPECT_EQ(dialog->controller().selectedSource(), Source::custom);
    EXPECT_FALSE(dialog->removeImageButton()->isHidden());
    EXPECT_EQ(dialog->preview()->content(), AccountProfileAvatar::Content::picture);
    EXPECT_EQ(dialog->preview()->picture().pixelColor(3, 3), QColor(Qt::red));
    EXPECT_FALSE(tracker.state().hasPending()) << "the pick's work has ended";

    dialog->removeImageButton()->click();
    EXPECT_EQ(dialog->controller().selectedSource(), Source::none);
    dialog->saveButton()->click();
    // An assertion that stops the test, since the lines below dereference the result.
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->selectedSource, Source::none);
    // The removal is reported although no picture was stored before, and the bytes picked earlier
    // are dropped from the result.
    EXPECT_TRUE(dialog->result()->removeCustomImage);
    EXPECT_TRUE(dialog->result()->clearSelection);
    EXPECT_EQ(dialog->result()->customImageBytes, std::nullopt);
}

TEST_F(AccountProfilePhotoEditDialogTest, RemovingDisablesTheAppPictureRowAndPickingAgainBringsItBack) {
    const auto dialog = dialogFor(signedIn(true), storedPhoto(Source::custom, true));
    EXPECT_TRUE(dialog->sourceButton(Source::custom)->isEnabled());
    dialog->removeImageButton()->click();
    EXPECT_FALSE(dialog->sourceButton(Source::custom)->isEnabled());
    EXPECT_TRUE(dialog->removeImageButton()->isHidden());
    // Removing the selected app picture falls back to the online one because this account has one;
    // the signed-out test above ends on none instead.
    EXPECT_EQ(dialog->controller().selectedSource(), Source::online);
    EXPECT_EQ(dialog->sourceSubtitle(Source::custom)->text(), "Attach or capture an app picture first.");

    desktop.answerPickImage(picture("again.png"));
    dialog->addImageButton()->click();
    EXPECT_TRUE(dialog->sourceButton(Source::custom)->isEnabled());
    EXPECT_FALSE(dialog->removeImageButton()->isHidden());
    // The pick selects the app picture again by itself, without a click on its row.
    EXPECT_TRUE(dialog->sourceButton(Source::custom)->isChecked());
    dialog->saveButton()->click();
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->selectedSource, Source::custom);
    EXPECT_FALSE(dialog->result()->removeCustomImage) << "a new picture takes the removal back";
    EXPECT_TRUE(dialog->result()->customImageBytes.has_value());
    // The online address is passed along even though the app picture is the chosen source.
    EXPECT_EQ(dialog->result()->onlinePhotoUrl, kUrl);
}

TEST_F(AccountProfilePhotoEditDialogTest, WithoutAnOnlinePictureItsRowIsDisabledAndSaysSo) {
    const auto dialog = dialogFor(signedIn(false), storedPhoto(Source::custom, true));
    EXPECT_FALSE(dialog->sourceButton(Source::online)->isEnabled());
    EXPECT_EQ(dialog->sourceSubtitle(Source::online)->text(), "No online account picture is currently available.");
    EXPECT_EQ(dialog->controller().processingScope(), "account-profile-photo:u1");
}

// Choosing none and removing the picture both clear the selection, but only the remove button asks
// for the stored picture to be deleted.
TEST_F(AccountProfilePhotoEditDialogTest, SavingNoPictureClearsTheSelectionAndKeepsTheAppPicture) {
    const auto dialog = dialogFor(signedIn(true), storedPhoto(Source::custom, true));
    dialog->sourceButton(Source::none)->click();
    dialog->saveButton()->click();
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->selectedSource, Source::none);
    EXPECT_TRUE(dialog->result()->clearSelection);
    EXPECT_FALSE(dialog->result()->removeCustomImage);
}

TEST_F(AccountProfilePhotoEditDialogTest, ABadOrOversizedFileFailsThePickAndACancelChangesNothing) {
    const auto dialog = dialogFor(signedIn(true), std::nullopt);
    const QString huge = QString::fromStdString((files.path() / "huge.png").string());
    {
        // Growing the file by resize gives it a size one byte over the limit without building that
        // many bytes in memory. The inner scope closes it before the dialog is given its path.
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(AccountProfilePhotoEditController::kMaxPickedFileBytes + 1));
    }
    for (const QString& path : {huge, test::writeFileIn(files, "empty.png", QByteArray())}) {
        desktop.answerPickImage(path);
        dialog->addImageButton()->click();
        EXPECT_FALSE(dialog->errorText()->isHidden());
        EXPECT_EQ(dialog->errorText()->text(), "Failed to pick image. Please try again.");
    }
    EXPECT_TRUE(crops.empty()) << "neither file reached the crop";

    // Moves off the initial none, so that the checks at the end can tell an untouched selection
    // from a reset one.
    dialog->sourceButton(Source::online)->click();
    EXPECT_TRUE(dialog->errorText()->isHidden()) << "a source change clears the error";
    // Two ways to cancel follow: first the file is picked but the crop gives nothing back, then
    // the file pick itself gives nothing. Neither counts as an error.
    cancelCrop = true;
    desktop.answerPickImage(picture("red.png"));
    dialog->addImageButton()->click();
    desktop.answerPickImage(std::nullopt);
    dialog->addImageButton()->click();
    EXPECT_EQ(dialog->controller().selectedSource(), Source::online);
    EXPECT_FALSE(dialog->controller().state().pickedBytes);
    EXPECT_TRUE(dialog->errorText()->isHidden());
}

TEST_F(AccountProfilePhotoEditDialogTest, WhileItsPictureWorkRunsItRefusesToCloseAndWarns) {
    const auto dialog = dialogFor(signedIn(true), std::nullopt);
    dialog->show();
    // The test begins the work itself, because a pick through the fakes is over before click()
    // returns. The scope must match the one the controller derives from user u1, or the dialog
    // would not see the work as its own.
    const QString work = tracker.begin("account-profile-photo:u1", "account-profile-photo:u1");
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    EXPECT_TRUE(dialog->addImageButton()->isHidden()) << "the processing indicator stands in its place";
    // Escape and the cancel button are both tried, as either could close the dialog while the work
    // runs.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    dialog->cancelButton()->click();
    EXPECT_TRUE(dialog->isVisible());
    const auto& banner = container->read(appNotificationHostControllerProvider).state();
    ASSERT_TRUE(banner.active.has_value());
    EXPECT_EQ(banner.active->request.type, AppNotificationType::warning);

    // Ending the work is enough to free the dialog: the same Escape now closes it, and it leaves
    // no result because nothing was saved.
    tracker.end(work);
    EXPECT_TRUE(dialog->saveButton()->isEnabled());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->result());
}

TEST_F(AccountProfilePhotoEditDialogTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        // The theme and the language are installed before the dialog is built. The dialog is
        // declared last, so it is destroyed before the theme is taken away at the end of each
        // round.
        const test::InstalledTheme theme(look.dark);
        texts.use(test::localeOf(look.malay));
        const auto dialog = dialogFor(signedIn(true), storedPhoto(Source::online, true));
        dialog->show();
        // The second pass handles events that the first may have left queued, so that the grab
        // shows the settled dialog with its picture.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog->grab().toImage(), "account_profile_photo_dialog", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace account_profile_photo_edit_dialog_test
}  // namespace sk
