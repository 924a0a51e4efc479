/*
 * Tests the input that takes images only, through the whole way of a pick: limit, crop, captions,
 * processing and storing. Cropping and caption dialogs get their answers from a queue filled
 * before addFiles, used up in the order of the picked files. One file that is cancelled or fails
 * does not stop the others. While a batch runs, the tracker reports the fill as busy and a
 * placeholder stands for the image in work, and afterwards the reported value matches the stored
 * hashes. Keyboard use and the modes outside a fill come last.
 */
#include "ui/fields/attachments/attachment_input_fixture.h"

#include "ui/dialogs/crop_answer.h"
#include "ui/dialogs/image_caption_dialog.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/fields/attachments/note_card_tiles.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace image_field_input_test {
namespace {

using enum FormFieldType;
using test::pickedBytes;

class ImageFieldInputTest : public test::AttachmentInputFixture {
protected:
    // Reads the stored bytes back and decodes them, so the size is that of the saved image and not
    // of the picked one. Bytes that do not decode give an empty size.
    static QSize storedSize(const AttachmentWithBlob& attachment, AttachmentService& service) {
        return QImage::fromData(service.readBlobBytes(attachment.blob.sha256).value()).size();
    }
};

TEST_F(ImageFieldInputTest, WithRoomForOneThePickerTakesOneFileAndNoCounterShows) {
    // With no maxCount the field takes one image, which is why the picker is not asked for many.
    show(image, "{}");
    EXPECT_EQ(input->addButton()->text(), "Add Image");
    EXPECT_FALSE(countShown());
    ASSERT_TRUE(addFiles({pickedBytes("a.png", pngBytes())}));
    ASSERT_EQ(picker.asked().size(), 1u);
    EXPECT_FALSE(picker.asked()[0].many);
    EXPECT_EQ(picker.asked()[0].extensions, pictureFileExtensions());
    EXPECT_EQ(storedNames(), QStringList{"a.png"});
    EXPECT_FALSE(addOffered()) << "the field is full";
    // What the input reported last must name exactly the stored blobs, in their order.
    EXPECT_EQ(lastValue(), storedHashes());
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(ImageFieldInputTest, WithThreeAllowedAndOneStoredTwoPickedAreBothAdded) {
    // One of three places is taken, so the two picked below fit exactly and fill the field.
    store(pngBytes(Qt::red), "a.png");
    show(image, R"({"maxCount": 3})");
    EXPECT_EQ(input->addButton()->text(), "Add More Images");
    EXPECT_EQ(countText(), "1/3");
    ASSERT_TRUE(addFiles({pickedBytes("b.png", pngBytes(Qt::green)), pickedBytes("c.png", pngBytes(Qt::blue))}));
    EXPECT_TRUE(picker.asked()[0].many);
    EXPECT_EQ(storedNames(), (QStringList{"a.png", "b.png", "c.png"}));
    EXPECT_EQ(countText(), "3/3");
    EXPECT_FALSE(addOffered());
    EXPECT_EQ(storedTileCount(), 3);
    EXPECT_EQ(lastValue(), storedHashes());
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(ImageFieldInputTest, WithTwoStoredThreePickedWarnAndTheFirstIsAdded) {
    store(pngBytes(Qt::red), "a.png");
    store(pngBytes(Qt::green), "b.png");
    show(image, R"({"maxCount": 3})");
    // Room for 3 - 2 = 1. The first of the three is taken and the rest are dropped with a single
    // warning for the whole pick.
    ASSERT_TRUE(addFiles({pickedBytes("c.png", pngBytes(Qt::blue)), pickedBytes("d.png", pngBytes(Qt::yellow)),
                          pickedBytes("e.png", pngBytes(Qt::cyan))}));
    EXPECT_EQ(warnings, QStringList{"Maximum of 3 images allowed"});
    EXPECT_EQ(storedNames(), (QStringList{"a.png", "b.png", "c.png"}));
}

TEST_F(ImageFieldInputTest, ARatioWithForceSquareCropCropsAtTheRatioWithTheSquareHint) {
    // Both a ratio and the square flag are set. The ratio decides the shape, while the flag still
    // brings up the text about a square.
    show(image, R"({"cropAspectRatio": 1.5, "forceSquareCrop": true, "cropMaxOutputDimension": 120})");
    fields.desktop.answerModal([](QDialog& dialog) {
        auto& crop = dynamic_cast<ArtworkCropDialog&>(dialog);
        EXPECT_EQ(crop.windowTitle(), "Crop Image: square.png") << "titled with the file without a label";
        // The labels are searched by their text, so the hint may stand anywhere in the dialog.
        bool hinted = false;
        for (const QLabel* label : crop.findChildren<QLabel*>())
            hinted = hinted || label->text() == "Crop the image to a square so it fits the side header block.";
        EXPECT_TRUE(hinted);
        return test::useCroppedImage(crop);
    });
    ASSERT_TRUE(addFiles({pickedBytes("square.png", pngBytes(Qt::darkGreen, {300, 300}))}));
    ASSERT_EQ(stored().size(), 1u);
    const QSize size = storedSize(stored()[0], attachments);
    // The longer edge is held to 120, so at 1.5 the height comes to 120 / 1.5 = 80.
    EXPECT_EQ(size.width(), 120) << "held to the largest output edge";
    // One pixel of rounding is allowed: 120 / 79 is about 1.519 and 120 / 81 about 1.481, both
    // within 0.02.
    EXPECT_NEAR(double(size.width()) / size.height(), 1.5, 0.02);
}

TEST_F(ImageFieldInputTest, ACancelledSecondCropOfThreeKeepsTheFirstAndThird) {
    show(image, R"({"maxCount": 5, "forceSquareCrop": true})");
    // One answer for each picked image, in order; the middle one cancels and leaves out only
    // b.png.
    fields.desktop.answerModal(test::useCroppedImage);
    fields.desktop.answerModal(QDialog::Rejected);
    fields.desktop.answerModal(test::useCroppedImage);
    ASSERT_TRUE(addFiles({pickedBytes("a.png", pngBytes(Qt::red, {80, 60})),
                          pickedBytes("b.png", pngBytes(Qt::green, {80, 60})),
                          pickedBytes("c.png", pngBytes(Qt::blue, {80, 60}))}));
    EXPECT_EQ(storedNames(), (QStringList{"a.png", "c.png"}));
    for (const AttachmentWithBlob& attachment : stored()) {
        const QSize size = storedSize(attachment, attachments);
        // The picked images are 80 by 60, so equal edges can only come from the crop.
        EXPECT_EQ(size.width(), size.height()) << "cropped square";
    }
}

TEST_F(ImageFieldInputTest, CaptionsAreAskedBeforeAnyProcessing) {
    show(image, R"({"maxCount": 3, "captionsEnabled": true})");
    // The first caption has blanks around it, which are trimmed before storing. The second is
    // empty and is stored as no caption at all.
    for (const char* caption : {"  Front  ", ""}) {
        fields.desktop.answerModal([this, caption](QDialog& dialog) {
            auto& captionDialog = dynamic_cast<ImageCaptionDialog&>(dialog);
            // Checked in both dialogs. In the second one it shows that the first image has not
            // been started either, so all captions are asked before the batch begins.
            EXPECT_TRUE(placeholders.state().isEmpty());
            EXPECT_FALSE(fillIsBusy());
            EXPECT_TRUE(stored().empty());
            captionDialog.captionField()->setText(caption);
            captionDialog.confirmButton()->click();
            return captionDialog.result();
        });
    }
    ASSERT_TRUE(addFiles({pickedBytes("a.png", pngBytes(Qt::red)), pickedBytes("b.png", pngBytes(Qt::green))}));
    ASSERT_EQ(stored().size(), 2u);
    EXPECT_EQ(stored()[0].link.caption, "Front");
    EXPECT_EQ(stored()[1].link.caption, std::nullopt) << "an empty caption is none";
}

TEST_F(ImageFieldInputTest, OneFailedPreparationOfThreeStoresTwoAndWarns) {
    show(image, R"({"maxCount": 3})");
    // The failing file is in the middle, so the third one shows that the batch goes on after a
    // failure.
    ASSERT_TRUE(addFiles({pickedBytes("a.png", pngBytes(Qt::red)), pickedBytes("x.png", "not a picture"),
                          pickedBytes("c.png", pngBytes(Qt::blue))}));
    EXPECT_EQ(storedNames(), (QStringList{"a.png", "c.png"}));
    EXPECT_EQ(warnings, QStringList{"Unable to process image x.png."});
}

TEST_F(ImageFieldInputTest, TheFillIsBusyForTheWholeBatchWithOnePlaceholderAtATime) {
    show(image, R"({"maxCount": 3})");
    std::vector<bool> busy;
    // Notes the busy state at each change of the tracker. A task for each image would give true
    // and false in turn, three times over.
    QObject::connect(&tracker, &ProviderState::changed, [this, &busy] { busy.push_back(fillIsBusy()); });
    qsizetype mostPlaceholders = 0;
    // Keeps the highest number of placeholders seen at once, as they come and go during the batch
    // and are gone at its end.
    QObject::connect(&placeholders, &ProviderState::changed,
                     [this, &mostPlaceholders] { mostPlaceholders = std::max(mostPlaceholders, placeholders.state().size()); });
    std::vector<bool> buttonBusy;
    QObject::connect(&input->controller(), &AttachmentFieldController::changed, [this, &buttonBusy] {
        if (buttonBusy.empty() || buttonBusy.back() != input->addButton()->isBusy())
            buttonBusy.push_back(input->addButton()->isBusy());
    });
    ASSERT_TRUE(addFiles({pickedBytes("a.png", pngBytes(Qt::red)), pickedBytes("b.png", pngBytes(Qt::green)),
                          pickedBytes("c.png", pngBytes(Qt::blue))}));
    EXPECT_EQ(busy, (std::vector<bool>{true, false})) << "one task from the first image to the last";
    // The images are worked on one after another, so three picks never show more than one
    // placeholder together.
    EXPECT_EQ(mostPlaceholders, 1);
    EXPECT_EQ(storedNames(), (QStringList{"a.png", "b.png", "c.png"}));
    EXPECT_FALSE(addOffered());
    EXPECT_FALSE(input->addButton()->isBusy());
}

TEST_F(ImageFieldInputTest, AddingAndRemovingWorkFromTheKeyboard) {
    store(pngBytes(Qt::red), "a.png");
    show(image, R"({"maxCount": 3})");
    // Qt gives the keyboard focus only within the active window, so the window is made active
    // before setFocus.
    QApplication::setActiveWindow(&window);
    input->addButton()->setFocus();
    // Queued first, because the key press below opens the picker and needs its answer.
    picker.answer({pickedBytes("b.png", pngBytes(Qt::green))});
    QTest::keyClick(input->addButton(), Qt::Key_Space);
    // The second image can be stored before the batch has ended, so the wait covers both.
    ASSERT_TRUE(settleUntil([this] { return stored().size() == 2 && !fillIsBusy(); }));
    settle();
    ASSERT_EQ(storedTileCount(), 2);

    // Fetched after the image was added, when the tiles are up to date. It is the tile of a.png.
    StoredAttachmentTile* first = input->tileArea()->storedTiles()[0];
    first->setFocus();
    fields.desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Remove Image");
        // The dialog is shown inside the answer so that it can take the key press; Return then
        // confirms the removal and sets the result.
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Return);
        return dialog.result();
    });
    // Delete on the tile only asks; the image goes once the dialog above is confirmed.
    QTest::keyClick(first, Qt::Key_Delete);
    settle();
    EXPECT_EQ(storedNames(), QStringList{"b.png"});
    EXPECT_EQ(storedTileCount(), 1);
    EXPECT_EQ(lastValue(), storedHashes());
}

