/*
 * Checks how an icon is made from an optional picture path, with a named glyph to fall back on.
 * The tests call buildIcons8Icon and read the size, pixels or cache key of the pixmap it returns.
 * One test empties QPixmapCache, which the whole process shares, to tell a kept pixmap from one
 * drawn anew. The last captures the log to count the reports of a missing picture.
 */
#include "ui/widgets/icons/icons8_icon.h"

#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <QImage>
#include <QPixmapCache>

#include <gtest/gtest.h>

namespace sk {
namespace icons8_icon_test {
namespace {

QString writePicture(const test::TempDir& dir, QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = QString::fromStdString((dir / "icon.png").string());
    // QImage takes the file format from the suffix. The name is fixed, so a second picture in the
    // same folder replaces the first.
    EXPECT_TRUE(image.save(path));
    return path;
}

TEST(Icons8IconTest, WithoutPictureGivesTheGlyphAtTheSizeInTheColour) {
    // An absent path and an empty one both count as no picture.
    for (const std::optional<QString>& noPicture : {std::optional<QString>(), std::optional<QString>("")}) {
        const QPixmap icon = buildIcons8Icon(noPicture, u"home", 20, QColor(0x3F51B5));
        EXPECT_EQ(icon.size(), QSize(20, 20));
        EXPECT_EQ(icon.toImage().pixelColor(10, 10), QColor(0x3F51B5));
    }
}

TEST(Icons8IconTest, APictureIsThreeLargerAndKeepsItsOwnColours) {
    test::TempDir dir;
    const QString path = writePicture(dir, {48, 48}, QColor(0xE91E63));
    const QPixmap icon = buildIcons8Icon(path, u"home", 20, QColor(0x3F51B5));
    // A size of 20 gives 20 + 3 = 23 pixels a side for a picture, where the glyph keeps to 20.
    EXPECT_EQ(icon.size(), QSize(23, 23));
    EXPECT_EQ(icon.toImage().pixelColor(11, 11), QColor(0xE91E63));
}

TEST(Icons8IconTest, AWidePictureFitsInsideAndIsCentred) {
    test::TempDir dir;
    // Four times as wide as the 23 pixel icon: scaled to fit it is 23 by 11.5, centred from about
    // row 5.75 to 17.25. Rows 0 and 22 therefore stay clear and row 11 is covered.
    const QString path = writePicture(dir, {92, 46}, QColor(0xE91E63));
    const QImage icon = buildIcons8Icon(path, u"home", 20, Qt::black).toImage();
    ASSERT_EQ(icon.size(), QSize(23, 23));
    EXPECT_EQ(icon.pixelColor(11, 0).alpha(), 0);
    EXPECT_EQ(icon.pixelColor(11, 11), QColor(0xE91E63));
    EXPECT_EQ(icon.pixelColor(11, 22).alpha(), 0);
}

TEST(Icons8IconTest, AShippedPictureIsDrawnSharpForTheScreensPixelRatio) {
    const QPixmap icon = buildIcons8Icon(QString("assets/images/icons/icons8-Home.svg"), u"home", 26, Qt::black, 2.0);
    // 26 + 3 = 29 logical pixels, times the ratio of 2 is 58 real ones.
    EXPECT_EQ(icon.size(), QSize(58, 58));
    EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(29, 29));
}

// A picture is drawn as it is, whatever the colour asked for: kept once drawn at a size and a
// ratio, and the same as drawn anew.
TEST(Icons8IconTest, APictureIsKeptOnceDrawnAtASizeAndRatio) {
    const QString home("assets/images/icons/icons8-Home.svg");
    QPixmapCache::clear();
    const QPixmap first = buildIcons8Icon(home, u"home", 26, Qt::black, 2.0);
    // Equal cache keys mean the same pixmap data, so this one was not drawn again although the
    // colour differs.
    EXPECT_EQ(buildIcons8Icon(home, u"home", 26, QColor(0x3F51B5), 2.0).cacheKey(), first.cacheKey());
    EXPECT_NE(buildIcons8Icon(home, u"home", 26, Qt::black, 1.0).cacheKey(), first.cacheKey());
    EXPECT_NE(buildIcons8Icon(home, u"home", 22, Qt::black, 2.0).cacheKey(), first.cacheKey());
    QPixmapCache::clear();
    const QPixmap anew = buildIcons8Icon(home, u"home", 26, Qt::black, 2.0);
    // `first` still holds the old pixmap after the cache is emptied, so a new drawing shows by its
    // different key, while its pixels must be the same.
    EXPECT_NE(anew.cacheKey(), first.cacheKey());
    EXPECT_EQ(anew.toImage(), first.toImage());
    EXPECT_EQ(anew.devicePixelRatio(), first.devicePixelRatio());
}

TEST(Icons8IconTest, AMissingPictureFallsBackToTheGlyphAndIsReportedOnce) {
    test::LogCapture logs;
    const QString missing = "assets/images/icons/not_shipped.svg";
    // 20 rather than 23 shows that the glyph was drawn.
    EXPECT_EQ(buildIcons8Icon(missing, u"home", 20, Qt::black).size(), QSize(20, 20));
    EXPECT_FALSE(icons8Icon(missing, u"home", Qt::black).isNull());
    EXPECT_EQ(logs.withPrefix("picture missing path=" + missing).size(), 1);
}

}  // namespace
}  // namespace icons8_icon_test
}  // namespace sk
