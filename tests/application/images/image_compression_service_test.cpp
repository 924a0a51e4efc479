/*
 * Checks image compression from the size arithmetic and the recognition of file types up to whole
 * pictures passed through the service. The compressing and thumbnail calls are coroutines, which
 * QCoro::waitFor runs to their end so that a test can look at the result. Output is decoded again
 * and judged by its size and by a few sampled pixels, with margins because JPEG does not keep
 * colours exactly.
 */
#include "application/images/image_compression_service.h"

#include "application/images/image_fixtures.h"

#include <gtest/gtest.h>

namespace sk {
namespace image_compression_service_test {
namespace {

TEST(ImageCodecTest, SizesFitIntoTheLongestEdgeWithoutEverGrowing) {
    struct Case {
        ImagePixelSize from;
        int maxEdge;
        ImagePixelSize expected;
    };
    // Sides are rounded to the nearest pixel: 1000 * 384 / 3001 = 127.96 gives 128, and 3 * 4 / 5
    // = 2.4 gives 2. A side of zero or less comes out as 1, even where nothing is scaled, as -4x2
    // shows.
    const Case cases[] = {
        {{4000, 3000}, 1920, {1920, 1440}},
        {{1000, 3001}, 384, {128, 384}},
        {{3000, 3000}, 256, {256, 256}},
        {{300, 200}, 1920, {300, 200}},
        {{1920, 10}, 1920, {1920, 10}},
        {{0, 5000}, 384, {1, 384}},
        {{-4, 2}, 384, {1, 2}},
        {{3, 2}, 2, {2, 1}},
        {{5, 3}, 4, {4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.width) + "x" + std::to_string(c.from.height));
        EXPECT_EQ(fitIntoEdge(c.from, c.maxEdge), c.expected);
    }
}

TEST(ImageCompressionServiceTest, ImageTypesAreSniffedFromTheirFirstBytes) {
    struct Case {
        // Literals that contain zero bytes are given with their length, since a QByteArray made
        // from a plain C string ends at the first zero.
        QByteArray bytes;
        std::optional<QString> expected;
    };
    // The near misses matter most. Three bytes are too few for a JPEG or a BMP, and RIFF is a
    // container that WAVE shares, so the name at bytes 8 to 11 has to be there in full.
    const Case cases[] = {
        {QByteArray::fromHex("ffd8ffe0"), "image/jpeg"},
        {QByteArray::fromHex("ffd8ff"), std::nullopt},
        {QByteArray::fromHex("89504e470d0a1a0a"), "image/png"},
        {"GIF89a", "image/gif"},
        {QByteArray("RIFF\x10\0\0\0WEBP", 12), "image/webp"},
        {QByteArray("RIFF\x10\0\0\0WEB", 11), std::nullopt},
        {QByteArray("RIFF\x10\0\0\0WAVE", 12), std::nullopt},
        {QByteArray("BM\x36\0", 4), "image/bmp"},
        {"BM6", std::nullopt},
        {"%PDF-1.7", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(ImageCompressionService::getMimeTypeFromBytes(c.bytes), c.expected);
    }
    EXPECT_TRUE(ImageCompressionService::isImageMimeType(QString("image/webp")));
    EXPECT_FALSE(ImageCompressionService::isImageMimeType(QString("application/pdf")));
    EXPECT_FALSE(ImageCompressionService::isImageMimeType(std::nullopt));
}

TEST(ImageCompressionServiceTest, ACompressedImageComesUprightAndItsThumbnailIsMadeFromTheCompressedOne) {
    const ImageCompressionService images;
    // Stored 400x200 and turned to 200x400, the picture fits into 100 as 50x100. Without the turn
    // it would come out as 100x50.
    const auto result = QCoro::waitFor(images.compressImage(test::sidewaysJpeg(400, 200), 100, 80));
    ASSERT_TRUE(result.has_value());
    const QImage upright = test::decoded(result->bytes);
    EXPECT_EQ(upright.size(), QSize(50, 100));
    // Red at the top and blue at the bottom prove the direction of the turn, which the size alone
    // would not.
    EXPECT_GT(qRed(upright.pixel(25, 10)), 200);
    EXPECT_GT(qBlue(upright.pixel(25, 90)), 200);
    ASSERT_TRUE(result->thumbnailBytes.has_value());
    // The size tells which picture the thumbnail came from: the compressed one is already below
    // 384 and stays 50x100, while the 200x400 source would have given 192x384.
    EXPECT_EQ(test::decoded(*result->thumbnailBytes).size(), QSize(50, 100));
    EXPECT_EQ(ImageCompressionService::getImageDimensions(test::sidewaysJpeg(400, 200)),
              (ImagePixelSize{200, 400}));
}

TEST(ImageCompressionServiceTest, TransparentPartsComeOutWhiteAndSmallImagesAreNotEnlarged) {
    const ImageCompressionService images;
    const auto result =
        QCoro::waitFor(images.compressImage(test::halfTransparentPng(300, 200), 1920, 90, {false}));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->thumbnailBytes.has_value());
    EXPECT_EQ(ImageCompressionService::getMimeTypeFromBytes(result->bytes), "image/jpeg");
    const QImage image = test::decoded(result->bytes);
    EXPECT_EQ(image.size(), QSize(300, 200));
    // JPEG has no transparency, so the clear half needs a background or its zeroed pixels could
    // turn black. Both samples, x = 40 and x = 260, lie well away from the border at x = 150,
    // where compression mixes the colours.
    const QRgb left = image.pixel(40, 100);
    EXPECT_GT(qRed(left), 245);
    EXPECT_GT(qGreen(left), 245);
    EXPECT_GT(qBlue(left), 245);
    EXPECT_GT(qRed(image.pixel(260, 100)), 230);
    EXPECT_LT(qGreen(image.pixel(260, 100)), 30);
}

TEST(ImageCompressionServiceTest, BytesThatAreNoImageGiveNothing) {
    const ImageCompressionService images;
    EXPECT_FALSE(QCoro::waitFor(images.compressImage("not an image", 1920, 80)).has_value());
    // These bytes open like a JPEG but hold no picture, so a familiar start is not enough to get a
    // thumbnail.
    EXPECT_FALSE(QCoro::waitFor(images.generateThumbnail(QByteArray::fromHex("ffd8ff00"))).has_value());
    EXPECT_FALSE(ImageCompressionService::getImageDimensions("not an image").has_value());
}

TEST(ImageCompressionServiceTest, AThumbnailFitsInto384PixelsAndReadsWebP) {
    const ImageCompressionService images;
    const QByteArray webp = test::encoded(test::decoded(test::gradientPhotoJpeg(1000, 3001)), "WEBP");
    // Writing WebP depends on a Qt plugin. Without it the test stops here instead of blaming the
    // thumbnail.
    ASSERT_EQ(ImageCompressionService::getMimeTypeFromBytes(webp), "image/webp");
    const auto thumbnail = QCoro::waitFor(images.generateThumbnail(webp));
    ASSERT_TRUE(thumbnail.has_value());
    EXPECT_EQ(test::decoded(*thumbnail).size(), QSize(128, 384));
}

}  // namespace
}  // namespace image_compression_service_test
}  // namespace sk
