/*
 * Feeds image and PDF bytes to the attachment service and checks what comes back: stored bytes, a
 * MIME type, an optional thumbnail and an optional warning, or an error. The fixture waits for the
 * asynchronous calls through awaitTask, so the tests read plain results. PDFs are made here,
 * either as a bare header padded to a size or as a real page drawn by Qt; pixel sizes are judged
 * by decoding the returned bytes. The last two tests need no fixture and call the thumbnail size
 * rule and the PDF checks directly.
 */
#include "application/images/attachment_processing_service.h"

#include "application/images/pdf_first_page.h"

#include "application/await_task.h"
#include "application/images/image_fixtures.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <limits>

namespace sk {
namespace attachment_processing_service_test {
namespace {

class AttachmentProcessingServiceTest : public ::testing::Test {
protected:
    Result<PreparedAttachment, AttachmentProcessingError> prepareImage(
        const QByteArray& bytes, AttachmentImageProfile profile = AttachmentImageProfile::standard,
        bool preserve = false) {
        return test::awaitTask(processing.prepareImage(bytes, profile, preserve));
    }
    Result<PreparedAttachment, AttachmentProcessingError> preparePdf(const QByteArray& bytes) {
        return test::awaitTask(processing.preparePdf(bytes));
    }

    // Stays above the service, which is constructed from it: members are built in declaration
    // order and destroyed in reverse.
    ImageCompressionService images;
    AttachmentProcessingService processing{images};
};

// "%PDF-" followed by spaces up to the given size: a PDF by its header, with no page to render.
QByteArray pdfHeaderOfSize(qsizetype size) { return QByteArray("%PDF-").leftJustified(size, ' '); }

QByteArray onePagePdf(const QPageSize& size = QPageSize(QPageSize::A6)) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the painter, then the writer, before the bytes are returned.
        // Ending the painting writes the closing part of the PDF; without it the file would be
        // incomplete.
        QPdfWriter writer(&buffer);
        // Has to come before the painter, which starts the first page on construction; a later
        // change would miss that page.
        writer.setPageSize(size);
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 400, 400), Qt::black);
    }
    return bytes;
}

TEST_F(AttachmentProcessingServiceTest,
       AFourThousandByThreeThousandPhotoIsStoredAt1920By1440WithA384By288Thumbnail) {
    // The longer side sets the scale: 1920 / 4000 = 0.48 and 3000 * 0.48 = 1440. The thumbnail
    // follows the same rule, 384 / 1920 = 0.2 and 1440 * 0.2 = 288.
    const auto prepared = prepareImage(test::gradientPhotoJpeg(4000, 3000));
    ASSERT_TRUE(prepared.isSuccess());
    EXPECT_EQ(prepared.value().mimeType, "image/jpeg");
    EXPECT_EQ(test::decoded(prepared.value().bytes).size(), QSize(1920, 1440));
    // The bound is 1.5 * 1024 * 1024 bytes, checked apart from the pixel size because the same
    // dimensions can encode to very different lengths.
    EXPECT_LE(prepared.value().bytes.size(), 1'572'864);
    ASSERT_TRUE(prepared.value().thumbnailBytes.has_value());
    EXPECT_EQ(test::decoded(*prepared.value().thumbnailBytes).size(), QSize(384, 288));
    EXPECT_FALSE(prepared.value().warning.has_value());
}

