/*
 * Checks the sizes of attached images in an export and the option rules behind them. The layout is
 * worked out from the field's type and options, the number of attachments and the available width;
 * the grid preset chosen from the options supplies the columns. The last test covers the yes-or-no
 * rules on captions, file names, empty space and full width, each of which depends on the field
 * type as well as on an option.
 */
#include "application/export/report_image_layout.h"

#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace report_image_layout_test {
namespace {

using test::fieldWithOptions;

TEST(ReportImageLayoutTest, ImagesAreLaidOutByStyleCountAndWidth) {
    struct Case {
        const char* name;
        FormFieldType type;
        const char* options;
        int attachments;
        double width;
        ImageAttachmentLayout expected;
    };
    // Expected values are rows, item width, image height, spacing and caption height. Two columns
    // in 515 leave (515 - 3) / 2 = 256 each, and three leave (515 - 2 * 3) / 3 = 169.67. Four
    // images in three columns need two rows and keep the three-column width. In the narrow case
    // (150 - 3) / 2 = 73.5 is raised to 96. A list puts one image on each row, at most 220 wide
    // and never wider than the space. The caption height drops to 0 when file names are switched
    // off.
    const Case cases[] = {
        {"horizontal grid of four, three images",
         FormFieldType::image,
         R"({"displayStyle":"grid","gridType":"horizontal","maxCount":4})",
         3,
         515,
         {2, 256, 180, 3, 14}},
        {"square grid of nine, one image",
         FormFieldType::image,
         R"({"displayStyle":"grid","gridType":"square","maxCount":9})",
         1,
         515,
         {1, 515, 220, 3, 14}},
        {"square grid of nine, nine images",
         FormFieldType::image,
         R"({"displayStyle":"grid","gridType":"square","maxCount":9,"showFileNamesInExport":false})",
         9,
         515,
         {3, 169.66666666666666, 130, 3, 0}},
        {"square grid of nine, four images",
         FormFieldType::image,
         R"({"displayStyle":"grid","gridType":"square","maxCount":9,"showFileNamesInExport":false})",
         4,
         515,
         {2, 169.66666666666666, 150, 3, 0}},
        {"narrow vertical grid keeps cells 96 wide and images 100 high",
         FormFieldType::image,
         R"({"displayStyle":"grid","gridType":"vertical","maxCount":2})",
         2,
         150,
         {1, 96, 100, 3, 14}},
        // Without a max count the preset falls back to vertical, whose two columns the count allows.
        {"no max count counts the attachments",
         FormFieldType::fileAndImages,
         R"({"gridType":"horizontal"})",
         5,
         515,
         {3, 256, 180, 3, 14}},
        {"no attachments are laid out as one",
         FormFieldType::image,
         R"({"maxCount":3})",
         0,
         515,
         {1, 515, 220, 3, 14}},
        {"list",
         FormFieldType::image,
         R"({"displayStyle":"list","maxCount":4})",
         3,
         515,
         {3, 220, 180, 3, 14}},
        {"narrow list", FormFieldType::image, R"({"displayStyle":"list"})", 2, 200, {2, 200, 180, 3, 14}},
        {"full width list",
         FormFieldType::image,
         R"({"displayStyle":"list","pdfImageFullWidth":true})",
         3,
         515,
         {3, 515, 240, 3, 14}},
        {"full width grid",
         FormFieldType::image,
         R"({"displayStyle":"grid","maxCount":4,"pdfImageFullWidth":true})",
         2,
         515,
         {2, 515, 240, 3, 14}},
        {"full width is for image fields only",
         FormFieldType::fileAndImages,
         R"({"displayStyle":"list","pdfImageFullWidth":true})",
         1,
         515,
         {1, 220, 180, 3, 14}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const ImageAttachmentLayout layout = resolveImageAttachmentLayout(
            fieldWithOptions(row.type, row.options), row.attachments, row.width);
        EXPECT_EQ(layout.rowCount, row.expected.rowCount);
        // The comparison allows a few units in the last place, which the division by three needs.
        EXPECT_DOUBLE_EQ(layout.itemWidth, row.expected.itemWidth);
        EXPECT_DOUBLE_EQ(layout.imageHeight, row.expected.imageHeight);
        EXPECT_DOUBLE_EQ(layout.spacing, 3.0);
        EXPECT_DOUBLE_EQ(layout.captionHeight, row.expected.captionHeight);
    }
}

TEST(ReportImageLayoutTest, TheGridPresetFollowsTheStoredTypeWhenItSuitsTheCount) {
    struct Case {
        const char* options;
        const char* preset;
    };
    // A stored type is used only if it suits maxCount: square holds for 4 but gives way to
    // vertical for 5, and horizontal gives way when no count is set. The last row shows that a
    // list style ignores the stored type even when the count would suit it.
    const Case cases[] = {
        {R"({"gridType":"horizontal","maxCount":4})", "horizontal"},
        {R"({"gridType":"square","maxCount":4})", "square"},
        {R"({"gridType":"square","maxCount":5})", "vertical"},
        {R"({"gridType":"horizontal"})", "vertical"},
        {R"({"gridType":"horizontal","maxCount":4,"displayStyle":"list"})", "vertical"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.options);
        EXPECT_EQ(imageGridTypePresetForField(fieldWithOptions(FormFieldType::image, row.options)).id,
                  QString::fromUtf8(row.preset));
    }
}

TEST(ReportImageLayoutTest, TheOptionRulesReadTypeAndOptions) {
    struct Case {
        FormFieldType type;
        const char* options;
        bool captions;
        bool names;
        bool emptySpace;
        bool fullWidth;
    };
    // The flags stand in the order captions, names, empty space, full width. A combined file and
    // image field reads imageCaption and keeps showing names although they are switched off, while
    // a plain file field ignores captionsEnabled. Empty space needs both an image field and a
    // footer type of drawing or image. The last row shows that only a real boolean turns an option
    // on: "true" as text and the number 1 leave it off.
    const Case cases[] = {
        {FormFieldType::image, R"({})", false, true, false, false},
        {FormFieldType::image, R"({"showFileNamesInExport":false,"captionsEnabled":true})", true, false,
         false, false},
        {FormFieldType::fileAndImages, R"({"imageCaption":true,"showFileNamesInExport":false})", true, true,
         false, false},
        {FormFieldType::file, R"({"captionsEnabled":true})", false, true, false, false},
        {FormFieldType::image, R"({"customFooterFieldType":"drawing","showFileNamesInExport":false})", false,
         false, true, false},
        {FormFieldType::image, R"({"customFooterFieldType":"image"})", false, true, true, false},
        {FormFieldType::image, R"({"customFooterFieldType":"textInput"})", false, true, false, false},
        {FormFieldType::file, R"({"customFooterFieldType":"image"})", false, true, false, false},
        {FormFieldType::image, R"({"pdfImageFullWidth":true})", false, true, false, true},
        {FormFieldType::image, R"({"pdfImageFullWidth":"true","captionsEnabled":1})", false, true, false,
         false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(toText(row.type).toStdString() + " " + row.options);
        // All four rules are asked of the same field, so a row also shows that an option for one
        // rule leaves the others unchanged.
        const FormField field = fieldWithOptions(row.type, row.options);
        EXPECT_EQ(showImageCaptionsInExport(field), row.captions);
        EXPECT_EQ(showAttachmentNamesInExport(field), row.names);
        EXPECT_EQ(useEmptySpaceForMissingAttachmentsInExport(field), row.emptySpace);
        EXPECT_EQ(useFullWidthImageLayoutInExport(field), row.fullWidth);
    }
}

}  // namespace
}  // namespace report_image_layout_test
}  // namespace sk
