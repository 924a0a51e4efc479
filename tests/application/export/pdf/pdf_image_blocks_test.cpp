/*
 * Checks how image and file fields of a record become PDF elements: the height of a full-width
 * image, the free space a grid asks for, and the sequence of labels, gaps, images and PDF pages.
 * Elements are laid out at kContentWidth and compared by height alone, so a list of heights stands
 * for their sequence. Attachments are found by field id and decoded images by sha256, so the test
 * data must use matching keys in its maps.
 */
#include "application/export/pdf/pdf_image_blocks.h"

#include "application/export/export_fixtures.h"
#include "application/export/pdf/text_element.h"
#include "pdf_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace pdf_image_blocks_test {
namespace {

// The A4 width less 40 pt at either side: 595.28 - 80.
constexpr double kContentWidth = 515.28;

// The hash goes into both the link and the blob, and the image maps of the export data are keyed
// by the same value.
AttachmentWithBlob attachmentOf(const char* id, const char* sha, const char* mime, const char* name) {
    AttachmentWithBlob attachment;
    attachment.link.id = QString::fromLatin1(id);
    attachment.link.sha256 = QString::fromLatin1(sha);
    attachment.link.originalFilename = QString::fromLatin1(name);
    attachment.blob.sha256 = QString::fromLatin1(sha);
    attachment.blob.mimeType = QString::fromLatin1(mime);
    return attachment;
}

// The entries are copies of one attachment, which is enough where the number of images decides the
// result.
std::vector<AttachmentWithBlob> images(int count) {
    std::vector<AttachmentWithBlob> list;
    for (int i = 0; i < count; ++i) list.push_back(attachmentOf("a", "s", "image/png", "photo.png"));
    return list;
}

std::vector<double> heightsOf(const std::vector<pdf::Element>& elements) {
    std::vector<double> heights;
    for (const pdf::Element& element : elements)
        heights.push_back(pdf::layoutOf(element, pdf::test::testContext(), pdf::WidthRange::upTo(kContentWidth))->size().height());
    return heights;
}

TEST(PdfImageBlocksTest, AFullWidthImageIsAsTallAsItsShapeAllowsWithinLimits) {
    struct Case {
        std::optional<ImagePixelSize> size;
        double height;
    };
    // The height follows from the content width: 1000 x 500 gives 515.28 / 2 = 257.64. 500 x 2000
    // would be 2061.12 tall and stops at 280; 3000 x 300 would be 51.53 and is raised to 80. A
    // missing size, or one with a width of 0, falls back to 240.
    for (const Case& row : {Case{ImagePixelSize{1000, 500}, 257.64}, Case{ImagePixelSize{500, 2000}, 280},
                            Case{ImagePixelSize{3000, 300}, 80}, Case{std::nullopt, 240}, Case{ImagePixelSize{0, 40}, 240}}) {
        EXPECT_NEAR(fullWidthImageHeight(row.size, kContentWidth), row.height, 1e-9)
            << (row.size ? row.size->width : -1) << "x" << (row.size ? row.size->height : -1);
    }
}

TEST(PdfImageBlocksTest, AGridOfImagesAsksForTheSpaceOfItsLabelAndRowsWithinLimits) {
    struct Case {
        const char* name;
        const char* label;
        const char* description;
        const char* options;
        int attachments;
        std::optional<double> freeSpace;
    };
    // The result is held between 220 and 620; five rows of 180 alone would make 900. A single
    // image and a full-width field give no value at all, which is not the same as asking for 0.
    const Case cases[] = {
        // 36 for the label + 6 + one row of 180 + 14 for the names + 22.
        {"two in a row", "Photos", "", "{}", 2, 258},
        // 22 + one row of 150 without names + 22 = 194, raised to the least.
        {"three small", "", "", R"({"showFileNamesInExport":false,"gridType":"horizontal","maxCount":6})", 3, 220},
        // Five rows of two: far past the most.
        {"nine", "Photos", "From the trip", "{}", 9, 620},
        {"one image", "Photos", "", "{}", 1, std::nullopt},
        {"full width", "Photos", "", R"({"pdfImageFullWidth":true})", 3, std::nullopt},
    };
    for (const Case& row : cases) {
        FormField field = test::fieldWithOptions(FormFieldType::image, row.options);
        // Looks at the first character to tell an empty string from a set one. An empty one leaves
        // the fixture's field as it is.
        if (*row.label) field.label = QString::fromLatin1(row.label);
        if (*row.description) field.description = QString::fromLatin1(row.description);
        EXPECT_EQ(imageBlockMinimumFreeSpace(field, images(row.attachments), kContentWidth), row.freeSpace) << row.name;
    }
}

TEST(PdfImageBlocksTest, AFooterPictureSlotWithoutImagesLeavesABlankWhereOthersSaySoInWords) {
    const RecordAttachmentExportData none;
    const FormField slot = test::labelledField(FormFieldType::image, "Signature", R"({"customFooterFieldType":"drawing"})");
    // With customFooterFieldType set, the empty slot keeps a blank 56 pt tall. The plain field
    // below takes the height of one line of 10 pt text instead.
    EXPECT_EQ(heightsOf({imageGridBody(slot, {}, none, kContentWidth)}), std::vector<double>{56});
    const FormField plain = test::labelledField(FormFieldType::image, "Photos");
    const double line = pdf::lineHeight(pdf::test::testContext(), {.size = 10});
    EXPECT_EQ(heightsOf({imageGridBody(plain, {}, none, kContentWidth)}), std::vector<double>{line});
}

TEST(PdfImageBlocksTest, AFileAndImagesFieldPrintsItsImageThenThePagesOfItsPdf) {
    const FormField field = test::labelledField(FormFieldType::fileAndImages, "Evidence");
    RecordAttachmentExportData data;
    const AttachmentWithBlob photo = attachmentOf("p", "photo-sha", "image/png", "board.png");
    const AttachmentWithBlob worksheet = attachmentOf("w", "pdf-sha", "application/pdf", "worksheet.pdf");
    // The worksheet is listed as an attachment like the photo, but its rendered pages come from
    // inlinePdfsByFieldId.
    data.attachmentsByFieldId.insert(field.id, {photo, worksheet});
    data.imagesBySha256.insert("photo-sha", QImage(100, 50, QImage::Format_RGB32));
    data.imageSizesBySha256.insert("photo-sha", {100, 50});
    const InlinePdfPageRenderData page{QImage(42, 60, QImage::Format_RGB32), 420, 600};
    data.inlinePdfsByFieldId.insert(field.id, {InlinePdfAttachment{worksheet, {page, page}}});

    const pdf::LayoutContext& context = pdf::test::testContext();
    const double label = pdf::lineHeight(context, {.size = 10, .bold = true});
    const double name = pdf::lineHeight(context, {.size = 8});
    const double image = kContentWidth * 50 / 100;                 // 257.64
    // 600 x 515.28 / 420 = 736.11, so with padding and frame a page box is 745.31 tall.
    const double pageBox = 0.6 + 4 + 600 * kContentWidth / 420 + 4 + 0.6;  // framed, padded
    // First the label and its gap, then 10 pt and the photo with its name 4 pt below, then 10 pt
    // and the file name of the PDF, and last its two pages, 6 pt apart. The PDF's name is printed
    // once for both pages.
    const std::vector<double> expected = {label, 6, 10, image + 4 + name, 10, name, 4, pageBox, 6, pageBox};
    const std::vector<double> heights = heightsOf(mixedFieldElements(field, data, kContentWidth));
    ASSERT_EQ(heights.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-6) << i;
}

TEST(PdfImageBlocksTest, AFullWidthFieldLogsEachImageAndTheOnesItCouldNotDraw) {
    const FormField field = test::labelledField(FormFieldType::image, "Photos", R"({"pdfImageFullWidth":true})");
    RecordAttachmentExportData data;
    // The second attachment has no entry in the image maps, which is what makes its bytes count as
    // missing.
    data.attachmentsByFieldId.insert(field.id, {attachmentOf("a", "wide", "image/png", "board.png"),
                                                attachmentOf("b", "gone", "image/png", "")});
    // The pixels are 10 x 5 while the recorded size is 1000 x 500. The log line expected below
    // prints the recorded one as the original size.
    data.imagesBySha256.insert("wide", QImage(10, 5, QImage::Format_RGB32));
    data.imageSizesBySha256.insert("wide", {1000, 500});

    // Has to exist before the elements are built, as the messages are written during the call
    // below.
    test::LogCapture logs;
    const std::vector<double> heights = heightsOf(fullWidthImageFieldElements(field, data, kContentWidth));
    const pdf::LayoutContext& context = pdf::test::testContext();
    // Label, 6, the image with its name, the 3 pt gap that stays before the missing one, and 4.
    const std::vector<double> expected = {pdf::lineHeight(context, {.size = 10, .bold = true}), 6,
                                          257.64 + 4 + pdf::lineHeight(context, {.size = 8}), 3, 4};
    // Stops here on a different length, since the loop indexes both lists.
    ASSERT_EQ(heights.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-6) << i;

    QStringList messages;
    for (const LogRecord& record : logs.records()) {
        EXPECT_EQ(record.component, "SavedRecordPdfExporter");
        messages << record.message;
    }
    const QString id = field.id;
    // The whole list is compared in order, so an extra message fails the test too. Sizes are
    // logged with one decimal, 515.28 as 515.3, and the missing image is named by its hash.
    EXPECT_EQ(messages,
              (QStringList{"Building full-width image field fieldId=" + id + " attachments=2 contentWidth=515.3 layoutWidth=515.3",
                           "Full-width image fieldId=" + id + " imageIndex=0 original=1000x500 render=515.3x257.6 file=board.png",
                           "Missing image bytes for full-width fieldId=" + id + " sha=gone"}));
}

}  // namespace
}  // namespace pdf_image_blocks_test
}  // namespace sk
