/*
 * Checks how attachmentFieldConfigFor turns the JSON options of a form field into an
 * AttachmentFieldConfig. A parameterised suite feeds raw option strings and compares the numbers
 * that come out, while two plain tests cover the boolean flags, the crop title and the hashes of
 * stored default attachments. Every test builds its own FormField and reads the returned config,
 * so the tests share no state and need no store or event loop.
 */
#include "state/fields/attachment_field_config.h"

#include "domain/schema/default_attachments.h"
#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace attachment_field_config_test {
namespace {

// The rows are filled by position, so the order of these members must match the initialisers in
// the suite below.
struct OptionRow {
    const char* options;
    int maxCount;
    int cropMaxOutputDimension;
    std::optional<double> cropAspectRatio;
};

class AttachmentFieldConfigTest : public ::testing::TestWithParam<OptionRow> {};

TEST_P(AttachmentFieldConfigTest, HoldsTheCountsAndTheCropToTheirRanges) {
    const FormField field = test::fieldWithOptions(FormFieldType::image, GetParam().options);
    const AttachmentFieldConfig config = attachmentFieldConfigFor(field, AttachmentFieldKind::image, "draft:t1", true);
    EXPECT_EQ(config.maxCount, GetParam().maxCount);
    EXPECT_EQ(config.cropMaxOutputDimension, GetParam().cropMaxOutputDimension);
    EXPECT_EQ(config.cropAspectRatio, GetParam().cropAspectRatio);
}

// Numbers outside the range are pulled to its nearest end: a count of 0 or -3 becomes 1 and 40
// becomes 9, a dimension of 10 becomes 64 and 100000 becomes 4096. A missing or unreadable
// dimension gives 1920. Numeric strings count as numbers, and a ratio that is zero, negative or
// not a number is dropped.
INSTANTIATE_TEST_SUITE_P(
    Options, AttachmentFieldConfigTest,
    ::testing::Values(OptionRow{"{}", 1, 1920, std::nullopt},
                      OptionRow{R"({"maxCount": 3, "cropMaxOutputDimension": 800, "cropAspectRatio": 1.5})", 3, 800, 1.5},
                      OptionRow{R"({"maxCount": 0, "cropMaxOutputDimension": 10, "cropAspectRatio": 0})", 1, 64,
                                std::nullopt},
                      OptionRow{R"({"maxCount": 40, "cropMaxOutputDimension": 100000, "cropAspectRatio": -2})", 9,
                                4096, std::nullopt},
                      OptionRow{R"({"maxCount": "4", "cropMaxOutputDimension": "big", "cropAspectRatio": "0.75"})", 4,
                                1920, 0.75},
                      OptionRow{R"({"maxCount": -3, "cropAspectRatio": "wide"})", 1, 1920, std::nullopt}),
    [](const auto& row) { return std::string("row") + std::to_string(row.index); });

TEST(AttachmentFieldConfig, FlagsCountOnlyWhenTrueAndDefaultEditsOnlyGoOffWhenFalse) {
    // Two flags are given as strings on purpose: "true" does not switch captions on, and "false"
    // does not switch default edits off.
    FormField field = test::fieldWithOptions(
        FormFieldType::image,
        R"({"forceSquareCrop": true, "captionsEnabled": "true", "preserveOriginalBytes": true, "allowDefaultEdits": "false"})");
    field.label = QStringLiteral("  Class photo  ");
    AttachmentFieldConfig config = attachmentFieldConfigFor(field, AttachmentFieldKind::image, "r1", false);
    EXPECT_TRUE(config.forceSquareCrop);
    EXPECT_FALSE(config.captionsEnabled);
    EXPECT_TRUE(config.preserveOriginalBytes);
    EXPECT_TRUE(config.allowDefaultEdits);
    EXPECT_EQ(config.cropTitle, "Class photo");
    EXPECT_TRUE(config.cropsImages());
    // No cropAspectRatio is set here, so the 1.0 comes from forceSquareCrop.
    EXPECT_EQ(config.cropRatio(), 1.0);
    EXPECT_FALSE(config.editable);

    field.options["allowDefaultEdits"] = false;
    // A label of blanks trims to nothing and must give no title, not an empty one.
    field.label = QStringLiteral("   ");
    config = attachmentFieldConfigFor(field, AttachmentFieldKind::image, "r1", true);
    EXPECT_FALSE(config.allowDefaultEdits);
    EXPECT_EQ(config.cropTitle, std::nullopt);
}

TEST(AttachmentFieldConfig, DefaultHashesComeFromTheStoredDefaultsOfTheType) {
    const FormFieldDefaultAttachment pdf =
        FormFieldDefaultAttachment::fromBytes(QByteArray("%PDF-1.4 x"), "a.pdf", "application/pdf");
    FormField field = test::fieldWithOptions(FormFieldType::file, "{}");
    field.options["defaultFiles"] = serializeDefaultAttachments({pdf});
    // A valid ratio is set so that its absence below is due to the field kind, not to a missing
    // option.
    field.options["cropAspectRatio"] = 2;
    const AttachmentFieldConfig config = attachmentFieldConfigFor(field, AttachmentFieldKind::file, "r1", true);
    EXPECT_EQ(config.defaultHashes, QStringList{pdf.sha256});
    EXPECT_EQ(config.cropAspectRatio, std::nullopt) << "only image fields crop";
    EXPECT_EQ(attachmentFieldKindOf(FormFieldType::fileAndImages), AttachmentFieldKind::fileAndImages);
    EXPECT_EQ(attachmentFieldKindOf(FormFieldType::textInput), std::nullopt);
}

}  // namespace
}  // namespace attachment_field_config_test
}  // namespace sk
