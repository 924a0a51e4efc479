/*
 * Drives the school logo dialog from picking a file through cropping to saving, with the file
 * picker and the crop dialog replaced by functions of the fixture. A picked file is read and
 * cropped into pending bytes in the controller's state, and Save turns these into a stored blob
 * and a result that names it by digest. The tests set nextPick and cancelCrop before they click,
 * then compare the result, the blob store and the widgets. One test goes through the opener
 * instead and follows the saved logo into the data layer and the notifier.
 */
#include "ui/dialogs/school_logo_edit_dialog.h"

#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "support/written_file.h"
#include "ui/dialogs/modal_answer.h"
#include "ui/dialogs/artwork_crop_frame.h"
#include "ui/dialogs/school_logo_preview.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace sk {
namespace school_logo_edit_dialog_test {
namespace {

// Two fixed times that differ, so that a time carried over from a stored logo can be told from one
// set on Save.
const Timestamp kEarlier = *Timestamp::parseIso8601(u"2025-01-02T08:00:00.000Z");
const Timestamp kNow = *Timestamp::parseIso8601(u"2025-03-04T14:05:00.000Z");

// The picture is encoded in memory; the buffer writes straight into bytes, which holds the whole
// PNG once save returns.
QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives the lowercase hex form under which the blob store is asked for a picture.
QString sha256Of(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A picture of two colours side by side: the centred square crop keeps both halves.
QImage twoColourPicture(QColor left, QColor right) {
    // With 300 by 200 pixels the centred square is 200 wide and runs from x = 50 to x = 250, so
    // the colour change at x = 150 falls in its middle.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(left);
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x) image.setPixelColor(x, y, right);
    return image;
}

// The dialog over the provider graph of a fresh data layer, with picture files in a temporary
// folder as what the teacher picks, and the crop dialog's first frame (the centred square) as
// what the teacher crops.
class SchoolLogoEditDialogTest : public test::ProviderGraphFixture {
protected:
    // The dialog gets this clock, so a time set on Save equals kNow exactly.
    SchoolLogoEditDialogTest() { clock.set(kNow); }

    AttachmentService& attachments() { return container->read(attachmentServiceProvider); }

    QString writeFile(const char* name, const QByteArray& bytes) { return test::writeFileIn(files, name, bytes); }
    QString writePicture(const char* name, QColor left, QColor right) {
        return writeFile(name, pngOf(twoColourPicture(left, right)));
    }

    // Both functions capture the fixture and read its fields when they are called, so a test may
    // change nextPick or cancelCrop after the dialog has been built.
    SchoolLogoDialogSeams seams() {
        return {[this](QWidget*) { return nextPick; },
                [this](QWidget*, const QByteArray& picture, int maxOutputDimension, const QString& title,
                       double aspectRatio, const QString& hint) -> std::optional<QByteArray> {
                    // Recorded ahead of the cancel check, so a cancelled crop counts as a call
                    // too.
                    cropCalls.push_back({maxOutputDimension, title, aspectRatio, hint});
                    if (cancelCrop) return std::nullopt;
                    const QImage image = QImage::fromData(picture);
                    // The frame is used as constructed, without being moved or resized. A 300 by
                    // 200 picture at ratio 1 gives 200 by 200, which is below the limit of 1024
                    // and keeps its size.
                    return pngOf(ArtworkCropFrame(image.size(), aspectRatio).crop(image, maxOutputDimension));
                }};
    }

    // Hands the dialog the same attachment service the tests use, so it can read what storedLogo
    // wrote. The dialog is not shown here; most tests click its buttons while it is still hidden.
    std::unique_ptr<SchoolLogoEditDialog> dialogFor(std::optional<SchoolLogo> current) {
        return std::make_unique<SchoolLogoEditDialog>(std::move(current), attachments(), clock, seams());
    }

    // The logo stored earlier, as the rail hands it to the dialog.
    SchoolLogo storedLogo(QColor colour) {
        // The blob is really stored, since the dialog gets just a digest and has to load the
        // picture itself. Both times are kEarlier, so a later save shows which of them it changes.
        const auto blob = attachments().storeBlob(pngOf(twoColourPicture(colour, colour)), "image/png");
        EXPECT_TRUE(blob.isSuccess());
        return SchoolLogo{blob.value().sha256, kEarlier, kEarlier};
    }

    bool blobStored(const QString& sha256) { return layer->attachmentBlobs().getBySha256(sha256).isSuccess(); }