TEST_F(AttachmentProcessingServiceTest,
       TheCaptureProfileFitsInto1600PixelsAndRefusesWhatStaysAboveItsBudget) {
    const auto fitted = prepareImage(test::gradientPhotoJpeg(4000, 3000), AttachmentImageProfile::capture);
    ASSERT_TRUE(fitted.isSuccess());
    EXPECT_EQ(test::decoded(fitted.value().bytes).size(), QSize(1600, 1200));
    // 350 * 1024 bytes, a much tighter bound than the standard profile's.
    EXPECT_LE(fitted.value().bytes.size(), 358'400);

    // This picture already fits 1600 pixels, so fitting cannot shrink it, and noise stays large
    // when compressed. The answer is an error, not an oversized picture.
    EXPECT_EQ(prepareImage(test::noiseJpeg(1600, 1200), AttachmentImageProfile::capture).error(),
              AttachmentProcessingError::imageTooLarge);
}

TEST_F(AttachmentProcessingServiceTest, KeptOriginalBytesNeedAnImageTypeAndGetAJpegThumbnail) {
    const QByteArray gif = test::onePixelGif();
    // With preserve set, the GIF has to come back byte for byte and keep its type, while its
    // thumbnail is still made anew as a JPEG.
    const auto kept = prepareImage(gif, AttachmentImageProfile::standard, true);
    ASSERT_TRUE(kept.isSuccess());
    EXPECT_EQ(kept.value().bytes, gif);
    EXPECT_EQ(kept.value().mimeType, "image/gif");
    ASSERT_TRUE(kept.value().thumbnailBytes.has_value());
    EXPECT_EQ(ImageCompressionService::getMimeTypeFromBytes(*kept.value().thumbnailBytes), "image/jpeg");

    // Keeping the bytes does not skip the type check: text is refused with the same error on both
    // paths.
    EXPECT_EQ(prepareImage("plain text, no image", AttachmentImageProfile::standard, true).error(),
              AttachmentProcessingError::invalidImage);
    EXPECT_EQ(prepareImage("plain text, no image").error(), AttachmentProcessingError::invalidImage);
}

TEST_F(AttachmentProcessingServiceTest, PdfsAreCheckedByTheirHeaderAndSizeAndWarnedAboveThreeMegabytes) {
    struct Case {
        const char* name;
        QByteArray bytes;
        // Empty when the file should be accepted; warned counts in that case alone.
        std::optional<AttachmentProcessingError> error;
        bool warned;
    };
    // Both limits are inclusive: 5 * 1024 * 1024 = 5'242'880 bytes still pass, and 3 * 1024 * 1024
    // = 3'145'728 still give no warning. One byte more tips either case.
    const Case cases[] = {
        {"the largest accepted", pdfHeaderOfSize(5'242'880), std::nullopt, true},
        {"one byte more", pdfHeaderOfSize(5'242'881), AttachmentProcessingError::pdfTooLarge, false},
        {"exactly 3 MB", pdfHeaderOfSize(3'145'728), std::nullopt, false},
        {"one byte above 3 MB", pdfHeaderOfSize(3'145'729), std::nullopt, true},
        {"%PDF alone", "%PDF", AttachmentProcessingError::invalidPdf, false},
        {"no PDF header", "PK\x03\x04 a zip", AttachmentProcessingError::invalidPdf, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto prepared = preparePdf(c.bytes);
        if (c.error) {
            EXPECT_EQ(prepared.error(), *c.error);
            continue;
        }
        ASSERT_TRUE(prepared.isSuccess());
        EXPECT_EQ(prepared.value().bytes, c.bytes);
        EXPECT_EQ(prepared.value().mimeType, "application/pdf");
        // These files have no page to draw, yet they are accepted: a missing thumbnail is no
        // reason to refuse a PDF.
        EXPECT_FALSE(prepared.value().thumbnailBytes.has_value());
        EXPECT_EQ(prepared.value().warning,
                  c.warned ? std::optional<QString>("PDF is larger than the recommended 3 MB threshold.")
                           : std::nullopt);
    }
}

TEST_F(AttachmentProcessingServiceTest, APdfGetsItsFirstPageAsAPngThumbnailAt72DpiFittedIntoTheThumbnailSize) {
    const auto prepared = preparePdf(onePagePdf());
    ASSERT_TRUE(prepared.isSuccess());
    ASSERT_TRUE(prepared.value().thumbnailBytes.has_value());
    EXPECT_EQ(ImageCompressionService::getMimeTypeFromBytes(*prepared.value().thumbnailBytes), "image/png");
    // The scale is 384 / 419.5, about 0.915, and 297.6 times that is about 272.4. The width may be
    // off by one for rounding; the longer side has to be exact.
    const QSize page = test::decoded(*prepared.value().thumbnailBytes).size();
    // A6 is 297.6 x 419.5 pt, a pixel a point, scaled down to 384 on its longer side.
    EXPECT_NEAR(page.width(), 272, 1);
    EXPECT_EQ(page.height(), 384);
}

TEST_F(AttachmentProcessingServiceTest, AHugeFirstPageGivesAThumbnailOfTheThumbnailSize) {
    // At a pixel a point this page would need over 100 million pixels. Fitted, it is 384 wide and
    // 7'200 * 384 / 14'400 = 192 high.
    const QByteArray pdf = onePagePdf(QPageSize(QSizeF(14'400, 7'200), QPageSize::Point));
    // Shows that the length of the file says nothing about the size of its page, so a limit on
    // bytes could not catch this case.
    ASSERT_LT(pdf.size(), 4096) << "a tiny file";
    const auto prepared = preparePdf(pdf);
    ASSERT_TRUE(prepared.isSuccess());
    ASSERT_TRUE(prepared.value().thumbnailBytes.has_value());
    EXPECT_EQ(test::decoded(*prepared.value().thumbnailBytes).size(), QSize(384, 192));
}

TEST(PdfThumbnailPixelsTest, APageIsScaledDownToTheThumbnailSizeAndNeverEnlarged) {
    EXPECT_EQ(pdfThumbnailPixels({595, 842}), QSize(271, 384));
    EXPECT_EQ(pdfThumbnailPixels({200, 100}), QSize(200, 100));
    // The short side would come to 1 * 384 / 14'400, about 0.03, and is held at one pixel so that
    // the size does not become empty.
    EXPECT_EQ(pdfThumbnailPixels({14'400, 1}), QSize(384, 1));
    EXPECT_TRUE(pdfThumbnailPixels({0, 842}).isEmpty());
    // NaN fails every ordered comparison, so a plain test for a width of zero or less would let it
    // through.
    EXPECT_TRUE(pdfThumbnailPixels({std::numeric_limits<double>::quiet_NaN(), 842}).isEmpty());
}

TEST(AttachmentProcessingNamesTest, PdfFileNamesAreKnownByTheirEndingInAnyCase) {
    EXPECT_TRUE(AttachmentProcessingService::isPdfFilename("Report.PDF"));
    EXPECT_TRUE(AttachmentProcessingService::isPdfFilename("notes.pdf"));
    EXPECT_FALSE(AttachmentProcessingService::isPdfFilename("pdf.docx"));
    // The content check needs the dash as well, the same rule by which preparePdf refuses "%PDF"
    // alone above.
    EXPECT_FALSE(AttachmentProcessingService::isPdf("%PDF"));
    EXPECT_TRUE(AttachmentProcessingService::isPdf("%PDF-"));
}

}  // namespace
}  // namespace attachment_processing_service_test
}  // namespace sk
