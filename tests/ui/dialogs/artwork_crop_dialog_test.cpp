/*
 * Checks the cropping of a picture to a fixed ratio, first in the frame's arithmetic and then in
 * the dialog around it. ArtworkCropFrame works in the pixels of the turned picture and needs no
 * widget. The dialog reads the bytes in the background, creates the frame and its view when that
 * is done, and crops in the background once the user confirms. Tests therefore wait for decoding
 * before they touch the frame, and for the crop before they read the result. A finished crop
 * accepts the dialog, and a failed one leaves it open with a message.
 */
#include "ui/dialogs/artwork_crop_dialog.h"

#include "ui/dialogs/artwork_crop_view.h"
#include "ui/dialogs/crop_answer.h"
#include "ui/dialogs/modal_answer.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QBuffer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTransform>

#include <gtest/gtest.h>

namespace sk {
namespace artwork_crop_dialog_test {
namespace {

// PNG keeps each pixel exactly, so tests may compare colours and whole pictures after the round
// trip.
QByteArray pngOfPicture(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture whose left half is red and right half blue.
QImage halvesPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x) image.setPixelColor(x, y, Qt::blue);
    return image;
}

// A picture of four quarters: red, green on top; blue, yellow below.
QImage quartersPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width() / 2, h = size.height() / 2;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, y < h ? (x < w ? Qt::red : Qt::green) : (x < w ? Qt::blue : Qt::yellow));
    return image;
}

// The dialog's PNG as a picture of plain pixels.
QImage croppedOf(const ArtworkCropDialog& dialog) {
    // Converted to the format the pictures above use, because QImage's == fails on different
    // formats even when the colours agree. Without a crop the result is a null image.
    return dialog.croppedPicture() ? QImage::fromData(*dialog.croppedPicture()).convertToFormat(QImage::Format_RGB32)
                                   : QImage();
}

// The ratio is width divided by height, and the limit is the most pixels the longer side of the
// result may have.
struct CropCase {
    QSize picture;
    double aspectRatio;
    int limit;
    QSize expected;
};

TEST(ArtworkCropFrameTest, TheFirstFrameIsTheLargestCentredOneAndTheCropIsNeverEnlarged) {
    // A 300 by 200 picture at ratio 1 gives 200 by 200, which stays below the limit and is not
    // scaled up. 3000 by 2000 gives 2000 by 2000, scaled down to 1024; 4000 by 800 at ratio 5 is
    // halved to 2000 by 400.
    for (const CropCase& row : {CropCase{{300, 200}, 1.0, 1024, {200, 200}}, CropCase{{200, 300}, 1.0, 1024, {200, 200}},
                                CropCase{{3000, 2000}, 1.0, 1024, {1024, 1024}},
                                CropCase{{4000, 800}, 5.0, 2000, {2000, 400}}}) {
        const QImage picture = halvesPicture(row.picture);
        const ArtworkCropFrame frame(picture.size(), row.aspectRatio);
        EXPECT_EQ(frame.crop(picture, row.limit).size(), row.expected) << row.picture.width() << "x" << row.picture.height();
    }
}