TEST_F(ImageFieldInputTest, OutsideAFillATapViewsAndNothingCanBeAddedOrRemoved) {
    store(pngBytes(Qt::red), "a.png");
    // Captions are enabled, yet in a locked field a click opens the viewer and not the caption
    // dialog.
    show(image, R"({"maxCount": 3, "captionsEnabled": true})", FieldDisplayMode::locked);
    EXPECT_FALSE(addOffered());
    // The count still shows outside a fill when more than one image is allowed.
    EXPECT_EQ(countText(), "1/3");
    auto* tile = qobject_cast<ImageAttachmentTile*>(input->tileArea()->storedTiles()[0]);
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->findChild<QToolButton*>("attachment-remove")->isVisibleTo(tile));
    fields.desktop.answerModal(QDialog::Rejected);
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_EQ(fields.desktop.asked().size(), 1u);
    EXPECT_EQ(fields.desktop.asked()[0].dialogClass, "sk::AppImageViewerDialog");
    // No second answer is queued and nothing may be removed: the key has no effect in this mode.
    QTest::keyClick(tile, Qt::Key_Delete);
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(ImageFieldInputTest, AnEmptyFieldOutsideAFillSaysSo) {
    show(image, "{}", FieldDisplayMode::readOnly);
    EXPECT_TRUE(input->emptyLabel()->isVisibleTo(input.get()));
    EXPECT_EQ(input->emptyLabel()->text(), "No images attached.");
    EXPECT_FALSE(countShown());
    // With nothing to show the tile area is hidden, and the text takes its place.
    EXPECT_FALSE(input->tileArea()->isVisibleTo(input.get()));
}

}  // namespace
}  // namespace image_field_input_test
}  // namespace sk