    struct CropCall {
        int maxOutputDimension;
        QString title;
        double aspectRatio;
        QString hint;
    };
    test::TempDir files;
    // No value stands for a picker that was closed without a choice.
    std::optional<QString> nextPick;
    bool cancelCrop = false;
    std::vector<CropCall> cropCalls;
};

TEST_F(SchoolLogoEditDialogTest, APickedAndCroppedPictureIsStoredOnSaveAsTheNewLogo) {
    auto dialog = dialogFor(std::nullopt);
    EXPECT_EQ(dialog->caption()->text(), "No logo selected");
    // isHidden tells whether the button itself was hidden. isVisible would be false for all
    // children here, because the dialog was never shown.
    EXPECT_TRUE(dialog->removeImageButton()->isHidden());
    nextPick = writePicture("logo.png", Qt::red, Qt::blue);
    dialog->addImageButton()->click();

    ASSERT_EQ(cropCalls.size(), 1u);
    EXPECT_EQ(cropCalls[0].maxOutputDimension, 1024);
    EXPECT_EQ(cropCalls[0].title, "School Logo");
    EXPECT_EQ(cropCalls[0].aspectRatio, 1.0);
    EXPECT_EQ(cropCalls[0].hint, "Crop the logo into a centered square. Rotate it if needed before saving.");
    // Copied out before Save, as the expected digest and the stored bytes are both compared with
    // it afterwards.
    const QByteArray cropped = *dialog->controller().state().pendingBytes;
    EXPECT_EQ(QImage::fromData(cropped).size(), QSize(200, 200));
    EXPECT_TRUE(dialog->preview()->showsPicture());
    EXPECT_EQ(dialog->caption()->text(), "School Logo");
    EXPECT_FALSE(blobStored(sha256Of(cropped))) << "nothing is stored before Save";

    dialog->saveButton()->click();
    // A first logo gets the time of the save in both of its time fields.
    EXPECT_EQ(dialog->result(), (SchoolLogoDialogResult{SchoolLogo{sha256Of(cropped), kNow, kNow}}));
    EXPECT_EQ(attachments().readBlobBytes(sha256Of(cropped)).value(), cropped);
    EXPECT_EQ(layer->attachmentBlobs().getBySha256(sha256Of(cropped)).value().mimeType, "image/png");
}

TEST_F(SchoolLogoEditDialogTest, RemovingACroppedPictureSavesNoLogoAndStoresNothing) {
    auto dialog = dialogFor(std::nullopt);
    nextPick = writePicture("logo.png", Qt::green, Qt::yellow);
    dialog->addImageButton()->click();
    const QByteArray cropped = *dialog->controller().state().pendingBytes;
    dialog->removeImageButton()->click();
    EXPECT_FALSE(dialog->preview()->showsPicture());
    // Removing the pending crop leaves nothing further to remove, so the button hides. With a
    // stored logo behind the dialog it stays, as the next test shows.
    EXPECT_TRUE(dialog->removeImageButton()->isHidden()) << "there was no stored logo to remove";
    dialog->saveButton()->click();
    // An empty SchoolLogoDialogResult means saved without a logo. That differs from a result of
    // nullopt, which means that nothing was saved.
    EXPECT_EQ(dialog->result(), SchoolLogoDialogResult{});
    EXPECT_FALSE(blobStored(sha256Of(cropped)));
}

TEST_F(SchoolLogoEditDialogTest, PickingAgainAfterRemoveTakesTheRemovalBack) {
    const SchoolLogo current = storedLogo(Qt::gray);
    auto dialog = dialogFor(current);
    EXPECT_TRUE(dialog->preview()->showsPicture());
    dialog->removeImageButton()->click();
    EXPECT_FALSE(dialog->removeImageButton()->isHidden()) << "the stored logo can still be removed";
    EXPECT_EQ(dialog->caption()->text(), "No logo selected");
    nextPick = writePicture("new.png", Qt::cyan, Qt::magenta);
    dialog->addImageButton()->click();
    // Remove set this flag and the new pick has to clear it; pending bytes beside a standing
    // removal would be two opposite orders for Save.
    EXPECT_FALSE(dialog->controller().state().removeRequested);
    const QByteArray cropped = *dialog->controller().state().pendingBytes;
    dialog->saveButton()->click();
    // The first time still comes from the logo the dialog was opened with, even though it was
    // removed in between; the second is the time of the save.
    EXPECT_EQ(dialog->result(), (SchoolLogoDialogResult{SchoolLogo{sha256Of(cropped), kEarlier, kNow}}));
    EXPECT_TRUE(blobStored(sha256Of(cropped)));
}

TEST_F(SchoolLogoEditDialogTest, SaveKeepsOrDropsTheCurrentLogoWhenNothingWasPicked) {
    auto none = dialogFor(std::nullopt);
    none->saveButton()->click();
    EXPECT_EQ(none->result(), SchoolLogoDialogResult{});

    const SchoolLogo current = storedLogo(Qt::darkGreen);
    auto unchanged = dialogFor(current);
    unchanged->saveButton()->click();
    // Saving without any change keeps the digest and the first time but still moves the second
    // time from kEarlier to kNow.
    EXPECT_EQ(unchanged->result(), (SchoolLogoDialogResult{SchoolLogo{current.imageSha256, kEarlier, kNow}}));

    auto removed = dialogFor(current);
    removed->removeImageButton()->click();
    removed->saveButton()->click();
    EXPECT_EQ(removed->result(), SchoolLogoDialogResult{});
}

TEST_F(SchoolLogoEditDialogTest, CancelledPicksAndCropsChangeNothingAndAnEmptyFileShowsTheError) {
    auto dialog = dialogFor(std::nullopt);
    // The three kinds of failure run on one dialog in turn: no file chosen, a crop cancelled, and
    // files that give no bytes. The first two must leave neither pending bytes nor an error.
    nextPick = std::nullopt;
    dialog->addImageButton()->click();
    EXPECT_TRUE(cropCalls.empty());
    nextPick = writePicture("logo.png", Qt::red, Qt::red);
    cancelCrop = true;
    dialog->addImageButton()->click();
    EXPECT_FALSE(dialog->controller().state().pendingBytes.has_value());
    EXPECT_TRUE(dialog->errorText()->isHidden());

    // cancelCrop is still true here, and a cancelled crop shows no error, so the message has to
    // come from the empty file itself.
    nextPick = writeFile("empty.png", {});
    dialog->addImageButton()->click();
    EXPECT_FALSE(dialog->errorText()->isHidden());
    EXPECT_EQ(dialog->errorText()->text(), "Failed to pick image. Please try again.");
    // A failed pick must end the picking state and leave the button enabled, or the user could not
    // follow the message's advice to try again.
    EXPECT_TRUE(dialog->addImageButton()->isEnabled());
    EXPECT_FALSE(dialog->controller().state().picking);

    nextPick = QString::fromStdString((files / "missing.png").string());
    cancelCrop = false;
    dialog->addImageButton()->click();
    EXPECT_EQ(dialog->controller().state().error, SchoolLogoEditError::pickedFileUnreadable);
    // The one call is the cancelled crop of logo.png. Neither the empty nor the missing file got
    // as far as the crop.
    EXPECT_EQ(cropCalls.size(), 1u);
}

TEST_F(SchoolLogoEditDialogTest, ACropThatCannotBeStoredKeepsTheDialogOpenForAnotherTry) {
    auto dialog = dialogFor(std::nullopt);
    nextPick = writePicture("logo.png", Qt::red, Qt::blue);
    dialog->addImageButton()->click();
    // A file where the attachments folder belongs: the picture's file cannot be written.
    const QString attachmentsFolder = directories.getAppDataDirectory().value() + QStringLiteral("/attachments");
    // The folder has to go first, because QFile::copy does not overwrite an existing path.
    QDir(attachmentsFolder).removeRecursively();
    writeFile("unused", {});
    ASSERT_TRUE(QFile::copy(QString::fromStdString((files / "unused").string()), attachmentsFolder));
    dialog->show();
    dialog->saveButton()->click();
    EXPECT_TRUE(dialog->isVisible());
    // The failed save must leave no result and keep the pending bytes, so that the second click
    // can store the same crop without another pick.
    EXPECT_EQ(dialog->result(), std::nullopt);
    EXPECT_EQ(dialog->errorText()->text(), "Failed to pick image. Please try again.");
    EXPECT_FALSE(dialog->errorText()->isHidden());
    EXPECT_TRUE(dialog->controller().state().pendingBytes.has_value());

    // Clears the path again so that the attachments folder can be created there.
    ASSERT_TRUE(QFile::remove(attachmentsFolder));
    dialog->saveButton()->click();
    ASSERT_TRUE(dialog->result().has_value());
    EXPECT_TRUE(blobStored(*dialog->result()->logo->imageSha256));
}

TEST_F(SchoolLogoEditDialogTest, ALogoWhosePictureCannotBeReadShowsTheIconAndCanStillBeRemoved) {
    // A digest of the right length, 64 hex digits, for which no blob was stored. The logo still
    // counts as present, so Remove is offered although there is no picture to show.
    const SchoolLogo lost{QString(64, QChar('a')), kEarlier, kEarlier};
    auto dialog = dialogFor(lost);
    EXPECT_FALSE(dialog->preview()->showsPicture());
    EXPECT_EQ(dialog->caption()->text(), "No logo selected");
    EXPECT_FALSE(dialog->removeImageButton()->isHidden());
}

TEST_F(SchoolLogoEditDialogTest, CancelClosesWithoutAResult) {
    auto dialog = dialogFor(storedLogo(Qt::blue));
    dialog->removeImageButton()->click();
    dialog->cancelButton()->click();
    EXPECT_EQ(dialog->result(), std::nullopt);
    // The qualified call reaches Qt's own result code, which the dialog's result() hides.
    EXPECT_EQ(dialog->QDialog::result(), QDialog::Rejected);
}

TEST_F(SchoolLogoEditDialogTest, TheRailsOpenerAppliesASavedResultThroughTheNotifier) {
    // The notifier is made again after each change of the stored logo, so it is read afresh.
    auto notifier = [this]() -> SchoolLogoNotifier& { return container->read(schoolLogoNotifierProvider); };
    // The stored logo loads asynchronously, so wait until the notifier has data before opening the
    // dialog.
    ASSERT_TRUE(spinUntil([&] { return notifier().state().hasData(); }));
    nextPick = writePicture("logo.png", Qt::red, Qt::blue);
    // Registered ahead of the opener, which returns after the dialog has closed. The same order is
    // kept for the two later openings.
    test::whenModalOpens<SchoolLogoEditDialog>([](SchoolLogoEditDialog& dialog) {
        dialog.addImageButton()->click();
        dialog.saveButton()->click();
    });
    openSchoolLogoDialog(*container, nullptr, seams());
    const std::optional<SchoolLogo> saved = layer->schoolLogo().get().value();
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(blobStored(*saved->imageSha256));
    // The data layer already holds the logo when the opener returns, while the notifier is made
    // again and may need a few turns of the event loop to show it.
    ASSERT_TRUE(spinUntil([&] { return notifier().state().hasData() && notifier().state().data() == saved; }));

    test::whenModalOpens<SchoolLogoEditDialog>([](SchoolLogoEditDialog& dialog) { dialog.reject(); });
    openSchoolLogoDialog(*container, nullptr, seams());
    EXPECT_EQ(layer->schoolLogo().get().value(), saved);

    test::whenModalOpens<SchoolLogoEditDialog>([](SchoolLogoEditDialog& dialog) {
        EXPECT_TRUE(dialog.preview()->showsPicture());
        dialog.removeImageButton()->click();
        dialog.saveButton()->click();
    });
    openSchoolLogoDialog(*container, nullptr, seams());
    EXPECT_EQ(layer->schoolLogo().get().value(), std::nullopt);
    // saved is a copy taken before the removal, so its digest can still be looked up after the
    // logo is gone.
    EXPECT_FALSE(blobStored(*saved->imageSha256)) << "the picture no longer used is released";
}

TEST_F(SchoolLogoEditDialogTest, LooksAsDesignedInEachThemeAndLanguage) {
    const SchoolLogo current = storedLogo(QColor(0x2a, 0x4e, 0xa8));
    for (const test::Look look : test::kAllLooks) {
        // Theme and texts are set before the dialog is built, so that its widgets are created with
        // them.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        for (const bool withLogo : {true, false}) {
            auto dialog = dialogFor(withLogo ? std::optional(current) : std::nullopt);
            if (!withLogo) {
                // The dialog without a logo is first given an unreadable pick, so its reference
                // image includes the error text as well.
                nextPick = writeFile("empty.png", {});
                dialog->addImageButton()->click();
            }
            dialog->show();
            QApplication::processEvents();
            EXPECT_TRUE(test::matchesThemedReference(dialog->grab().toImage(),
                                                     withLogo ? "school_logo_dialog" : "school_logo_dialog_empty",
                                                     look.dark, look.malay));
        }
    }
}

}  // namespace
}  // namespace school_logo_edit_dialog_test
}  // namespace sk