TEST(ArtworkCropFrameTest, TurnsMovesAndCornerDragsKeepTheRatioInsideThePicture) {
    ArtworkCropFrame frame(QSize(400, 200), 1.0);
    // The height limits the square to 200, centred at (400 - 200) / 2 = 100.
    EXPECT_EQ(frame.frame(), QRectF(100, 0, 200, 200));
    frame.moveBy({500, 50});
    // A move stops at the edge: x goes no further than 400 - 200, and y has no room at all.
    EXPECT_EQ(frame.frame(), QRectF(200, 0, 200, 200));
    frame.dragCorner(Qt::TopLeftCorner, {350, 150}, 20);
    // The opposite corner at (400, 200) stays put while the top left one is dragged, so the square
    // measures 50.
    EXPECT_EQ(frame.frame(), QRectF(350, 150, 50, 50));
    frame.dragCorner(Qt::TopLeftCorner, {390, 195}, 20);
    // The drag asks for 10 by 5, but the width is held at 20, measured back from the fixed corner.
    EXPECT_EQ(frame.frame(), QRectF(380, 180, 20, 20)) << "no smaller than the least width";
    frame.dragCorner(Qt::TopLeftCorner, {-100, -100}, 20);
    // Up to the fixed corner there are only 200 px of height, and the ratio limits the width to
    // the same.
    EXPECT_EQ(frame.frame(), QRectF(200, 0, 200, 200)) << "no larger than the picture";
    frame.turnRight();
    EXPECT_EQ(frame.turnedSize(), QSize(200, 400));
    // A turn does not carry the frame along, which would put it at y = 200. It starts again as the
    // largest centred one, at (400 - 200) / 2 = 100.
    EXPECT_EQ(frame.frame(), QRectF(0, 100, 200, 200));
    const QImage turned = frame.crop(halvesPicture({400, 200}), 1024);
    // In the turned picture red meets blue at y = 200. The frame starts at 100, so the border lies
    // in the middle of the crop, and rows 10 and 190 are well clear of it.
    EXPECT_EQ(turned.pixelColor(100, 10), QColor(Qt::red)) << "the left half is on top after a right turn";
    EXPECT_EQ(turned.pixelColor(100, 190), QColor(Qt::blue));
    frame.turnLeft();
    // Turns are counted from the original position, so a left turn cancels a right one.
    EXPECT_EQ(frame.quarterTurns(), 0);
}


struct DialogCropCase {
    QSize picture;
    double aspectRatio;
    QSize expected;
};

TEST(ArtworkCropDialogTest, TheCropComesBackAsAPngNoLongerThanTheLimitAndNeverEnlarged) {
    for (const DialogCropCase& row : {DialogCropCase{{4000, 800}, 5.0, {2000, 400}},
                                      DialogCropCase{{1000, 500}, 2.0, {1000, 500}}}) {
        ArtworkCropDialog dialog(pngOfPicture(halvesPicture(row.picture)), 2000, "Header Image", row.aspectRatio, {});
        // Before decoding has finished there is no frame to ask for.
        ASSERT_TRUE(test::waitUntilDecoded(dialog));
        ASSERT_NE(dialog.frame(), nullptr);
        EXPECT_EQ(dialog.frame()->frame().size(), QSizeF(row.picture)) << "the frame starts on the whole picture";
        EXPECT_EQ(test::useCroppedImage(dialog), QDialog::Accepted);
        ASSERT_TRUE(dialog.croppedPicture().has_value());
        EXPECT_TRUE(dialog.croppedPicture()->startsWith("\x89PNG"));
        // 4000 by 800 is over the limit of 2000 and is halved, while 1000 by 500 keeps its size.
        EXPECT_EQ(croppedOf(dialog).size(), row.expected) << row.picture.width() << "x" << row.picture.height();
    }
}

TEST(ArtworkCropDialogTest, TwoLeftTurnsGiveTheFramedPictureTurnedHalfway) {
    const QImage picture = quartersPicture({200, 100});
    ArtworkCropDialog dialog(pngOfPicture(picture), 2000, "Header Image", 2.0, {});
    ASSERT_TRUE(test::waitUntilDecoded(dialog));
    dialog.rotateLeftButton()->click();
    dialog.rotateLeftButton()->click();
    // Two left turns count as 2, not -2. With the picture back at 200 by 100, the frame of ratio 2
    // covers all of it again, so the crop can be compared with the whole picture turned by 180
    // degrees.
    EXPECT_EQ(dialog.frame()->quarterTurns(), 2);
    EXPECT_EQ(test::useCroppedImage(dialog), QDialog::Accepted);
    EXPECT_EQ(croppedOf(dialog), picture.transformed(QTransform().rotate(180)));
}

