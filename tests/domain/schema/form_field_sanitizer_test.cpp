/*
 * Checks how stored form fields are brought into a settled shape: options cut down to known keys
 * in a fixed order, requiredness decided, and the default value fitted to the type. Tables of
 * literal JSON feed the parameterized tests, and most go through sanitized, which reports a
 * failure as a test failure; tests that expect a failure call the sanitizer directly. Class
 * selectors, fields lists and statistics fields receive their own configuration maps instead of a
 * simple key filter. Comparing dumps makes key order part of the contract, and repeated passes
 * must change nothing.
 */
#include "domain/schema/form_field_sanitizer.h"

#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/default_attachments.h"
#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_field_sanitizer_test {
namespace {

using test::fieldWithOptions;

// A fixed offset of 8 * 3600 = 28800 seconds east of UTC keeps the results independent of the time
// zone and daylight saving rules of the machine that runs the tests.
const QTimeZone kZone(8 * 3600);

// By default resolvedChoices is JSON null, meaning that no list of choices was looked up for the
// field. After a failure the untouched input comes back, so the calling test continues and its
// comparisons may fail as well.
FormField sanitized(const FormField& field, const Json& resolvedChoices = Json()) {
    const auto result = sanitizeFormField(field, resolvedChoices, kZone);
    if (result.isFailure()) ADD_FAILURE() << toText(result.error()).toStdString();
    return result.isSuccess() ? result.value() : field;
}

struct OptionsCase {
    // Used as the last part of the GoogleTest test name, so it has to be unique within the table
    // and made of letters and digits, without blanks or hyphens.
    const char* name;
    FormFieldType type;
    // JSON text that need not be a map: the row SpacerOptionsNotAMap stores a bare text and still
    // ends with a height of 20. Many rows list their keys in a scrambled order and add unknown
    // ones, so that both ordering and dropping show in the result.
    const char* stored;
    // Blanks around texts are usually trimmed, so inBetween " - " ends as "-". The separator is
    // the exception, because a blank can be the separator itself: " " stays, 5 becomes "5", null
    // becomes an empty text, and a missing key stays missing.
    const char* expected;  // compared as text, so key order counts
};
// GoogleTest finds this function through the namespace of its argument, so it must stay beside the
// type. Without it, a failing row would be printed as raw bytes instead of its name.
void PrintTo(const OptionsCase& row, std::ostream* out) { *out << row.name; }

// The rows treat flags in two ways. Image and attachment flags that are written even when absent
// accept real booleans only: the text "false" for showFileNamesInExport leaves the default true.
// Flags that appear just when stored also accept text in upper or lower case, so multiline "TRUE"
// gives true and the file field's hideIfEmptyInExport "FALSE" gives false.
class SanitizedOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

// Numbers may be stored as text: step "0x10" gives 16 and max "1e3" gives 1000.0. The .0 matters,
// because a dump tells reals from whole numbers. Options that count something lose their fraction,
// so minLength 2.9 becomes 2 and divisions 4.7 becomes 4. Texts such as "NaN" and "1e400", which
// exceeds the range of a double, remove the key.
TEST_P(SanitizedOptionsTest, WritesTheContractInOrder) {
    const OptionsCase& c = GetParam();
    // The expected text is parsed and dumped too, so the spacing of the literal does not matter,
    // while key order and the kind of each number still do.
    EXPECT_EQ(sanitized(fieldWithOptions(c.type, c.stored)).options.dump(), Json::parse(c.expected).dump());
}

// Runs over the same rows as the test above, feeding the first result back in. A key that was
// trimmed, clamped or replaced must already be in its final form, otherwise a field would shift
// again each time it is sanitized.
TEST_P(SanitizedOptionsTest, SanitisingTwiceChangesNothing) {
    const OptionsCase& c = GetParam();
    const FormField once = sanitized(fieldWithOptions(c.type, c.stored));
    EXPECT_EQ(sanitized(once).options.dump(), once.options.dump());
}

// Shared by the rows whose image options must end up as plain defaults. Keys without a default,
// such as compressed, compressionQuality, defaultImagePath and customFooterFieldType, are missing
// here because they are written just when a usable value was stored.
const char* const kPlainImage =
    R"({"maxCount":1,"defaultImages":[],"displayStyle":"grid","gridType":"vertical","cameraCapture":false,)"
    R"("allowDefaultEdits":true,"captionsEnabled":false,"showFileNamesInExport":true,"pdfImageFullWidth":false,)"
    R"("hideIfEmptyInExport":false,"hideWhenNoAttachmentsInExport":false})";

// Some rows hold rules between keys. Letters win over digits, so numbersOnly goes when both are
// true. A square grid stays with the grid style but turns vertical in the row with the list style.
// A suggestion source needs allowUseGroup and, for a group, an id that is not blank. A group
// dropdown loses its own choices, but "Group" with a capital is no group, so there the choices
// stay and the source id goes. Spacer height 50 is cut to 35, and an unreadable one gives 20.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, SanitizedOptionsTest,
    ::testing::Values(
        OptionsCase{"ChoicesTrimmedWithoutBlanksOrRepeats", FormFieldType::checkboxGroup,
                    R"({"choices":[" A ","A","",3,null]})", R"({"choices":["A","3","null"]})"},
        OptionsCase{"ChoicesNotAList", FormFieldType::radioGroup, R"({"choices":"A,B"})",
                    R"({"choices":[]})"},
        OptionsCase{"ImageDefaults", FormFieldType::image, "{}", kPlainImage},
        OptionsCase{"ImageHideWhenNoAttachmentsSetsBoth", FormFieldType::image,
                    R"({"hideWhenNoAttachmentsInExport":true})",
                    R"({"maxCount":1,"defaultImages":[],"displayStyle":"grid","gridType":"vertical",)"
                    R"("cameraCapture":false,"allowDefaultEdits":true,"captionsEnabled":false,)"
                    R"("showFileNamesInExport":true,"pdfImageFullWidth":false,"hideIfEmptyInExport":true,)"
                    R"("hideWhenNoAttachmentsInExport":true})"},
        OptionsCase{"ImageHideTextTrueSetsNeither", FormFieldType::image, R"({"hideIfEmptyInExport":"true"})",
                    kPlainImage},
        OptionsCase{"ImageOlderCaptionKey", FormFieldType::image,
                    R"({"imageCaption":true,"forceSquareCrop":true})",
                    R"({"maxCount":1,"defaultImages":[],"displayStyle":"grid","gridType":"vertical",)"
                    R"("cameraCapture":false,"allowDefaultEdits":true,"captionsEnabled":true,)"
                    R"("showFileNamesInExport":true,"pdfImageFullWidth":false,"hideIfEmptyInExport":false,)"
                    R"("hideWhenNoAttachmentsInExport":false})"},
        OptionsCase{
            "ImageEveryKey", FormFieldType::image,
            R"({"pdfImageFullWidth":true,"showFileNamesInExport":"false","customFooterFieldType":" drawing ",)"
            R"("allowDefaultEdits":false,"cameraCapture":"true","gridType":"square","displayStyle":" list ",)"
            R"("defaultImagePath":" /a.png ","compressed":"false","compressionQuality":150,"maxCount":4,)"
            R"("displayLabelInExport":true})",
            R"({"maxCount":4,"compressionQuality":150,"compressed":false,"defaultImagePath":"/a.png",)"
            R"("defaultImages":[],"displayStyle":"list","gridType":"vertical","cameraCapture":false,)"
            R"("allowDefaultEdits":false,"captionsEnabled":false,"customFooterFieldType":"drawing",)"
            R"("showFileNamesInExport":true,"pdfImageFullWidth":true,"hideIfEmptyInExport":false,)"
            R"("hideWhenNoAttachmentsInExport":false})"},
        OptionsCase{"ImageSquareGridOfFour", FormFieldType::image,
                    R"({"maxCount":4,"gridType":"square","customFooterFieldType":"video"})",
                    R"({"maxCount":4,"defaultImages":[],"displayStyle":"grid","gridType":"square",)"
                    R"("cameraCapture":false,"allowDefaultEdits":true,"captionsEnabled":false,)"
                    R"("showFileNamesInExport":true,"pdfImageFullWidth":false,"hideIfEmptyInExport":false,)"
                    R"("hideWhenNoAttachmentsInExport":false})"},
        OptionsCase{
            "FileOnlyPdf", FormFieldType::file, R"({"allowedExtensions":["docx"]})",
            R"({"maxCount":1,"allowedExtensions":["pdf"],"defaultFiles":[],"allowDefaultEdits":true})"},
        OptionsCase{"FileEveryKey", FormFieldType::file,
                    R"({"hideIfEmptyInExport":"FALSE","allowDefaultEdits":false,"defaultFiles":[],)"
                    R"("compressed":false,"maxSizeMB":5,"maxCount":"2","cameraCapture":true})",
                    R"({"maxCount":2,"maxSizeMB":5,"compressed":false,"allowedExtensions":["pdf"],)"
                    R"("defaultFiles":[],"allowDefaultEdits":false,"hideIfEmptyInExport":false})"},
        OptionsCase{"FileAndImagesEveryKey", FormFieldType::fileAndImages,
                    R"({"hideIfEmptyInExport":true,"captionsEnabled":"true","imageCaption":true,)"
                    R"("cameraCapture":true,"allowDefaultEdits":"false","defaultAttachments":"x",)"
                    R"("allowedExtensions":["jpg"],"compressed":true,"maxSizeMB":"20","maxCount":3.9})",
                    R"({"maxCount":3,"maxSizeMB":20,"compressed":true,"allowedExtensions":["pdf"],)"
                    R"("defaultAttachments":[],"allowDefaultEdits":true,"cameraCapture":true,)"
                    R"("captionsEnabled":true,"hideIfEmptyInExport":true})"},
        OptionsCase{"TextLettersWinOverDigits", FormFieldType::textInput,
                    R"({"alphabetsOnly":true,"numbersOnly":true})", R"({"alphabetsOnly":true})"},
        OptionsCase{"TextDigitsFromText", FormFieldType::textInput,
                    R"({"alphabetsOnly":false,"numbersOnly":"TRUE"})", R"({"numbersOnly":true})"},
        OptionsCase{"TextRegexOffLeftOut", FormFieldType::textInput, R"({"regexFilterEnabled":false})", "{}"},
        OptionsCase{"NumberRegexOffWritten", FormFieldType::number, R"({"regexFilterEnabled":false})",
                    R"({"regexFilterEnabled":false})"},
        OptionsCase{
            "TextGroupSourceWithoutId", FormFieldType::textInput,
            R"({"allowUseGroup":true,"textSuggestionSourceType":"  group  ","textSuggestionSourceId":"   "})",
            R"({"allowUseGroup":true})"},
        OptionsCase{"TextGroupSource", FormFieldType::textInput,
                    R"({"textSuggestionSourceNameSnapshot":"Names","textSuggestionSourceId":" g1 ",)"
                    R"("textSuggestionSourceType":"group","allowUseGroup":"true","placeholder":" p "})",
                    R"({"placeholder":"p","allowUseGroup":true,"textSuggestionSourceType":"group",)"
                    R"("textSuggestionSourceId":"g1","textSuggestionSourceNameSnapshot":"Names"})"},
        OptionsCase{
            "TextClassesSource", FormFieldType::textInput,
            R"({"allowUseGroup":true,"textSuggestionSourceType":"classes","textSuggestionSourceId":"g",)"
            R"("textSuggestionSourceNameSnapshot":" X "})",
            R"({"allowUseGroup":true,"textSuggestionSourceType":"classes",)"
            R"("textSuggestionSourceNameSnapshot":"X"})"},
        OptionsCase{"TextSourceNeedsUseGroup", FormFieldType::textInput,
                    R"({"allowUseGroup":false,"textSuggestionSourceType":"classes"})",
                    R"({"allowUseGroup":false})"},
        OptionsCase{"TextEveryKey", FormFieldType::textInput,
                    R"({"hideIfEmptyInExport":"false","regexPattern":" ^a ","regexFilterEnabled":"true",)"
                    R"("numbersOnly":true,"reuse":true,"inBetween":" - ","fixedLeft":false,"oneLine":true,)"
                    R"("multiline":"TRUE","maxLength":"10","minLength":2.9,"allowUseGroup":false,)"
                    R"("textboxName":"Name","hintText":"Hint","placeholder":"Type","sub_placeholder":"x",)"
                    R"("displayLabelInExport":true})",
                    R"({"placeholder":"Type","hintText":"Hint","textboxName":"Name","allowUseGroup":false,)"
                    R"("minLength":2,"maxLength":10,"multiline":true,"oneLine":true,"fixedLeft":false,)"
                    R"("inBetween":"-","reuse":true,"numbersOnly":true,"regexFilterEnabled":true,)"
                    R"("regexPattern":"^a","hideIfEmptyInExport":false})"},
        OptionsCase{
            "NumberEveryKey", FormFieldType::number,
            R"({"hideIfEmptyInExport":true,"regexPattern":"\\d","regexFilterEnabled":false,"reuse":false,)"
            R"("noNegative":true,"wholeNumbersOnly":"false","noDecimals":true,"step":"0x10","max":"1e3",)"
            R"("min":-5,"textboxName":"N","hintText":"H","placeholder":"P","unknown":1})",
            R"({"placeholder":"P","hintText":"H","textboxName":"N","min":-5,"max":1000.0,"step":16,)"
            R"("noDecimals":true,"wholeNumbersOnly":false,"noNegative":true,"reuse":false,)"
            R"("regexFilterEnabled":false,"regexPattern":"\\d","hideIfEmptyInExport":true})"},
        OptionsCase{"NumberNonFiniteTextsDropped", FormFieldType::number,
                    R"({"min":"NaN","max":"Infinity","step":"-Infinity"})", "{}"},
        OptionsCase{"SliderNonFiniteTextsDropped", FormFieldType::slider,
                    R"({"min":"NaN","max":"1e400","step":"Infinity","initialValue":"-NaN"})", "{}"},
        OptionsCase{
            "DropdownGroupLosesChoices", FormFieldType::dropdown,
            R"({"choices":["A"],"optionSourceType":"group","optionSourceId":" g1 ",)"
            R"("optionSourceNameSnapshot":"Colours","optionSourceVersionSnapshot":"4",)"
            R"("optionSourceItemsSnapshot":["Red"," Red",""],"dropdownHint":"Pick"})",
            R"({"optionSourceType":"group","optionSourceId":"g1","optionSourceNameSnapshot":"Colours",)"
            R"("optionSourceVersionSnapshot":4,"optionSourceItemsSnapshot":["Red"],"dropdownHint":"Pick"})"},
        OptionsCase{"DropdownGroupEmptySnapshotLeftOut", FormFieldType::dropdown,
                    R"({"optionSourceType":" group ","optionSourceItemsSnapshot":[]})",
                    R"({"optionSourceType":"group"})"},
        OptionsCase{"DropdownCapitalGroupIsManual", FormFieldType::dropdown,
                    R"({"optionSourceType":"Group","optionSourceId":"g1","choices":["A"]})",
                    R"({"choices":["A"]})"},
        OptionsCase{
            "DropdownEveryKey", FormFieldType::dropdown,
            R"({"hideIfEmptyInExport":true,"searchable":true,"separator":" / ","reuse":false,)"
            R"("multiChoice":true,"inBetween":":","fixedLeft":true,"oneLine":false,)"
            R"("firstOptionDefault":"TRUE","dropdownHint":" Choose ","choices":["B","A"],"optionSourceId":"g1"})",
            R"({"choices":["B","A"],"dropdownHint":"Choose","firstOptionDefault":true,"oneLine":false,)"
            R"("fixedLeft":true,"inBetween":":","multiChoice":true,"reuse":false,"separator":" / ",)"
            R"("searchable":true,"hideIfEmptyInExport":true})"},
        OptionsCase{"SeparatorOneBlank", FormFieldType::dropdown, R"({"separator":" "})",
                    R"({"choices":[],"separator":" "})"},
        OptionsCase{"SeparatorNull", FormFieldType::dropdown, R"({"separator":null})",
                    R"({"choices":[],"separator":""})"},
        OptionsCase{"SeparatorAbsent", FormFieldType::dropdown, "{}", R"({"choices":[]})"},
        OptionsCase{"SeparatorNumber", FormFieldType::classesDropdown, R"({"separator":5})",
                    R"({"separator":"5"})"},
        OptionsCase{"ClassesDropdownEveryKey", FormFieldType::classesDropdown,
                    R"({"hideIfEmptyInExport":false,"separator":";","reuse":true,"multiChoice":false,)"
                    R"("inBetween":"x","fixedLeft":false,"oneLine":true,"linkToClassSelector":true,)"
                    R"("firstOptionDefault":false,"dropdownHint":"Class","choices":["A"],"searchable":true})",
                    R"({"dropdownHint":"Class","firstOptionDefault":false,"linkToClassSelector":true,)"
                    R"("oneLine":true,"fixedLeft":false,"inBetween":"x","multiChoice":false,"reuse":true,)"
                    R"("separator":";","hideIfEmptyInExport":false})"},
        OptionsCase{"DateLanguageEnglishRegion", FormFieldType::date, R"({"dateLanguage":"EN-GB"})",
                    R"({"dateLanguage":"en"})"},
        OptionsCase{"DateLanguageMalayRegion", FormFieldType::dateTime, R"({"dateLanguage":"ms_MY"})",
                    R"({"dateLanguage":"ms"})"},
        OptionsCase{"DateLanguageAppDropped", FormFieldType::date, R"({"dateLanguage":"app"})", "{}"},
        OptionsCase{"DateLanguageUnknownDropped", FormFieldType::date, R"({"dateLanguage":"fr"})", "{}"},
        OptionsCase{
            "DateEveryKey", FormFieldType::date,
            R"({"hideIfEmptyInExport":true,"inBetween":"~","fixedLeft":true,"oneLine":false,)"
            R"("use24Hour":true,"maxDate":"2025-12-31","minDate":" 2024-01-01 ","dateLanguage":"ms",)"
            R"("format":"d MMM yyyy"})",
            R"({"format":"d MMM yyyy","dateLanguage":"ms","minDate":"2024-01-01","maxDate":"2025-12-31",)"
            R"("oneLine":false,"fixedLeft":true,"inBetween":"~","hideIfEmptyInExport":true})"},
        OptionsCase{"TimeEveryKey", FormFieldType::time,
                    R"({"hideIfEmptyInExport":false,"inBetween":"~","fixedLeft":true,"oneLine":false,)"
                    R"("use24Hour":"true","minDate":"x","dateLanguage":"en","format":"h:mm a"})",
                    R"({"format":"h:mm a","use24Hour":true,"oneLine":false,"fixedLeft":true,"inBetween":"~",)"
                    R"("hideIfEmptyInExport":false})"},
        OptionsCase{"DateTimeEveryKey", FormFieldType::dateTime,
                    R"({"hideIfEmptyInExport":false,"inBetween":"~","fixedLeft":true,"oneLine":false,)"
                    R"("use24Hour":false,"maxDate":"b","minDate":"a","dateLanguage":"English","format":"f"})",
                    R"({"format":"f","dateLanguage":"en","minDate":"a","maxDate":"b","use24Hour":false,)"
                    R"("oneLine":false,"fixedLeft":true,"inBetween":"~","hideIfEmptyInExport":false})"},
        OptionsCase{"ToggleName", FormFieldType::toggle, R"({"toggleName":" On ","checkedLabel":"x"})",
                    R"({"toggleName":"On"})"},
        OptionsCase{"CheckboxLabels", FormFieldType::checkbox,
                    R"({"uncheckedLabel":"No","checkedLabel":"Yes","toggleName":"t"})",
                    R"({"checkedLabel":"Yes","uncheckedLabel":"No"})"},
        OptionsCase{
            "CheckboxGroupEveryKey", FormFieldType::checkboxGroup,
            R"({"hideIfEmptyInExport":false,"oneColumn":true,"tagStyle":"true","maxSelections":"3",)"
            R"("minSelections":1,"choices":["X"]})",
            R"({"choices":["X"],"minSelections":1,"maxSelections":3,"tagStyle":true,"oneColumn":true,)"
            R"("hideIfEmptyInExport":false})"},
        OptionsCase{
            "RadioGroupEveryKey", FormFieldType::radioGroup,
            R"({"hideIfEmptyInExport":true,"oneColumn":false,"minSelections":1,"tagStyle":false,"choices":["X"]})",
            R"({"choices":["X"],"tagStyle":false,"oneColumn":false,"hideIfEmptyInExport":true})"},
        OptionsCase{
            "RatingNotClamped", FormFieldType::rating,
            R"({"hideIfEmptyInExport":true,"reuse":false,"icon":" star ","maxStars":"3","maxRating":15})",
            R"({"maxRating":15,"maxStars":3,"icon":"star","reuse":false,"hideIfEmptyInExport":true})"},
        OptionsCase{"SliderEveryKey", FormFieldType::slider,
                    R"({"hideIfEmptyInExport":false,"reuse":true,"initialValue":"2.5","showLabels":"false",)"
                    R"("divisions":4.7,"step":0,"max":"10","min":0,"label":"x"})",
                    R"({"min":0,"max":10,"step":0,"divisions":4,"showLabels":false,"initialValue":2.5,)"
                    R"("reuse":true,"hideIfEmptyInExport":false})"},
        OptionsCase{"SectionHeaderEveryKey", FormFieldType::sectionHeader,
                    R"({"displayDescriptionInExport":"true","displayLabelInExport":false,"inBetween":" | ",)"
                    R"("fixedLeft":true,"oneLine":true,"style":"x"})",
                    R"({"oneLine":true,"fixedLeft":true,"inBetween":"|","displayLabelInExport":false,)"
                    R"("displayDescriptionInExport":true})"},
        OptionsCase{
            "DividerEveryKey", FormFieldType::divider,
            R"({"color":"#FF0000","alignment":"center","thickness":"2.5","length":80,"style":"dashed","height":3})",
            R"({"style":"dashed","length":80,"thickness":2.5,"alignment":"center","color":"#FF0000"})"},
        OptionsCase{"SpacerClamped", FormFieldType::spacer, R"({"height":"50","width":3})",
                    R"({"height":35})"},
        OptionsCase{"SpacerUnreadable", FormFieldType::spacer, R"({"height":"tall"})", R"({"height":20})"},
        OptionsCase{"SpacerOptionsNotAMap", FormFieldType::spacer, R"("tall")", R"({"height":20})"},
        OptionsCase{"SectionKeepsNothing", FormFieldType::section, R"({"title":"x","oneLine":true})", "{}"},
        OptionsCase{"PageBreakKeepsNothing", FormFieldType::pageBreak, R"({"title":"x"})", "{}"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct CountCase {
    const char* name;
    // Raw JSON for the value, not the value itself: a text needs its own quotes inside the
    // literal, as in R"("12")".
    const char* stored;
    int expected;
};
void PrintTo(const CountCase& row, std::ostream* out) { *out << row.name; }

// Kept apart from the options table because these rows look at one key and would otherwise repeat
// the full image defaults each time.
class AttachmentCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(AttachmentCountTest, StaysWithinOneToNine) {
    const CountCase& c = GetParam();
    // The stored value is spliced in unquoted, so one table can supply numbers, texts and null.
    const std::string options = std::string(R"({"maxCount":)") + c.stored + "}";
    EXPECT_EQ(sanitized(fieldWithOptions(FormFieldType::image, options.c_str())).options["maxCount"],
              Json(c.expected));
}

// A text must hold a whole number: "12" is read and then cut to 9, while "7.9" is not accepted and
// falls back to 1. The real number 7.9, by contrast, loses its fraction and gives 7. Zero and -2
// are raised to 1. The row named Absent stores null under the key; it does not leave the key out.
INSTANTIATE_TEST_SUITE_P(ImageMaxCount, AttachmentCountTest,
                         ::testing::Values(CountCase{"TextTwelve", R"("12")", 9}, CountCase{"Zero", "0", 1},
                                           CountCase{"Negative", "-2", 1},
                                           CountCase{"NoNumber", R"("many")", 1},
                                           CountCase{"Absent", "null", 1},
                                           CountCase{"RealText", R"("7.9")", 1}, CountCase{"Real", "7.9", 7},
                                           CountCase{"NaNText", R"("NaN")", 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(FormFieldSanitizer, DefaultAttachmentsKeepOnlyTheirKind) {
    // Both attachments are built by the attachment type and turned into maps by its own toMap, so
    // the lists below can be compared exactly with what the sanitizer writes back.
    const Json image =
        FormFieldDefaultAttachment::fromBytes("png", QStringLiteral("a.png"), QStringLiteral("image/png"))
            .toMap();
    const Json pdf = FormFieldDefaultAttachment::fromBytes("pdf", QStringLiteral("a.pdf"),
                                                           QStringLiteral("application/pdf"))
                         .toMap();
    // The last entry has nothing but a filename and must be dropped for all three field types,
    // without failing the field.
    Json stored = Json::array({image, pdf, Json::object({{"filename", "broken"}})});
    // Puts the same mixed list under the key that belongs to the type and returns what is left
    // there. The list is added after the field is built because its entries are computed and
    // cannot stand in a literal.
    const auto withDefaults = [&](FormFieldType type, const char* key) {
        FormField field = fieldWithOptions(type, "{}");
        field.options[key] = stored;
        return sanitized(field).options[key];
    };
    EXPECT_EQ(withDefaults(FormFieldType::image, "defaultImages"), Json::array({image}));
    EXPECT_EQ(withDefaults(FormFieldType::file, "defaultFiles"), Json::array({pdf}));
    // The combined field keeps both kinds, in their stored order.
    EXPECT_EQ(withDefaults(FormFieldType::fileAndImages, "defaultAttachments"), Json::array({image, pdf}));
}

// One field as stored, followed by what must come out. The two requiredness inputs are separate
// because a field can carry the older yes/no flag, the newer state, or both at once.
struct FieldCase {
    const char* name;
    FormFieldType type;
    const char* options;
    // Takes effect when no state is stored: true with an empty state makes a text field required.
    // On a section header even true together with a stored required state gives notApplicable.
    bool legacyRequired;
    std::optional<FormFieldRequirementState> stored;
    // JSON text, so a default that is itself a text needs inner quotes, as in R"("5.5")".
    const char* defaultValue;  // "null" for none
    FormFieldRequirementState expectedRequiredness;
    const char* expectedDefault;  // "null" for none
};
void PrintTo(const FieldCase& row, std::ostream* out) { *out << row.name; }

class SanitizedFieldTest : public ::testing::TestWithParam<FieldCase> {};

// Covers the two parts of a field outside its options that the sanitizer settles, though options
// such as noDecimals and choices still decide which default is allowed.
TEST_P(SanitizedFieldTest, SettlesRequirednessAndDefault) {
    const FieldCase& c = GetParam();
    FormField field = fieldWithOptions(c.type, c.options);
    field.legacyRequired = c.legacyRequired;
    field.storedRequiredness = c.stored;
    // A parsed null leaves the optional unset. Assigning it would store a JSON null as the
    // default, which is not the same as having no default.
    if (const Json value = Json::parse(c.defaultValue); !value.is_null()) field.defaultValue = value;

    const FormField result = sanitized(field);
    EXPECT_EQ(result.requiredness(), c.expectedRequiredness);
    // The decided state is written into the field even if the input had just the old flag, and the
    // old flag is then set from that state. Code that reads either of them gets the same answer.
    EXPECT_EQ(result.storedRequiredness, c.expectedRequiredness);
    EXPECT_EQ(result.legacyRequired, c.expectedRequiredness == FormFieldRequirementState::required);
    // An unset default is compared as JSON null, which matches the way the table writes "none".
    EXPECT_EQ(result.defaultValue.value_or(Json()).dump(), Json::parse(c.expectedDefault).dump());
}

using State = FormFieldRequirementState;

// Toggles and checkboxes cannot be required, so the old flag becomes a default of true instead,
// provided no default was stored: false stays false, and the unreadable "yes" is cleared without a
// replacement. With noDecimals "true", "5.5" becomes 5. February 2024 has 29 days, so the 30th
// rolls over to 1 March. A rating default of 11 is cut to 10 even though maxRating is 50, while
// maxRating itself is left unclamped, as the row RatingNotClamped shows.
INSTANTIATE_TEST_SUITE_P(
    Fields, SanitizedFieldTest,
    ::testing::Values(FieldCase{"RequiredToggleStartsOn", FormFieldType::toggle, "{}", true, std::nullopt,
                                "null", State::notApplicable, "true"},
                      FieldCase{"RequiredCheckboxKeepsFalse", FormFieldType::checkbox, "{}", true,
                                std::nullopt, "false", State::notApplicable, "false"},
                      FieldCase{"RequiredCheckboxUnreadableDefault", FormFieldType::checkbox, "{}", true,
                                std::nullopt, R"("yes")", State::notApplicable, "null"},
                      FieldCase{"OptionalToggleWithoutDefault", FormFieldType::toggle, "{}", false,
                                std::nullopt, "null", State::notApplicable, "null"},
                      FieldCase{"StoredRequiredText", FormFieldType::textInput, "{}", false, State::required,
                                "null", State::required, "null"},
                      FieldCase{"LegacyRequiredText", FormFieldType::textInput, "{}", true, std::nullopt,
                                "null", State::required, "null"},
                      FieldCase{"NotApplicableTextBecomesOptional", FormFieldType::textInput, "{}", false,
                                State::notApplicable, R"(" a ")", State::optional, R"(" a ")"},
                      FieldCase{"LayoutNeverRequired", FormFieldType::sectionHeader, "{}", true,
                                State::required, "null", State::notApplicable, "null"},
                      FieldCase{"WholeNumberDefault", FormFieldType::number, R"({"noDecimals":"true"})",
                                false, std::nullopt, R"("5.5")", State::optional, "5"},
                      FieldCase{"DefaultNotAChoiceCleared", FormFieldType::dropdown,
                                R"({"choices":["A","B"]})", false, std::nullopt, R"("C")", State::optional,
                                "null"},
                      FieldCase{"DateDefaultRollsOver", FormFieldType::date, "{}", false, std::nullopt,
                                R"("2024-02-30")", State::optional, R"("2024-03-01")"},
                      FieldCase{"RatingDefaultClamped", FormFieldType::rating, R"({"maxRating":50})", false,
                                std::nullopt, "11", State::optional, "10"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A group dropdown carries no choices of its own, so its default can be checked against a list the
// caller has looked up. The field here holds just a snapshot with "Old".
TEST(FormFieldSanitizer, GroupDropdownDefaultChecksTheResolvedChoices) {
    FormField field = fieldWithOptions(
        FormFieldType::dropdown,
        R"({"optionSourceType":"group","optionSourceId":"g","optionSourceItemsSnapshot":["Old"]})");
    field.defaultValue = Json("New");
    // Nothing stored in the field offers "New", so without a looked-up list the default is
    // cleared.
    EXPECT_FALSE(sanitized(field).defaultValue.has_value());
    // The same default survives once the list is passed in. A caller that knows the current items
    // of the group has to supply them, or a valid default is lost.
    EXPECT_EQ(sanitized(field, Json::array({"New"})).defaultValue, Json("New"));
}

// A class selector skips the requiredness and default steps that the other types go through, so
// the old flag and the default "kept" must come out exactly as they went in.
TEST(FormFieldSanitizer, CurrentClassSelectorGetsItsConfigurationMap) {
    FormField field = fieldWithOptions(FormFieldType::classSelector,
                                       R"({"version":3,"fieldType":"numeric","label":" Marks ","junk":1})");
    field.legacyRequired = true;
    field.defaultValue = Json("kept");
    const FormField result = sanitized(field);
    // The expected map comes from the class selector's own reader, so this checks that the
    // sanitizer hands the options over. What the map contains is not spelled out here.
    EXPECT_EQ(result.options.dump(), extractClassSelectorFieldConfig(field.options).toMap().dump());
    // The first key shows that the map keeps the order in which it was written. Sorted by name,
    // allow or field keys would come before version.
    EXPECT_EQ(result.options.begin().key(), "version");
    EXPECT_FALSE(result.options.contains("junk"));
    EXPECT_TRUE(result.legacyRequired);
    EXPECT_EQ(result.defaultValue, Json("kept"));
}

// Options built from slots, without a version, stay in that older form and are not turned into the
// current map. The unknown keys extra and frozenLabel go, the keys of slotA are put in order, and
// the missing slotB is filled in with the type none.
TEST(FormFieldSanitizer, LegacyClassSelectorKeepsTwoSlots) {
    const FormField field = fieldWithOptions(
        FormFieldType::classSelector,
        R"({"extra":1,"slotA":{"frozenLabel":"x","settings":{"min":0},"required":true,"label":"Score","type":"number"}})");
    EXPECT_EQ(
        sanitized(field).options.dump(),
        Json::parse(R"({"slotA":{"type":"number","label":"Score","required":true,"settings":{"min":0}},)"
                    R"("slotB":{"type":"none","label":"","required":false,"settings":{}}})")
            .dump());
}

// The junk key alone is no usable configuration, so the result is the normal map with its three
// default rows.
TEST(FormFieldSanitizer, FieldsListGetsItsConfigurationMap) {
    const FormField result = sanitized(fieldWithOptions(FormFieldType::fieldsList, R"({"junk":1})"));
    EXPECT_EQ(result.options.begin().key(), "version");
    EXPECT_FALSE(result.options.contains("junk"));
    // The size is unsigned, and 3u avoids a comparison of signed with unsigned inside the macro.
    EXPECT_EQ(result.options["items"].size(), 3u);
}

// A fields list can fail to read, and the sanitizer passes that failure on instead of replacing
// the options with defaults.
TEST(FormFieldSanitizer, UnreadableFieldsListFails) {
    // Version and items have the right kinds, which leaves the label 5 as the one cause of the
    // failure.
    const FormField field =
        fieldWithOptions(FormFieldType::fieldsList, R"({"version":1,"items":[],"label":5})");
    const auto result = sanitizeFormField(field, Json(), kZone);
    ASSERT_TRUE(result.isFailure());
    // The error carries the key and the kind that was expected there. The extra parentheses are
    // needed because braces do not stop the preprocessor from splitting macro arguments at the
    // comma.
    EXPECT_EQ(result.error(), (OptionShapeError{QStringLiteral("label"), QStringLiteral("text")}));
}

// The seven summary metrics and the two charts of a statistics field that sets none of them.
const char* const kDefaultStatisticsMetrics =
    R"("summaryMetrics":[{"kind":"total","enabled":true,"colorValue":4279592384},)"
    R"({"kind":"notFilled","enabled":false,"colorValue":4286091420},)"
    R"({"kind":"average","enabled":true,"colorValue":4285143962},)"
    R"({"kind":"majority","enabled":true,"colorValue":4281236786},)"
    R"({"kind":"minority","enabled":false,"colorValue":4291176488},)"
    R"({"kind":"minimum","enabled":false,"colorValue":4293880832},)"
    R"({"kind":"maximum","enabled":false,"colorValue":4278223759}])";
// Has no comma at its end, because statisticsOptions adds the one between the two charts. This
// chart is enabled by default.
const char* const kDefaultBarChart =
    R"({"kind":"barChart","enabled":true,"showLegend":true,"showLabels":true,"showPercentage":false,)"
    R"("showChartName":false,"height":220})";

// Assembles the expected options from the parts that differ between the rows. The head must end
// with a comma, as in R"("version":1,)", because the metrics follow it directly and bring their
// own key. The bar chart is fixed in first place, so a row can vary just the pie chart.
std::string statisticsOptions(const std::string& head, const std::string& items,
                              const std::string& pieChart) {
    // Adding head first makes the left side a std::string, and the character pointers after it are
    // then appended. Two bare pointers could not be added.
    return "{" + head + kDefaultStatisticsMetrics + R"(,"breakdownItems":)" + items + R"(,"visualStyles":[)" +
           kDefaultBarChart + "," + pieChart + "]}";
}

// Differs from the bar chart in its kind and in being switched off.
const std::string kDefaultPieChart =
    R"({"kind":"pieChart","enabled":false,"showLegend":true,"showLabels":true,"showPercentage":false,)"
    R"("showChartName":false,"height":220})";

struct StatisticsCase {
    const char* name;
    const char* stored;
    // Owns its text, unlike the pointers above it, because the value is put together at run time
    // and a pointer into that temporary string would be left dangling.
    std::string expected;  // compared as text, so key order counts
};
void PrintTo(const StatisticsCase& row, std::ostream* out) { *out << row.name; }

// A separate fixture, since these rows need assembled expected texts and extra checks on the
// fields around the options.
class SanitizedStatisticsTest : public ::testing::TestWithParam<StatisticsCase> {};

// The flag and the default are set on purpose: a statistics field leaves both alone, like a class
// selector, and rewrites nothing but its options.
TEST_P(SanitizedStatisticsTest, OptionsBecomeTheConfigurationMap) {
    const StatisticsCase& c = GetParam();
    FormField field = fieldWithOptions(FormFieldType::statistics, c.stored);
    field.legacyRequired = true;
    field.defaultValue = Json("kept");
    const FormField once = sanitized(field);
    EXPECT_EQ(once.options.dump(), Json::parse(c.expected).dump());
    // A second pass must give the same text, which covers the ids taken from positions and the
    // renumbered rows as well.
    EXPECT_EQ(sanitized(once).options.dump(), once.options.dump());
    EXPECT_TRUE(once.legacyRequired);
    EXPECT_EQ(once.defaultValue, Json("kept"));
}

// In the third row the 7 is skipped, and the second "b" is dropped because it equals the first
// after trimming. The entry with sortOrder 3 moves behind b, gets its id from its old position 0,
// and both are renumbered 0 and 1. A fields list differs: it ignores the stored order and gives a
// repeated id a new one. Titles are trimmed and blank ones dropped, but sourceFieldId keeps its
// blanks. A chart height of 500 is cut to 320, and the missing bar chart is added.
INSTANTIATE_TEST_SUITE_P(
    Statistics, SanitizedStatisticsTest,
    ::testing::Values(
        StatisticsCase{"EmptyIsTheDefault", "{}",
                       statisticsOptions(R"("version":1,)", "[]", kDefaultPieChart)},
        StatisticsCase{"UnknownKeysDroppedTextsKept",
                       R"({"junk":1,"chartsTitleOverride":" Charts ","summaryTitleOverride":"   ",)"
                       R"("sourceFieldId":" src ","frozenSourceLabel":"Marks","version":2})",
                       statisticsOptions(R"("version":2,"sourceFieldId":" src ","frozenSourceLabel":"Marks",)"
                                         R"("chartsTitleOverride":"Charts",)",
                                         "[]", kDefaultPieChart)},
        StatisticsCase{
            "RowsGetPositionIdsAndSortOrder",
            R"({"breakdownItems":[{"kind":"notFilled","label":"None","sortOrder":3},7,)"
            R"({"id":" b ","sourceValueKey":"A","colorValue":255},{"id":"b","sourceValueKey":"B"}]})",
            statisticsOptions(R"("version":1,)",
                              R"([{"id":"b","kind":"sourceValue","sourceValueKey":"A","label":"",)"
                              R"("enabled":true,"sortOrder":0,"colorValue":255},)"
                              R"({"id":"statistics-breakdown-0","kind":"notFilled","label":"None",)"
                              R"("enabled":true,"sortOrder":1}])",
                              kDefaultPieChart)},
        StatisticsCase{"ChartHeightClampedAndMissingChartAdded",
                       R"({"visualStyles":[{"kind":"pieChart","height":500}]})",
                       statisticsOptions(R"("version":1,)", "[]",
                                         R"({"kind":"pieChart","enabled":false,"showLegend":true,)"
                                         R"("showLabels":true,"showPercentage":false,"showChartName":false,)"
                                         R"("height":320})")}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Inputs for which no configuration can be built, so the row holds an error where the tables above
// hold a result.
struct UnreadableStatisticsCase {
    const char* name;
    const char* stored;
    // Filled from a pair of texts in the table: the offending key, then the kind that was
    // expected.
    OptionShapeError error;
};
void PrintTo(const UnreadableStatisticsCase& row, std::ostream* out) { *out << row.name; }

class UnreadableStatisticsTest : public ::testing::TestWithParam<UnreadableStatisticsCase> {};

TEST_P(UnreadableStatisticsTest, FailsWithTheKey) {
    const UnreadableStatisticsCase& c = GetParam();
    // Called directly because the sanitized helper would record the expected failure as a failed
    // test.
    const auto result =
        sanitizeFormField(fieldWithOptions(FormFieldType::statistics, c.stored), Json(), kZone);
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error(), c.error);
}

// Numbers stored as text are refused here, although many options of simpler field types accept
// them. An entry that is no map is skipped, as the 7 in the table above shows, but an empty map in
// breakdownItems fails the whole field, and the error names the list because the row has no key of
// its own to blame.
INSTANTIATE_TEST_SUITE_P(
    Statistics, UnreadableStatisticsTest,
    ::testing::Values(UnreadableStatisticsCase{"VersionText", R"({"version":"1"})", {"version", "a number"}},
                      UnreadableStatisticsCase{
                          "HeightText", R"({"visualStyles":[{"height":"300"}]})", {"height", "a number"}},
                      UnreadableStatisticsCase{"EmptyRow",
                                               R"({"breakdownItems":[{}]})",
                                               {"breakdownItems", "a list without empty maps"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The list version has no parameter for looked-up choices in these calls; it takes just the fields
// and the time zone.
TEST(FormFieldSanitizer, SanitizesEveryFieldInOrderOrStopsAtTheFirstFailure) {
    FormField text = fieldWithOptions(FormFieldType::textInput, R"({"junk":1,"placeholder":" p "})");
    text.id = QStringLiteral("a");
    FormField spacer = fieldWithOptions(FormFieldType::spacer, "{}");
    spacer.id = QStringLiteral("b");
    const auto fields = sanitizeFormFields({text, spacer}, kZone);
    ASSERT_TRUE(fields.isSuccess());
    ASSERT_EQ(fields.value().size(), 2);
    // The ids show that the results keep the order of the input, since the sanitizer has no reason
    // to change them.
    EXPECT_EQ(fields.value()[0].id, QStringLiteral("a"));
    EXPECT_EQ(fields.value()[0].options.dump(), R"({"placeholder":"p"})");
    EXPECT_EQ(fields.value()[1].options.dump(), R"({"height":20})");

    // The label true is the unreadable part; version and items are as they should be.
    const FormField broken =
        fieldWithOptions(FormFieldType::fieldsList, R"({"version":1,"items":[],"label":true})");
    // The broken field stands between two readable ones, yet the call as a whole fails. A caller
    // gets either the complete list or an error, and must not expect the fields before the broken
    // one.
    EXPECT_TRUE(sanitizeFormFields({text, broken, spacer}, kZone).isFailure());
}

}  // namespace
}  // namespace form_field_sanitizer_test
}  // namespace sk
