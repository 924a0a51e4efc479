/*
 * Checks the two built-in image fields that stand for a page's header and footer artwork. The
 * builders take no arguments, and the header's options are pinned as exact JSON text, including
 * key order. The footer is then checked against the header, so a change to the shared options has
 * one expected text to update.
 */
#include "domain/entities/page_artwork_runtime_fields.h"

#include <gtest/gtest.h>

namespace sk {
namespace page_artwork_runtime_fields_test {
namespace {

TEST(PageArtworkRuntimeFields, HeaderAndFooterDifferOnlyInIdLabelAndRatio) {
    const FormField header = buildHeaderPageArtworkRuntimeField();
    const FormField footer = buildFooterPageArtworkRuntimeField();
    // Two calls give equal fields, so nothing in them may depend on the time or on a generated id.
    EXPECT_EQ(header, buildHeaderPageArtworkRuntimeField());
    EXPECT_EQ(header.id, QStringLiteral("__page_artwork_runtime_header_image__"));
    EXPECT_EQ(header.label, QStringLiteral("Header image"));
    EXPECT_EQ(footer.id, QStringLiteral("__page_artwork_runtime_footer_image__"));
    EXPECT_EQ(footer.label, QStringLiteral("Footer image"));
    EXPECT_EQ(header.type, FormFieldType::image);
    EXPECT_FALSE(header.required());
    EXPECT_EQ(header.options.dump(),
              R"({"maxCount":1,"displayStyle":"grid","gridType":"vertical","showFileNamesInExport":false,)"
              R"("hideWhenNoAttachmentsInExport":false,"cameraCapture":false,"preserveOriginalBytes":true,)"
              R"("cropMaxOutputDimension":2000,"cropAspectRatio":5.0426829268292686})");

    // Overwrites the three parts that may differ with the header's and compares the whole field.
    // Any fourth difference, in the options or elsewhere, fails here without having to be listed.
    FormField footerAsHeader = footer;
    footerAsHeader.id = header.id;
    footerAsHeader.label = header.label;
    footerAsHeader.options["cropAspectRatio"] = header.options["cropAspectRatio"];
    EXPECT_EQ(footerAsHeader, header);
}

// The ratios are compared exactly, with no tolerance, so the builders must store the full double
// and not a rounded value. The operands are written as reals because integer division would give 5
// and 10.
TEST(PageArtworkRuntimeFields, CropRatiosAreExactReals) {
    const std::pair<FormField, double> cases[] = {
        {buildHeaderPageArtworkRuntimeField(), 827.0 / 164.0},
        {buildFooterPageArtworkRuntimeField(), 1654.0 / 153.0},
    };
    for (const auto& [field, ratio] : cases) {
        const Json stored = field.option("cropAspectRatio");
        // An assertion, as reading the number below makes sense only if it was stored as a real.
        ASSERT_TRUE(stored.is_number_float());
        EXPECT_EQ(stored.get<double>(), ratio);
    }
    EXPECT_EQ(buildFooterPageArtworkRuntimeField().option("cropAspectRatio").get<double>(),
              10.81045751633987);
}

}  // namespace
}  // namespace page_artwork_runtime_fields_test
}  // namespace sk