TEST(ArtworkCropDialogTest, WhileTheCropRunsTheButtonsRestAndASecondPressCropsNothingMore) {
    ArtworkCropDialog dialog(pngOfPicture(halvesPicture({3000, 1000})), 2000, "Header Image", 3.0, {});
    dialog.show();
    ASSERT_TRUE(test::waitUntilDecoded(dialog));
    // Set up before the first press, so that it counts each time the dialog finishes.
    QSignalSpy closed(&dialog, &QDialog::finished);
    QTest::mouseClick(dialog.confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog.isProcessing());
    for (QPushButton* button : {dialog.rotateLeftButton(), dialog.rotateRightButton(), dialog.cancelButton(),
                                dialog.confirmButton()})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    EXPECT_EQ(dialog.confirmButton()->iconSize(), QSize(16, 16)) << "the progress ring";
    // Mouse, Enter and a turn are all tried while the crop runs. None may start another crop or
    // change the frame the running one was made from.
    QTest::mouseClick(dialog.confirmButton(), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::mouseClick(dialog.rotateLeftButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntilCropped(dialog));
    // Lets a second finish that is still in the event queue arrive before the count is read.
    QApplication::processEvents();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.frame()->quarterTurns(), 0);
    // At ratio 3 the frame is the whole 3000 by 1000 picture. Scaled to 2000 wide, its height of
    // 666.67 is rounded to 667.
    EXPECT_EQ(croppedOf(dialog).size(), QSize(2000, 667));
}

TEST(ArtworkCropDialogTest, CancelEscapeOrClosingGivesNoPictureEvenWithACropUnderWay) {
    const QByteArray picture = pngOfPicture(halvesPicture({120, 120}));
    // Escape is sent without waiting for the picture, so the dialog must also close while it may
    // still be decoding.
    test::whenModalOpens<ArtworkCropDialog>([](ArtworkCropDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(showTemplateArtworkCropDialog(nullptr, picture, 1024, "Logo", 1.0), std::nullopt);
    test::whenModalOpens<ArtworkCropDialog>([](ArtworkCropDialog& dialog) {
        ASSERT_TRUE(test::waitUntilDecoded(dialog));
        dialog.cancelButton()->click();
    });
    EXPECT_EQ(showTemplateArtworkCropDialog(nullptr, picture, 1024, "Logo", 1.0), std::nullopt);

    ArtworkCropDialog dialog(pngOfPicture(halvesPicture({2400, 1200})), 2000, "Header Image", 2.0, {});
    dialog.show();
    ASSERT_TRUE(test::waitUntilDecoded(dialog));
    dialog.confirmButton()->click();
    dialog.close();
    // The dialog is closed already, but its crop still runs to the end. Waiting for it gives the
    // late result its chance to change the outcome, which must stay rejected and empty.
    ASSERT_TRUE(test::waitUntilCropped(dialog));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.croppedPicture(), std::nullopt) << "the crop of a closed dialog is dropped";
}

TEST(ArtworkCropDialogTest, WithoutAHintTheBannerHintShowsForEveryRatio) {
    // The hint does not depend on the ratio: the wide one, about 5.04, and the square one give the
    // same text.
    for (const double ratio : {827.0 / 164, 1.0}) {
        ArtworkCropDialog dialog(pngOfPicture(halvesPicture({200, 200})), 2000, "Header Image", ratio, {});
        EXPECT_EQ(dialog.hintLabel()->text(), "Adjust the frame to fit the banner area before saving.") << ratio;
    }
    ArtworkCropDialog hinted(pngOfPicture(halvesPicture({200, 200})), 1024, "School Logo", 1.0, "Crop it.");
    EXPECT_EQ(hinted.hintLabel()->text(), "Crop it.");
}

TEST(ArtworkCropDialogTest, ABusyBarStandsInUntilThePictureIsRead) {
    ArtworkCropDialog dialog(pngOfPicture(halvesPicture({4000, 3000})), 2000, "Header Image", 2.0, {});
    dialog.show();
    // A fast worker may be done already, so the state during decoding is checked only if it can
    // still be seen.
    if (dialog.isDecoding()) {
        EXPECT_TRUE(dialog.decodingIndicator()->isVisible());
        EXPECT_FALSE(dialog.rotateLeftButton()->isEnabled());
        // The view is created after decoding, so code that looks for it earlier finds nothing.
        EXPECT_EQ(dialog.findChild<ArtworkCropView*>(), nullptr);
    }
    ASSERT_TRUE(test::waitUntilDecoded(dialog));
    EXPECT_FALSE(dialog.decodingIndicator()->isVisible());
    EXPECT_TRUE(dialog.rotateLeftButton()->isEnabled());
    auto* view = dialog.findChild<ArtworkCropView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    // Qt reports no focus widget while none of the program's windows is active.
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), view) << "the arrow keys move the frame at once";
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntilCropped(dialog));
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "Enter uses the crop";
}

