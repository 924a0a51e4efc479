/*
 * Checks which error message, if any, a submitted form value gets. Six tables of rows share one
 * parameterised test: a row is turned into a field by fieldOf, its value is parsed from JSON, and
 * the returned message is compared word for word with the expected one, where an empty text means
 * the value is accepted. The plain tests at the end cover what the rows leave at its default:
 * replaced messages, resolved group choices, and patterns or texts that are too long or too costly
 * to match.
 */
#include "domain/schema/field_value_validation.h"

#include "domain/common/text_pattern.h"
#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace field_value_validation_test {
namespace {

using test::fieldWithOptions;

// A fixed offset keeps the date and time rows independent of the machine's own zone. The plain
// tests at the end leave the zone out, as their fields hold no dates.
const QTimeZone kZone(8 * 3600);

// Rows are filled by position, and label, options, value and expected are of the same type, so
// swapping two of them is not a compile error.
struct ValidationCase {
    const char* name;
    FormFieldType type;
    // Messages start with the label. If it is blank, the name of the field type takes its place,
    // as in "Number is required".
    const char* label;
    bool required;
    const char* options;
    const char* value;     // JSON; "null" for an absent value
    const char* expected;  // "" for no error
};
void PrintTo(const ValidationCase& row, std::ostream* out) { *out << row.name; }

// Label and required flag are not part of the options text, so they are set after the fixture has
// built the field.
FormField fieldOf(const ValidationCase& c) {
    FormField field = fieldWithOptions(c.type, c.options);
    field.label = QString::fromUtf8(c.label);
    field.setRequired(c.required);
    return field;
}

class ValidationTest : public ::testing::TestWithParam<ValidationCase> {};

// A value can break several rules but yields one message, so rows that break two of them fix the
// order of the checks. The text "a1" is both too short for a minimum of 5 and not letters alone,
// and the length message is the one expected.
TEST_P(ValidationTest, GivesTheFirstFailingCheck) {
    const ValidationCase& c = GetParam();
    // The null Json means no resolved choices, and the empty braces mean no message callbacks, so
    // the built-in English texts are compared.
    const std::optional<QString> error =
        validateFormFieldSubmissionValue(fieldOf(c), Json::parse(c.value), Json(), {}, kZone);
    // In Qt a null string equals an empty one, so a result without an error matches an expected
    // "".
    EXPECT_EQ(error.value_or(QString()), QString::fromUtf8(c.expected));
}

constexpr auto kText = FormFieldType::textInput;
constexpr auto kNumber = FormFieldType::number;
constexpr auto kGroup = FormFieldType::checkboxGroup;
constexpr auto kDropdown = FormFieldType::dropdown;
constexpr const char* kRedBlue = R"({"choices":["Red","Blue"]})";
// Has no anchors, so three digits in a row may stand anywhere in the text.
constexpr const char* kDigits = R"({"regexFilterEnabled":true,"regexPattern":"[0-9]{3}"})";
// The lone bracket does not compile. Besides testing that message, it shows whether the pattern is
// reached at all: a row that uses it and expects another outcome would fail if the pattern were
// tried too early.
constexpr const char* kBroken = R"({"regexFilterEnabled":true,"regexPattern":"("})";

// Missing means null, blank text or a list with nothing but blanks; false and 0 are real answers.
// A required dropdown left empty passes if firstOptionDefault supplies a choice. An unknown choice
// such as Green would be stored as no value, yet it must be reported as a wrong choice and not as
// a missing one. An optional blank value skips the remaining checks, which is why the broken
// pattern goes unnoticed there.
INSTANTIATE_TEST_SUITE_P(
    Missing, ValidationTest,
    ::testing::Values(
        ValidationCase{"RequiredAbsent", kText, "Name", true, "{}", "null", "Name is required"},
        ValidationCase{"RequiredSpaces", kText, "Name", true, "{}", R"("   ")", "Name is required"},
        ValidationCase{"RequiredEmptyList", kGroup, "Colours", true, kRedBlue, "[]", "Colours is required"},
        ValidationCase{"OptionalBlankIsNotChecked", kText, "Name", false, kBroken, R"("  ")", ""},
        ValidationCase{"BlankLabelNamesTheType", kNumber, "  ", true, "{}", "null", "Number is required"},
        ValidationCase{"FirstOptionDefaultStandsIn", kDropdown, "Colour", true,
                       R"({"choices":["Red","Blue"],"firstOptionDefault":true})", "null", ""},
        ValidationCase{"NoDefaultStaysMissing", kDropdown, "Colour", true, kRedBlue, "null",
                       "Colour is required"},
        ValidationCase{"FalseIsNotMissing", FormFieldType::toggle, "Present", true, "{}", "false", ""},
        ValidationCase{"ZeroIsNotMissing", kNumber, "Age", true, "{}", "0", ""},
        // Blank selections are stored as an empty list, which a required field may not hold.
        ValidationCase{"RequiredBlankSelections", kGroup, "Colours", true, kRedBlue, R"(["", " "])",
                       "Colours is required"},
        ValidationCase{"RequiredBlankMultiDropdown", kDropdown, "Colours", true,
                       R"({"choices":["Red"],"multiChoice":true})", R"(["", " "])", "Colours is required"},
        ValidationCase{"RequiredBlankClasses", FormFieldType::classesDropdown, "Class", true,
                       R"({"multiChoice":true})", R"([" "])", "Class is required"},
        ValidationCase{"OptionalBlankSelections", kGroup, "Colours", false, kRedBlue, R"(["", " "])", ""},
        ValidationCase{"RequiredUnknownChoiceKeepsItsMessage", kDropdown, "Size", true, kRedBlue,
                       R"("Green")", R"(Field "Size" must use one of its configured choices)"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Length is counted in UTF-16 units on the untrimmed text: four emoji take two units each, so they
// exceed a limit of 7 and fit 8, and " ab " counts as 4. The letter check accepts unaccented
// letters plus spaces, including the tab and the no-break space, but not the next-line character
// U+0085. The digit check accepts 0 to 9 and refuses Arabic digits. Characters outside ASCII are
// written as escapes, so the rows do not depend on the encoding of the source.
INSTANTIATE_TEST_SUITE_P(
    Text, ValidationTest,
    ::testing::Values(
        ValidationCase{"TooShort", kText, "Name", false, R"({"minLength":3})", R"("ab")",
                       "Name must be at least 3 characters"},
        ValidationCase{"EmojiCountTwice", kText, "Name", false, R"({"maxLength":7})",
                       "\"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\"",
                       "Name must be at most 7 characters"},
        ValidationCase{"EmojiFitEight", kText, "Name", false, R"({"maxLength":8})",
                       "\"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\"", ""},
        ValidationCase{"LengthOfUntrimmedText", kText, "Name", false, R"({"maxLength":3})", R"(" ab ")",
                       "Name must be at most 3 characters"},
        ValidationCase{"LettersAndSpaces", kText, "Name", false, R"({"alphabetsOnly":true})",
                       "\"Ana\\u00a0Lee\\tBo\"", ""},
        ValidationCase{"LetterWithAccent", kText, "Name", false, R"({"alphabetsOnly":true})",
                       "\"Jos\xC3\xA9\"", "Name must contain letters only"},
        ValidationCase{"NextLineIsNoSpace", kText, "Name", false, R"({"alphabetsOnly":true})",
                       "\"Ana\\u0085\"", "Name must contain letters only"},
        ValidationCase{"Digits", kText, "Code", false, R"({"numbersOnly":true})", R"("0123")", ""},
        ValidationCase{"ArabicDigits", kText, "Code", false, R"({"numbersOnly":true})",
                       "\"\xD9\xA1\xD9\xA2\"", "Code must contain digits only"},
        ValidationCase{"DigitsWithSpace", kText, "Code", false, R"({"numbersOnly":true})", R"("12 3")",
                       "Code must contain digits only"},
        ValidationCase{"LengthBeforeLetters", kText, "Name", false, R"({"minLength":5,"alphabetsOnly":true})",
                       R"("a1")", "Name must be at least 5 characters"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The pattern is searched for, not matched against the whole text: ab123cd passes and ab12 does
// not. A blank or absent pattern with the filter on is an invalid pattern, not a filter that is
// off. Numbers are matched in their text form: " 5" keeps its space and fails ^5$, and the real
// 5.0 is matched as "5.0". The range is checked before the pattern, so 5 with a minimum of 10 gets
// the range message although the pattern is broken.
INSTANTIATE_TEST_SUITE_P(
    Patterns, ValidationTest,
    ::testing::Values(
        ValidationCase{"SearchedAnywhere", kText, "Code", false, kDigits, R"("ab123cd")", ""},
        ValidationCase{"NotFound", kText, "Code", false, kDigits, R"("ab12")", "Invalid format"},
        ValidationCase{"DoesNotCompile", kText, "Code", false, kBroken, R"("anything")",
                       "Invalid regex pattern"},
        ValidationCase{"BlankPattern", kText, "Code", false,
                       R"({"regexFilterEnabled":true,"regexPattern":" "})", R"("x")",
                       "Invalid regex pattern"},
        ValidationCase{"NoPattern", kText, "Code", false, R"({"regexFilterEnabled":true})", R"("x")",
                       "Invalid regex pattern"},
        ValidationCase{"FilterNeedsTheBooleanTrue", kText, "Code", false,
                       R"({"regexFilterEnabled":"true","regexPattern":"("})", R"("x")", ""},
        ValidationCase{"CaseSensitive", kText, "Code", false,
                       R"({"regexFilterEnabled":true,"regexPattern":"abc"})", R"("ABC")", "Invalid format"},
        ValidationCase{"NumberTextAsTyped", kNumber, "Age", false,
                       R"({"regexFilterEnabled":true,"regexPattern":"^5$"})", R"(" 5")", "Invalid format"},
        ValidationCase{"NumberRealTextForm", kNumber, "Age", false,
                       R"({"regexFilterEnabled":true,"regexPattern":"^5\\.0$"})", "5.0", ""},
        ValidationCase{"NumberChecksComeFirst", kNumber, "Age", false,
                       R"({"min":10,"regexFilterEnabled":true,"regexPattern":"("})", "5",
                       "Age must be at least 10"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Bounds may be numbers or numeric text, and the message repeats them as configured: "5" gives 5
// and 5.0 gives 5.0. Both ends are included, so 5.0 passes with min and max both 5. Hexadecimal
// text counts as a number: 0x10 is 16 and stays under 20. Whole means without a fractional part,
// so the real 5.0 passes and "5.5" does not. The text NaN is refused as no number before the
// whole-number rule applies.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ValidationTest,
    ::testing::Values(
        ValidationCase{"NotANumber", kNumber, "Age", false, "{}", R"("ten")", "Age must be a valid number"},
        ValidationCase{"MinAsText", kNumber, "Age", false, R"({"min":"5"})", "3", "Age must be at least 5"},
        ValidationCase{"MinAsReal", kNumber, "Age", false, R"({"min":5.0})", "3", "Age must be at least 5.0"},
        ValidationCase{"Max", kNumber, "Age", false, R"({"max":10})", R"("10.5")", "Age must be at most 10"},
        ValidationCase{"BoundIncluded", kNumber, "Age", false, R"({"min":5,"max":5})", "5.0", ""},
        ValidationCase{"HexText", kNumber, "Age", false, R"({"max":20})", R"("0x10")", ""},
        ValidationCase{"Fraction", kNumber, "Age", false, R"({"noDecimals":true})", R"("5.5")",
                       "Age must be a whole number"},
        ValidationCase{"WholeReal", kNumber, "Age", false, R"({"wholeNumbersOnly":true})", "5.0", ""},
        ValidationCase{"Negative", kNumber, "Age", false, R"({"noNegative":true})", "-0.5",
                       "Age cannot be negative"},
        ValidationCase{"NaNTextIsNoNumber", kNumber, "Age", false, R"({"noDecimals":true})", R"("NaN")",
                       "Age must be a valid number"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Unknown entries are an error here, while blanks and repeats are ignored: in the first row Green
// alone causes the message. Selection limits apply to checkbox groups; a multi-choice dropdown
// ignores maxSelections, so two selections pass with a limit of 1. For a group source the snapshot
// outranks the plain choices, so Teal is accepted although choices lists Red. A classes dropdown
// has no configured list to compare with and accepts 4A.
INSTANTIATE_TEST_SUITE_P(
    Choices, ValidationTest,
    ::testing::Values(
        ValidationCase{"UnsupportedSelection", kGroup, "Colours", false, kRedBlue,
                       R"([" Red", "Red", "", "Blue", "Green"])",
                       R"(Field "Colours" contains unsupported selections)"},
        ValidationCase{"TooFew", kGroup, "Colours", false, R"({"choices":["Red","Blue"],"minSelections":2})",
                       R"(["Red"])", "Colours requires at least 2 selections"},
        ValidationCase{"TooMany", kGroup, "Colours", false, R"({"choices":["Red","Blue"],"maxSelections":1})",
                       R"(["Red","Blue"])", "Colours allows at most 1 selections"},
        ValidationCase{"RadioTrimmed", FormFieldType::radioGroup, "Size", false, R"({"choices":["S","M"]})",
                       R"(" M ")", ""},
        ValidationCase{"RadioUnknown", FormFieldType::radioGroup, "Size", false, R"({"choices":["S","M"]})",
                       R"("L")", R"(Field "Size" must use one of its configured choices)"},
        ValidationCase{"MultiDropdownUnknown", kDropdown, "Colours", false,
                       R"({"choices":["Red"],"multiChoice":true,"maxSelections":0})", R"(["Red","Blue"])",
                       R"(Field "Colours" contains unsupported selections)"},
        ValidationCase{"MultiDropdownNoCountLimit", kDropdown, "Colours", false,
                       R"({"choices":["Red","Blue"],"multiChoice":true,"maxSelections":1})",
                       R"(["Red","Blue"])", ""},
        ValidationCase{
            "GroupSnapshotChoices", kDropdown, "Colour", false,
            R"({"optionSourceType":"group","optionSourceItemsSnapshot":["Teal"],"choices":["Red"]})",
            R"("Teal")", ""},
        ValidationCase{"AnyClass", FormFieldType::classesDropdown, "Class", true, "{}", R"("4A")", ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A rating that is no number gets the same range message as one out of range, with 5 as the upper
// end unless maxRating says otherwise. A slider tells the two apart and prints its range as reals,
// so min 1 appears as 1.0. Repeated attachments count once: "a", "b", "a" fits a limit of 2. A
// date may roll over, so 30 February passes, but 24:00 is no valid time. A class selector accepts
// even the number 7.
INSTANTIATE_TEST_SUITE_P(
    OtherTypes, ValidationTest,
    ::testing::Values(
        ValidationCase{"DateRollsOver", FormFieldType::date, "Born", false, "{}", R"("2024-02-30")", ""},
        ValidationCase{"DateOtherShape", FormFieldType::date, "Born", false, "{}", R"("05/03/2024")",
                       "Born must be a valid date"},
        ValidationCase{"TimeOutOfRange", FormFieldType::time, "Start", false, "{}", R"("24:00")",
                       "Start must be a valid time"},
        ValidationCase{"TimeShortHour", FormFieldType::time, "Start", false, "{}", R"("7:05")", ""},
        ValidationCase{"DateTimeOtherShape", FormFieldType::dateTime, "At", false, "{}", R"("soon")",
                       "At must be a valid date and time"},
        ValidationCase{"RatingAboveMax", FormFieldType::rating, "Stars", false, R"({"maxRating":10})", "11",
                       "Stars must be between 0 and 10"},
        ValidationCase{"RatingNotANumber", FormFieldType::rating, "Stars", false, "{}", R"("good")",
                       "Stars must be between 0 and 5"},
        ValidationCase{"RatingNegative", FormFieldType::rating, "Stars", false, "{}", "-1",
                       "Stars must be between 0 and 5"},
        ValidationCase{"SliderDefaultRange", FormFieldType::slider, "Level", false, "{}", "120",
                       "Level must be between 0.0 and 100.0"},
        ValidationCase{"SliderOwnRange", FormFieldType::slider, "Level", false, R"({"min":1,"max":5})", "0.5",
                       "Level must be between 1.0 and 5.0"},
        ValidationCase{"SliderNotANumber", FormFieldType::slider, "Level", false, "{}", "true",
                       "Level must be a valid slider value"},
        ValidationCase{"TooManyAttachments", FormFieldType::image, "Photos", false, R"({"maxCount":2})",
                       R"(["a","b","c"," a "])", "Photos allows at most 2 attachments"},
        ValidationCase{"RepeatedAttachmentsCountOnce", FormFieldType::file, "Files", false,
                       R"({"maxCount":2})", R"(["a","b","a"])", ""},
        ValidationCase{"SelectorItselfUnchecked", FormFieldType::classSelector, "Class", false, "{}", "7",
                       ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Gives the plain tests a text field with the fixed label Code, which then appears in the expected
// messages.
FormField textField(const char* options, bool required = false) {
    FormField field = fieldWithOptions(FormFieldType::textInput, options);
    field.label = QStringLiteral("Code");
    field.setRequired(required);
    return field;
}

TEST(FieldValueValidation, CallbacksGiveTheTextsAndFallBackWhenSilent) {
    // The callbacks are given by position: required, wrong format, broken pattern. The third
    // returns no text, which asks for the built-in message.
    const FieldValidationMessages messages{
        [](const QString& name) { return std::optional<QString>(name + QStringLiteral(" wajib diisi")); },
        [](const QString&) { return std::optional<QString>(QStringLiteral("Format tidak sah")); },
        [](const QString&) { return std::optional<QString>(); }};
    // The callback receives the label and builds the whole message from it.
    EXPECT_EQ(validateFormFieldSubmissionValue(textField("{}", true), Json(), Json(), messages),
              QStringLiteral("Code wajib diisi"));
    EXPECT_EQ(validateFormFieldSubmissionValue(textField(kDigits), Json("ab"), Json(), messages),
              QStringLiteral("Format tidak sah"));
    // The pattern does not compile and its callback stays silent, so the built-in English text
    // comes back.
    EXPECT_EQ(validateFormFieldSubmissionValue(textField(kBroken), Json("ab"), Json(), messages),
              QStringLiteral("Invalid regex pattern"));
}

// Navy is unknown to the field's own options and Teal stands in its snapshot. With a resolved list
// the answers are the other way round: Navy passes and Teal is refused.
TEST(FieldValueValidation, ResolvedChoicesOfTheGroupWin) {
    FormField field = fieldWithOptions(
        FormFieldType::dropdown, R"({"optionSourceType":"group","optionSourceItemsSnapshot":["Teal"]})");
    field.label = QStringLiteral("Colour");
    const Json live = Json::parse(R"(["Navy"])");
    EXPECT_EQ(validateFormFieldSubmissionValue(field, Json("Navy"), live), std::nullopt);
    EXPECT_EQ(validateFormFieldSubmissionValue(field, Json("Teal"), live),
              QStringLiteral("Field \"Colour\" must use one of its configured choices"));
}

// Returning is part of the test: matching without a limit could keep the second case busy for an
// impractically long time.
TEST(FieldValueValidation, PatternsThatCannotRunAreInvalidAndReturn) {
    // Building the options as Json lets the serialiser escape the pattern. The string made by
    // dump() lives until textField has returned, so the pointer must not be kept beyond that call.
    const auto withPattern = [](const QString& pattern) {
        Json options = Json::object();
        options["regexFilterEnabled"] = true;
        options["regexPattern"] = toJson(pattern);
        return textField(options.dump().c_str());
    };
    const QString invalid = QStringLiteral("Invalid regex pattern");
    // One character over the limit. The pattern would compile but could not match the single a, so
    // without the length check the message would be the one for a wrong format.
    EXPECT_EQ(validateFormFieldSubmissionValue(withPattern(QString(kMaxPatternLength + 1, u'a')), Json("a")),
              invalid);
    // The final exclamation mark rules out a match, and the nested repeats of the pattern below
    // can split 5000 letters in exponentially many ways. The matcher has to give up, and that
    // counts as an invalid pattern, not as a mismatch.
    const QString runaway = QString(5000, u'a') + u'!';
    EXPECT_EQ(validateFormFieldSubmissionValue(withPattern(QStringLiteral("^(a+)+$")), toJson(runaway)),
              invalid);
    // The pattern a would match at the first character, so the error can come just from the length
    // of the text, one character over its limit.
    const QString overlong(kMaxPatternTextLength + 1, u'a');
    EXPECT_EQ(validateFormFieldSubmissionValue(withPattern(QStringLiteral("a")), toJson(overlong)), invalid);
}

}  // namespace
}  // namespace field_value_validation_test
}  // namespace sk
