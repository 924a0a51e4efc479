/*
 * These tests fix the exact messages validateFormTemplate returns and their order, since whole
 * lists are compared. Each one starts from a template that passes and changes what it wants
 * reported, so an extra message fails it as surely as a missing one. Together they show code
 * messages coming before form note messages, those before the field list checks, and the list
 * checks before the per-field ones. Header and footer contents count only once their enabled flags
 * are set.
 */
#include "domain/schema/form_template_validation.h"

#include "support/form_field_fixture.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_template_validation_test {
namespace {

// Sets only the id and title, so the tests rely on every other default passing validation. A new
// check that rejects a default would break most of them at once.
FormTemplate soundTemplate() {
    FormTemplate formTemplate;
    formTemplate.id = QStringLiteral("t");
    formTemplate.title = QStringLiteral("Attendance");
    return formTemplate;
}

// The order is a required argument because equal orders are reported as duplicates. The label is
// not set here, so tests that need a particular name in a message assign one afterwards.
FormField field(const char* id, FormFieldType type, std::int64_t order, const char* options = "{}") {
    FormField made = test::fieldWithOptions(type, options);
    made.id = QString::fromLatin1(id);
    made.order = order;
    return made;
}

// The inner field's id derives from the block id, "l" giving "l-field", so blocks with distinct
// ids also get distinct field ids.
HeaderContentBlock headerBlock(const char* id, HeaderContentBlockPosition position,
                               HeaderContentFieldType type, const char* options = "{}") {
    HeaderContentBlock block;
    block.id = QString::fromLatin1(id);
    block.position = position;
    block.field.id = block.id + QStringLiteral("-field");
    block.field.type = type;
    block.field.options = Json::parse(options);
    return block;
}

TEST(FormTemplateValidation, SoundTemplateHasNoMessages) {
    FormTemplate formTemplate = soundTemplate();
    formTemplate.code = QStringLiteral("ab");
    formTemplate.fields = {field("a", FormFieldType::textInput, 0), field("b", FormFieldType::toggle, 1)};
    formTemplate.fields[1].conditionalFieldId = QStringLiteral("b");  // a field may name itself
    // 35.0 here and 55.0 below are the two ends of the accepted range, so both bounds are
    // inclusive.
    formTemplate.oneLineExportHeightPt = 35.0;
    EXPECT_TRUE(validateFormTemplate(formTemplate).isEmpty());
    formTemplate.oneLineExportHeightPt = 55.0;
    EXPECT_TRUE(validateFormTemplate(formTemplate).isEmpty());
}

TEST(FormTemplateValidation, DefaultHeaderAndFooterAreValid) {
    FormTemplate formTemplate = soundTemplate();
    formTemplate.customHeaderEnabled = true;
    formTemplate.customFooterEnabled = true;
    // The block lists go in empty, so what gets validated is whatever the sanitizers produce for
    // each count. The count is streamed to show which pass failed.
    for (int count = 1; count <= 3; ++count) {
        formTemplate.customHeaderSettings = sanitizeCustomHeaderSettings(CustomHeaderSettings{count, {}});
        formTemplate.customFooterSettings = sanitizeCustomFooterSettings(CustomFooterSettings{count, {}});
        EXPECT_TRUE(validateFormTemplate(formTemplate).isEmpty()) << count;
    }
}

TEST(FormTemplateValidation, ReportsEveryTemplateCheckInOrder) {
    FormTemplate formTemplate = soundTemplate();
    // A title of nothing but spaces counts as missing.
    formTemplate.title = QStringLiteral("   ");
    // Five characters break the length limit and the underscore breaks the character rule, so one
    // code yields two messages.
    formTemplate.code = QStringLiteral("ab_cd");
    // Just past the upper bound that the sound template test accepts.
    formTemplate.oneLineExportHeightPt = 55.1;
    FormField when = field("when", FormFieldType::dateTime, 0);
    when.conditionalFieldId = QStringLiteral("missing");
    formTemplate.fields = {when};
    EXPECT_EQ(validateFormTemplate(formTemplate),
              QStringList({"Title is required", "Code must be 3 characters or less",
                           "Code must contain only letters, numbers, or dashes",
                           "One-line export height must be between 35.0 and 55.0 points",
                           "Field \"Date & Time\" references non-existent conditional field"}));
}

struct CodeCase {
    const char* code;
    std::vector<const char*> expected;
};
// The quotes make leading and trailing spaces in a code visible in failure output.
void PrintTo(const CodeCase& row, std::ostream* out) { *out << "code \"" << row.code << '"'; }

class TemplateCode : public testing::TestWithParam<CodeCase> {};

TEST_P(TemplateCode, IsCheckedTrimmedAndUpperCased) {
    FormTemplate formTemplate = soundTemplate();
    formTemplate.code = QString::fromUtf8(GetParam().code);
    QStringList expected;
    for (const char* message : GetParam().expected) expected << QString::fromUtf8(message);
    EXPECT_EQ(validateFormTemplate(formTemplate), expected);
}

// " A-1 " is five characters long but passes, because trimming leaves three. "   " trims to
// nothing and passes as well, so a code is optional. "A B" fits the length, yet its inner space
// survives trimming and is rejected.
INSTANTIATE_TEST_SUITE_P(Codes, TemplateCode,
                         testing::Values(CodeCase{"ab", {}}, CodeCase{" A-1 ", {}}, CodeCase{"   ", {}},
                                         CodeCase{"ABCD", {"Code must be 3 characters or less"}},
                                         CodeCase{"A B",
                                                  {"Code must contain only letters, numbers, or dashes"}},
                                         CodeCase{"ab_cd",
                                                  {"Code must be 3 characters or less",
                                                   "Code must contain only letters, numbers, or dashes"}}),
    [](const testing::TestParamInfo<CodeCase>& row) { return test::paramName(row.index, row.param.code); });

TEST(FormTemplateValidation, FieldListChecksThenEachFieldInOrder) {
    FormTemplate formTemplate = soundTemplate();
    // The first two fields share an id, an order and the class selector type, which sets off all
    // three list checks, while their options keep them from adding messages of their own. The last
    // two have unique ids and orders and fail only their own checks: a radio group without options
    // and a step of 0.
    formTemplate.fields = {field("a", FormFieldType::classSelector, 0, R"({"version":3,"fieldType":"text"})"),
                           field("a", FormFieldType::classSelector, 0, R"({"version":3,"fieldType":"text"})"),
                           field("c", FormFieldType::radioGroup, 2),
                           field("d", FormFieldType::number, 3, R"({"step":0})")};
    formTemplate.fields[2].label = QStringLiteral("Mood");
    EXPECT_EQ(validateFormTemplate(formTemplate),
              QStringList({"Duplicate field IDs found", "Only one Class Selector field is allowed per form",
                           "Duplicate field orders found", "Field \"Mood\" requires options",
                           "Field \"Number\" must have a positive step value"}));
}

TEST(FormTemplateValidation, FormNoteMessagesFollowTheCode) {
    FormTemplate formTemplate = soundTemplate();
    formTemplate.code = QStringLiteral("ABCD");
    formTemplate.formNote.schemaVersion = 0;
    // The orders differ, so the shared id is the only fault in the field list.
    formTemplate.fields = {field("a", FormFieldType::textInput, 0), field("a", FormFieldType::textInput, 1)};
    EXPECT_EQ(validateFormTemplate(formTemplate),
              QStringList({"Code must be 3 characters or less", "Form note schema version is invalid",
                           "Duplicate field IDs found"}));
}

TEST(FormTemplateValidation, ConditionalMessageUsesTheStoredLabel) {
    FormTemplate formTemplate = soundTemplate();
    FormField blank = field("a", FormFieldType::pageBreak, 0);
    // The message quotes the label exactly as stored, spaces included, with no fallback name for a
    // blank one.
    blank.label = QStringLiteral(" ");
    blank.conditionalFieldId = QStringLiteral("gone");
    FormField named = field("b", FormFieldType::textInput, 1);
    named.label = QStringLiteral(" Age ");
    // An assigned but empty id still counts as a reference, and no field matches it, so it is
    // reported.
    named.conditionalFieldId = QString();
    formTemplate.fields = {blank, named};
    EXPECT_EQ(validateFormTemplate(formTemplate),
              QStringList({"Field \" \" references non-existent conditional field",
                           "Field \" Age \" references non-existent conditional field"}));
}

TEST(FormTemplateValidation, HeaderIsCheckedOnlyWhenEnabled) {
    FormTemplate formTemplate = soundTemplate();
    formTemplate.customHeaderSettings.contentCount = 3;
    // The three blocks fill three different positions to match the count, leaving the repeated id
    // as the only thing to report.
    formTemplate.customHeaderSettings.blocks = {
        headerBlock("same", HeaderContentBlockPosition::left, HeaderContentFieldType::label),
        headerBlock("same", HeaderContentBlockPosition::center, HeaderContentFieldType::label),
        headerBlock("right", HeaderContentBlockPosition::right, HeaderContentFieldType::label)};
    EXPECT_TRUE(validateFormTemplate(formTemplate).isEmpty());
    // Nothing but the flag changes between the two calls, so the new message comes from enabling
    // the header.
    formTemplate.customHeaderEnabled = true;
    EXPECT_EQ(validateFormTemplate(formTemplate), QStringList({"Duplicate custom header block IDs found"}));
}

TEST(FormTemplateValidation, HeaderRuntimeFieldsAndSideImages) {
    FormTemplate formTemplate = soundTemplate();
    formTemplate.customHeaderEnabled = true;
    formTemplate.customHeaderSettings.contentCount = 3;
    // At 200 by 100 the image is not square, which is what the left block is reported for.
    const char* wideImage =
        R"({"asset":{"sha256":"0000000000000000000000000000000000000000000000000000000000000000",
            "mimeType":"image/png","byteLength":10,"width":200,"height":100}})";
    // The image message comes before the one for the centre field. The right block has no asset at
    // all and draws no message, so the square rule applies only to an image that is present.
    formTemplate.customHeaderSettings.blocks = {
        headerBlock("l", HeaderContentBlockPosition::left, HeaderContentFieldType::image, wideImage),
        // The subtitle's suggestion source travels on the centre text input.
        headerBlock("c", HeaderContentBlockPosition::center, HeaderContentFieldType::textInput,
                    R"({"minLength":-1,"sub_allowUseGroup":true,"sub_textSuggestionSourceType":"group",
                        "sub_textSuggestionSourceId":"g","sub_textSuggestionSourceNameSnapshot":"Clubs"})"),
        headerBlock("r", HeaderContentBlockPosition::right, HeaderContentFieldType::image)};
    // Here the message shows the trimmed "Name", unlike the conditional field messages, which keep
    // the stored spaces.
    formTemplate.customHeaderSettings.blocks[1].label = QStringLiteral(" Name ");
    EXPECT_EQ(validateFormTemplate(formTemplate),
              QStringList({"Custom header left image block must use a square image",
                           "Field \"Name\" has a negative minimum length"}));
}

TEST(FormTemplateValidation, FooterRuntimeFieldsAreNamedByTheirBlock) {
    FormTemplate formTemplate = soundTemplate();
    FooterContentBlock block;
    block.id = QStringLiteral("footer-block-1");
    block.field1.id = QStringLiteral("slot");
    // A dropdown without options fails the same check as an ordinary field. No label is set on it,
    // and the message says "Footer Content" instead of showing the id "slot".
    block.field1.type = FooterContentFieldType::dropdown;
    formTemplate.customFooterSettings.blocks = {block};
    EXPECT_TRUE(validateFormTemplate(formTemplate).isEmpty());
    formTemplate.customFooterEnabled = true;
    EXPECT_EQ(validateFormTemplate(formTemplate), QStringList({"Field \"Footer Content\" requires options"}));
}

}  // namespace
}  // namespace form_template_validation_test
}  // namespace sk
