/*
 * Tests the input that takes both images and PDFs, from picking to captions, warnings and opening
 * a tile. Answers for the modal dialogs are queued before the action that opens them and are used
 * up in order, and the desktop fake keeps the class of each dialog asked. Images go through the
 * caption dialog when captions are enabled, while PDFs are added without one. After an action the
 * tests read the stored links and the texts of the input.
 */
#include "ui/fields/attachments/attachment_input_fixture.h"

#include "ui/dialogs/image_caption_dialog.h"
#include "ui/fields/attachments/attachment_file_details_dialog.h"
#include "ui/fields/attachments/note_card_tiles.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace file_and_images_field_input_test {
namespace {

using enum FormFieldType;
using test::pickedBytes;

class FileAndImagesFieldInputTest : public test::AttachmentInputFixture {
protected:
    // Null for an index past the end or a tile of another type.
    MixedAttachmentTile* tile(int index) const {
        return qobject_cast<MixedAttachmentTile*>(input->tileArea()->storedTiles().value(index));
    }
    // Class names in the order the dialogs were asked, counted from the start of the test and not
    // from the last show.
    QStringList modalsAsked() const {
        QStringList dialogs;
        for (const auto& asked : fields.desktop.asked()) dialogs << asked.dialogClass;
        return dialogs;
    }
};

TEST_F(FileAndImagesFieldInputTest, TwoImagesAndAPdfOpenTwoCaptionDialogs) {
    show(fileAndImages, R"({"maxCount": 5, "captionsEnabled": true})");
    EXPECT_EQ(input->addButton()->text(), "Add Files & Images");
    // Two answers for three files: the PDF lies between the images and must not use one up, or
    // "Right" would end up elsewhere.
    for (const char* caption : {"Left", "Right"}) {
        fields.desktop.answerModal([caption](QDialog& dialog) {
            auto& captionDialog = dynamic_cast<ImageCaptionDialog&>(dialog);
            EXPECT_EQ(captionDialog.titleLabel()->text(), "Add Image Caption");
            captionDialog.captionField()->setText(caption);
            captionDialog.confirmButton()->click();
            // The click on confirm sets the dialog's result, which is handed back as the answer of
            // the modal call.
            return captionDialog.result();
        });
    }
    ASSERT_TRUE(addFiles({pickedBytes("left.png", pngBytes(Qt::red)), pickedBytes("sheet.pdf", pdfBytes()),
                          pickedBytes("right.png", pngBytes(Qt::blue))}));
    EXPECT_EQ(modalsAsked(), (QStringList{"sk::ImageCaptionDialog", "sk::ImageCaptionDialog"}));
    // The picker is offered PDF together with the picture extensions, PDF first.
    EXPECT_EQ(picker.asked()[0].extensions,
              (QStringList{"pdf", "jpg", "jpeg", "png", "gif", "webp", "bmp", "heic", "heif", "avif", "tif", "tiff", "svg"}));
    ASSERT_EQ(stored().size(), 3u);
    // The stored order is the picked order, with the PDF kept between the two images.
    EXPECT_EQ(storedNames(), (QStringList{"left.png", "sheet.pdf", "right.png"}));
    EXPECT_EQ(stored()[0].link.caption, "Left");
    EXPECT_EQ(stored()[1].link.caption, std::nullopt);
    EXPECT_EQ(stored()[1].blob.mimeType, "application/pdf");
    EXPECT_EQ(stored()[2].link.caption, "Right");
    EXPECT_EQ(input->addButton()->text(), "Add More Files & Images");
}

TEST_F(FileAndImagesFieldInputTest, ADamagedImageIsToldAndTheOthersAreAdded) {
    show(fileAndImages, R"({"maxCount": 3})");
    // The name says PNG but the bytes are plain text, so the file passes as an image by name and
    // fails when processed. The PDF after it still goes in.
    ASSERT_TRUE(addFiles({pickedBytes("x.png", "no picture here"), pickedBytes("sheet.pdf", pdfBytes())}));
    EXPECT_EQ(warnings, QStringList{"Unable to process attachment x.png. Please use an image or PDF file."});
    EXPECT_EQ(storedNames(), QStringList{"sheet.pdf"});
}

TEST_F(FileAndImagesFieldInputTest, ACaptionedImageEditsInAFillAndIsViewedElsewhereWhileAPdfShowsItsDetails) {
    // Tile 0 is the captioned image and tile 1 the PDF, for both halves of the test.
    store(pngBytes(), "sunset.png", QStringLiteral("Sunset"));
    store(pdfBytes(), "sheet.pdf", std::nullopt, "application/pdf");
    show(fileAndImages, R"({"maxCount": 3, "captionsEnabled": true})");
    ASSERT_NE(tile(1), nullptr);
    fields.desktop.answerModal([](QDialog& dialog) {
        auto& captionDialog = dynamic_cast<ImageCaptionDialog&>(dialog);
        EXPECT_EQ(captionDialog.titleLabel()->text(), "Edit Image Caption");
        EXPECT_EQ(captionDialog.captionField()->text(), "Sunset");
        // Rejecting stands for a cancelled edit; the caption is read again at the end to see that
        // it stayed.
        return int(QDialog::Rejected);
    });
    fields.desktop.answerModal([](QDialog& dialog) {
        // The details dialog opened from this input is 320 wide inside, against 340 from the file
        // input.
        EXPECT_EQ(dynamic_cast<AttachmentFileDetailsDialog&>(dialog).sizeLabel()->width(), 320);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(tile(0), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(tile(1), Qt::LeftButton, {}, QPoint(50, 50));

    // Shown again in a locked mode, so the tiles are looked up anew. The same image now opens the
    // viewer instead of the caption editor, and the PDF opens its details as before.
    show(fileAndImages, R"({"maxCount": 3, "captionsEnabled": true})", FieldDisplayMode::locked);
    fields.desktop.answerModal(QDialog::Rejected);
    fields.desktop.answerModal(QDialog::Accepted);
    // Return and Space open a tile just as the clicks did above.
    QTest::keyClick(tile(0), Qt::Key_Return);
    QTest::keyClick(tile(1), Qt::Key_Space);
    // All four dialogs of the test, two from the fill and two from the locked field.
    EXPECT_EQ(modalsAsked(), (QStringList{"sk::ImageCaptionDialog", "sk::AttachmentFileDetailsDialog",
                                          "sk::AppImageViewerDialog", "sk::AttachmentFileDetailsDialog"}));
    EXPECT_EQ(stored()[0].link.caption, "Sunset") << "a cancelled edit keeps the caption";
}

TEST_F(FileAndImagesFieldInputTest, WithRoomForOneAndOneStoredTheCountShowsAndNothingMoreCanBeAdded) {
    store(pngBytes(), "a.png");
    // With no maxCount the limit is one, so the single stored image already fills the field. Here
    // the count is shown even at that limit, unlike in the file input.
    show(fileAndImages, "{}");
    EXPECT_TRUE(countShown());
    EXPECT_EQ(countText(), "1/1");
    EXPECT_FALSE(addOffered());
}

TEST_F(FileAndImagesFieldInputTest, AnEmptyFieldOutsideAFillSaysSoAndWithoutRoomForMoreNoCountShows) {
    // Same empty options but nothing stored: the count stays hidden and the empty text takes its
    // place.
    show(fileAndImages, "{}", FieldDisplayMode::readOnly);
    EXPECT_TRUE(input->emptyLabel()->isVisibleTo(input.get()));
    EXPECT_EQ(input->emptyLabel()->text(), "No files or images attached.");
    EXPECT_FALSE(countShown());
    EXPECT_FALSE(addOffered());
}

}  // namespace
}  // namespace file_and_images_field_input_test
}  // namespace sk