TEST(ArtworkCropDialogTest, APictureThatCannotBeReadShowsTheErrorAndStaysOpen) {
    ArtworkCropDialog dialog("<svg>not really</svg>", 1024, "School Logo", 1.0, {});
    dialog.show();
    // Decoding also counts as finished when the bytes could not be read. Turning stays off, but
    // confirming is possible and leads to the error.
    ASSERT_TRUE(test::waitUntilDecoded(dialog));
    EXPECT_FALSE(dialog.rotateLeftButton()->isEnabled());
    QSignalSpy failed(&dialog, &ArtworkCropDialog::cropFailed);
    dialog.confirmButton()->click();
    // The signal may come during the click itself. Calling wait alone would then run for ten
    // seconds, waiting for a second one.
    ASSERT_TRUE(failed.count() == 1 || failed.wait(10'000));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.errorText()->isHidden());
    EXPECT_EQ(dialog.errorText()->text(), "Failed to crop image. Please try a different file.");
    EXPECT_EQ(dialog.croppedPicture(), std::nullopt);
    EXPECT_TRUE(dialog.confirmButton()->isEnabled()) << "the teacher may try again or cancel";
}

TEST(ArtworkCropDialogTest, DraggingACornerResizesTheFrameOnScreen) {
    ArtworkCropDialog dialog(pngOfPicture(halvesPicture({400, 400})), 1024, "Logo", 1.0, {});
    dialog.resize(700, 600);
    dialog.show();
    ASSERT_TRUE(test::waitUntilDecoded(dialog));
    // The layout has to settle before the frame's place on screen is read.
    QApplication::processEvents();
    auto* view = dialog.findChild<ArtworkCropView*>();
    ASSERT_NE(view, nullptr);
    const QRectF before = view->frameRect();
    // Two pixels inside the frame, so that rounding cannot put the press outside it.
    const QPoint corner = before.bottomRight().toPoint() - QPoint(2, 2);
    QTest::mousePress(view, Qt::LeftButton, {}, corner);
    QTest::mouseMove(view, corner - QPoint(100, 100));
    QTest::mouseRelease(view, Qt::LeftButton, {}, corner - QPoint(100, 100));
    const QRectF after = view->frameRect();
    // The corner opposite the dragged one does not move.
    EXPECT_EQ(after.topLeft(), before.topLeft());
    EXPECT_NEAR(after.width(), after.height(), 0.01);
    // The corner moves 100 px inwards, and 20 px are left for rounding and the offset of the grab.
    EXPECT_LT(after.width(), before.width() - 80);
}

TEST(ArtworkCropDialogTest, LooksAsDesignedAtTheHeaderRatioInEachThemeAndLanguage) {
    const QByteArray picture = test::sunsetPng(960, 400);
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        // The ratio is about 5.04, so the frame spans the full 960 px of width and is about 190 px
        // high. The title is passed in by the caller, so the test has to supply it in the right
        // language.
        ArtworkCropDialog dialog(picture, 2000, look.malay ? "Imej Pengepala" : "Header Image", 827.0 / 164, {});
        // Laid out once with the picture in place, however fast the worker was.
        ASSERT_TRUE(test::waitUntilDecoded(dialog));
        dialog.resize(640, 480);
        dialog.show();
        QApplication::processEvents();
        // The language is passed on here, because the dialog's texts are part of the picture and
        // differ between the two.
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "artwork_crop_dialog", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace artwork_crop_dialog_test
}  // namespace sk
