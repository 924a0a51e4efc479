/*
 * Checks that pictures are read upright, fitted into a longest edge, and refused as a null image
 * when they are unreadable or too large. Pictures come as bytes or from files written to a
 * temporary folder. Oversized ones are mostly bare BMP headers, which declare huge dimensions
 * without the memory or disk space of real pixels. The last test passes the stricter limits for
 * picked photos, then reads one refused file again without them.
 */
#include "application/images/picture_reader.h"

#include "application/images/image_fixtures.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <gtest/gtest.h>

namespace sk {
namespace {

// The 54-byte head of a 24-bit BMP that declares its size and carries no pixels: enough for a
// reader to learn the size it would need.
QByteArray bmpDeclaring(qint32 width, qint32 height) {
    // 14 bytes of file header and 40 of info header. Fields that are not set below stay zero.
    QByteArray head(54, '\0');
    // BMP numbers are little-endian, whatever the byte order of the machine running the test.
    auto put32 = [&head](int at, quint32 value) { qToLittleEndian(value, head.data() + at); };
    auto put16 = [&head](int at, quint16 value) { qToLittleEndian(value, head.data() + at); };
    head[0] = 'B';
    head[1] = 'M';
    // The file length and the offset of the pixels are both 54, as nothing follows the headers.
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, 24);
    return head;
}

TEST(PictureReader, ReadsAPictureUprightAndFitsItIntoTheLongestEdge) {
    const QImage whole = readPicture(test::sidewaysJpeg(300, 200));
    EXPECT_EQ(whole.size(), QSize(200, 300)) << "turned upright by its orientation";
    EXPECT_EQ(readPicture(test::gradientPhotoJpeg(400, 100), 100).size(), QSize(100, 25));
    EXPECT_EQ(readPicture(test::halfTransparentPng(90, 30), 100).size(), QSize(90, 30)) << "never enlarged";
    EXPECT_EQ(readPicture(test::onePixelGif()).size(), QSize(1, 1));
}

TEST(PictureReader, RefusesWhatIsNoPictureOrDeclaresTooMuch) {
    struct Case {
        const char* what;
        QByteArray bytes;
        // Zero sets no edge to fit into.
        int maxEdge;
    };
    // The 400 megapixels of the first BMP are refused although an edge of 1024 is asked for, so
    // the declared size counts, not the result. The second has 81 megapixels, some 324 million
    // bytes at four bytes a pixel.
    const Case cases[] = {
        {"no bytes", {}, 0},
        {"text", "not a picture", 0},
        {"a cut-off PNG", test::halfTransparentPng(40, 40).left(30), 0},
        {"more pixels than any camera takes", bmpDeclaring(20'000, 20'000), 1024},
        {"a decoded size over the memory limit", bmpDeclaring(9'000, 9'000), 0},
    };
    for (const Case& c : cases) EXPECT_TRUE(readPicture(c.bytes, c.maxEdge).isNull()) << c.what;

    // The refusals above are the limits', not a reader that could not make out the size.
    QByteArray head = bmpDeclaring(9'000, 9'000);
    QBuffer buffer(&head);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(QImageReader(&buffer).size(), QSize(9'000, 9'000));
}

TEST(PictureReader, ReadsFilesAndAnswersNothingForAMissingOne) {
    const test::TempDir folder;
    const QString path = QString::fromStdString((folder / "photo.jpg").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::gradientPhotoJpeg(64, 48));
    // Flushes the buffered bytes, so that the reader, which opens the file by its path, finds all
    // of them.
    file.close();
    EXPECT_EQ(readPictureFile(path, 32).size(), QSize(32, 24));
    EXPECT_TRUE(readPictureFile(path + QStringLiteral(".gone")).isNull());
}

// A single flat colour lets even very wide pictures compress to small PNG files.
QImage filled(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x21, 0x96, 0xF3));
    return image;
}

TEST(PictureReader, JudgesAFileByItsContentAndHoldsPickedPhotosToTheirLimits) {
    const test::TempDir folder;
    // The file is closed when the lambda returns, so its content is complete before the path
    // reaches the reader.
    const auto write = [&folder](const char* name, const QByteArray& bytes) {
        const QString path = QString::fromStdString((folder / name).string());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    EXPECT_EQ(readPictureFile(write("photo.png", test::gradientPhotoJpeg(64, 48)), 0, kPickedPhotoLimits).size(),
              QSize(64, 48))
        << "a JPEG named .png is read as the JPEG it is";
    // Exactly at the limit for a side. The scale is 600 / 12'000 = 0.05, which leaves 40 * 0.05 =
    // 2 pixels of height.
    EXPECT_EQ(readPictureFile(write("wide.png", test::encoded(filled(12'000, 40), "PNG")), 600,
                              kPickedPhotoLimits)
                  .size(),
              QSize(600, 2))
        << "12,000 pixels a side is still a photo";

    struct Case {
        const char* what;
        const char* name;
        QByteArray bytes;
    };
    // The two large pictures break one limit each: 40'000 x 200 is just 8 megapixels but too wide,
    // while 8'000 x 8'000 keeps its sides under 12'000 and has 64 megapixels.
    const Case refused[] = {
        {"text named .png", "notes.png", "these are my notes, not a picture"},
        {"40,000 pixels wide", "banner.png", test::encoded(filled(40'000, 200), "PNG")},
        {"over 60 megapixels", "huge.bmp", bmpDeclaring(8'000, 8'000)},
        {"an empty file", "empty.jpg", {}},
    };
    for (const Case& c : refused) {
        const QString path = write(c.name, c.bytes);
        EXPECT_TRUE(readPictureFile(path, 2048, kPickedPhotoLimits).isNull()) << c.what;
    }
    // Takes the banner by its index, so the order of the cases above matters here.
    EXPECT_FALSE(readPictureFile(write("wide_again.png", refused[1].bytes), 600).isNull())
        << "only a picked photo is held to 12,000 pixels a side";
}

}  // namespace
}  // namespace sk
