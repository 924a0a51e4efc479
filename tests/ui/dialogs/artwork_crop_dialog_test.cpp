#include "ui/dialogs/artwork_crop_dialog.h"

#include "ui/dialogs/artwork_crop_view.h"
#include "ui/dialogs/modal_answer.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace artwork_crop_dialog_test {
namespace {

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

struct CropCase {
    QSize picture;
    double aspectRatio;
    int limit;
    QSize expected;
};

TEST(ArtworkCropFrameTest, TheFirstFrameIsTheLargestCentredOneAndTheCropIsNeverEnlarged) {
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
    EXPECT_EQ(frame.frame(), QRectF(100, 0, 200, 200));
    frame.moveBy({500, 50});
    EXPECT_EQ(frame.frame(), QRectF(200, 0, 200, 200));
    frame.dragCorner(Qt::TopLeftCorner, {350, 150}, 20);
    EXPECT_EQ(frame.frame(), QRectF(350, 150, 50, 50));
    frame.dragCorner(Qt::TopLeftCorner, {390, 195}, 20);
    EXPECT_EQ(frame.frame(), QRectF(380, 180, 20, 20)) << "no smaller than the least width";
    frame.dragCorner(Qt::TopLeftCorner, {-100, -100}, 20);
    EXPECT_EQ(frame.frame(), QRectF(200, 0, 200, 200)) << "no larger than the picture";
    frame.turnRight();
    EXPECT_EQ(frame.turnedSize(), QSize(200, 400));
    EXPECT_EQ(frame.frame(), QRectF(0, 100, 200, 200));
    const QImage turned = frame.crop(halvesPicture({400, 200}), 1024);
    EXPECT_EQ(turned.pixelColor(100, 10), QColor(Qt::red)) << "the left half is on top after a right turn";
    EXPECT_EQ(turned.pixelColor(100, 190), QColor(Qt::blue));
    frame.turnLeft();
    EXPECT_EQ(frame.quarterTurns(), 0);
}

TEST(ArtworkCropDialogTest, UseCroppedImageClosesWithThePngOfTheFrame) {
    ArtworkCropDialog dialog(pngOfPicture(halvesPicture({300, 200})), 1024, "School Logo", 1.0, "Crop it.");
    EXPECT_EQ(dialog.windowTitle(), "Crop Image: School Logo");
    dialog.rotateRightButton()->click();
    dialog.confirmButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.croppedPicture().has_value());
    EXPECT_EQ(QImage::fromData(*dialog.croppedPicture()).size(), QSize(200, 200));
}

TEST(ArtworkCropDialogTest, APictureThatCannotBeReadShowsTheErrorAndStaysOpen) {
    ArtworkCropDialog dialog("<svg>not really</svg>", 1024, "School Logo", 1.0, {});
    dialog.show();
    EXPECT_FALSE(dialog.rotateLeftButton()->isEnabled());
    dialog.confirmButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.errorText()->isHidden());
    EXPECT_EQ(dialog.errorText()->text(), "Failed to crop image. Please try a different file.");
    EXPECT_EQ(dialog.croppedPicture(), std::nullopt);
}

TEST(ArtworkCropDialogTest, CancelOrEscapeGivesNoPicture) {
    const QByteArray picture = pngOfPicture(halvesPicture({120, 120}));
    test::whenModalOpens<ArtworkCropDialog>([](ArtworkCropDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(showTemplateArtworkCropDialog(nullptr, picture, 1024, "Logo", 1.0), std::nullopt);
}

TEST(ArtworkCropDialogTest, DraggingACornerResizesTheFrameOnScreen) {
    ArtworkCropDialog dialog(pngOfPicture(halvesPicture({400, 400})), 1024, "Logo", 1.0, {});
    dialog.resize(700, 600);
    dialog.show();
    auto* view = dialog.findChild<ArtworkCropView*>();
    ASSERT_NE(view, nullptr);
    const QRectF before = view->frameRect();
    const QPoint corner = before.bottomRight().toPoint() - QPoint(2, 2);
    QTest::mousePress(view, Qt::LeftButton, {}, corner);
    QTest::mouseMove(view, corner - QPoint(100, 100));
    QTest::mouseRelease(view, Qt::LeftButton, {}, corner - QPoint(100, 100));
    const QRectF after = view->frameRect();
    EXPECT_EQ(after.topLeft(), before.topLeft());
    EXPECT_NEAR(after.width(), after.height(), 0.01);
    EXPECT_LT(after.width(), before.width() - 80);
}

TEST(ArtworkCropDialogTest, LooksAsDesignedInEachThemeAndLanguage) {
    const QByteArray picture = pngOfPicture(halvesPicture({480, 320}));
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        ArtworkCropDialog dialog(picture, 1024, look.malay ? "Logo Sekolah" : "School Logo", 1.0, {});
        dialog.resize(640, 560);
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "artwork_crop_dialog", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace artwork_crop_dialog_test
}  // namespace sk
