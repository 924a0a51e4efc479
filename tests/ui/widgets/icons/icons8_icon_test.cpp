#include "ui/widgets/icons/icons8_icon.h"

#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace sk {
namespace icons8_icon_test {
namespace {

// A glyph that fills its whole square in opaque white, so a tint is easy to see.
QIcon whiteSquareGlyph() {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::white);
    return QIcon(pixmap);
}

QString writePicture(const test::TempDir& dir, QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = QString::fromStdString((dir / "icon.png").string());
    EXPECT_TRUE(image.save(path));
    return path;
}

TEST(Icons8IconTest, WithoutPictureGivesTheGlyphAtTheSizeInTheColour) {
    for (const std::optional<QString>& noPicture : {std::optional<QString>(), std::optional<QString>("")}) {
        const QPixmap icon = buildIcons8Icon(noPicture, whiteSquareGlyph(), 20, QColor(0x3F51B5));
        EXPECT_EQ(icon.size(), QSize(20, 20));
        EXPECT_EQ(icon.toImage().pixelColor(10, 10), QColor(0x3F51B5));
    }
}

TEST(Icons8IconTest, APictureIsThreeLargerAndKeepsItsOwnColours) {
    test::TempDir dir;
    const QString path = writePicture(dir, {48, 48}, QColor(0xE91E63));
    const QPixmap icon = buildIcons8Icon(path, whiteSquareGlyph(), 20, QColor(0x3F51B5));
    EXPECT_EQ(icon.size(), QSize(23, 23));
    EXPECT_EQ(icon.toImage().pixelColor(11, 11), QColor(0xE91E63));
}

TEST(Icons8IconTest, AWidePictureFitsInsideAndIsCentred) {
    test::TempDir dir;
    const QString path = writePicture(dir, {92, 46}, QColor(0xE91E63));
    const QImage icon = buildIcons8Icon(path, whiteSquareGlyph(), 20).toImage();
    ASSERT_EQ(icon.size(), QSize(23, 23));
    EXPECT_EQ(icon.pixelColor(11, 0).alpha(), 0);
    EXPECT_EQ(icon.pixelColor(11, 11), QColor(0xE91E63));
    EXPECT_EQ(icon.pixelColor(11, 22).alpha(), 0);
}

TEST(Icons8IconTest, AMissingPictureFallsBackToTheGlyphAndIsReportedOnce) {
    test::LogCapture logs;
    const QString missing = "assets/images/icons/not_shipped.png";
    EXPECT_EQ(buildIcons8Icon(missing, whiteSquareGlyph(), 20).size(), QSize(20, 20));
    buildIcons8Icon(missing, whiteSquareGlyph(), 20);
    EXPECT_EQ(logs.withPrefix("buildIcons8Icon picture missing").size(), 1);
}

}  // namespace
}  // namespace icons8_icon_test
}  // namespace sk
