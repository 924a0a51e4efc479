/*
 * Checks the messages that validation gives for a field's configuration, both for the field alone
 * and for the field among the others of its template. Most cases are table rows: the test builds a
 * field from a row's JSON texts, validates it and compares the complete list of messages in order.
 * The large or damaged option texts are built by helpers above the table. The template tests add
 * what needs other fields, such as the source of a statistics field, and use the same message
 * texts.
 */
#include "domain/schema/field_schema_validation.h"

#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace field_schema_validation_test {
namespace {

// One row of the table. The last two members have defaults, so most rows leave them out. A row
// that sets only a label must still write nullptr for the resolved choices before it, as the
// members are filled by position.
struct SchemaCase {
    const char* name;
    FormFieldType type;
    // The row only points to this text, so a text built at run time must live in a constant that
    // outlasts the tests.
    const char* options;
    const char* defaultValue;  // JSON text; nullptr for none
    // The complete list, in order: unsupported keys first, then the checks of the type, then the
    // initial and default values. An empty list means that the configuration is accepted.
    std::vector<const char*> expected;
    // An empty list "[]" is not the same as nullptr: it says that the group was resolved and has
    // no items, which is reported, while nullptr leaves the items unchecked.
    const char* resolvedChoices = nullptr;  // JSON text; nullptr when the caller has no list
    const char* label = nullptr;
};
// googletest finds this overload through the namespace and shows the row's name in its output;
// without it the struct would be printed as raw bytes.
void PrintTo(const SchemaCase& row, std::ostream* out) { *out << row.name; }

// Reads the literals as UTF-8 and builds the same list type that the validator returns.
QStringList texts(const std::vector<const char*>& items) {
    QStringList list;
    for (const char* item : items) list << QString::fromUtf8(item);
    return list;
}

// A valid one-byte PNG default image entry.
std::string defaultImages(int count) {
    // The entries are named p0.png, p1.png and so on, and "AQ==" decodes to one byte, so none is
    // skipped as empty or unreadable and the number of entries read depends on count alone.
    std::string list = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) list += ",";
        list +=
            R"({"filename":"p)" + std::to_string(i) + R"(.png","mimeType":"image/png","bytesBase64":"AQ=="})";
    }
    return list + "]";
}

// Three readable images against a maxCount of 2, one more than the field allows.
const std::string kThreeImages = R"({"maxCount":2,"defaultImages":)" + defaultImages(3) + "}";
// No maxCount is given. Reading stops at nine default attachments, so the validator never sees the
// other three and has nothing to report.
const std::string kTwelveImages = R"({"defaultImages":)" + defaultImages(12) + "}";
// A run of plain letters is a valid expression, so its length is the only reason it can be
// rejected.
const std::string kLongPattern =
    R"({"regexFilterEnabled":true,"regexPattern":")" + std::string(1001, 'a') + R"("})";

// Wraps the entries in the current class selector layout. The extra settings are placed right
// before "options", so text passed there must end with a comma or the JSON will not parse.
std::string starChoices(const std::string& entries, const std::string& extraSettings = "") {
    return R"({"version":3,"fieldType":"starChoices","settings":{)" + extraSettings + R"("options":)" +
           entries + "}}";
}

std::string manyStarChoices(int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) list += ",";
        const std::string n = std::to_string(i);
        // Id, value and symbol all differ from entry to entry and the symbols have at most two
        // digits for 46 entries, so only the number of entries can break a rule.
        list += R"({"id":"s)" + n + R"(","value":"V)" + n + R"(","symbol":")" + n + R"("})";
    }
    return list + "]";
}

// One more than the 45 star choices that are allowed.
const std::string kTooManyStars = starChoices(manyStarChoices(46));
// Holds one fault for each star choice message, in the order of the messages: an entry that is no
// map, a missing id, the id "x" twice, the symbol "A" twice without a colour, a symbol of four
// characters and an unreadable colour. The settings add a bad empty outline colour and a default
// that matches no id. The faults show only because validation looks at the stored entries;
// normalised options would already have ids and short symbols.
const std::string kDamagedStars = starChoices(
    R"([5,{"value":"A","symbol":"A"},{"id":"x","value":"B","symbol":"B"},{"id":"x","value":"C","symbol":"A"},)"
    R"({"id":"y","symbol":"ABCD","outlineColorValue":"red"}])",
    R"("emptyOutlineColorValue":"blue","defaultValue":"nope",)");
// Values close to the limits that must pass. The family emoji consists of several code points but
// is one grapheme cluster, and an "icon:" symbol is exempt from the limit of three. "OK" may
// appear twice because one has a colour and the other a blank one, which counts as none. The empty
// outline colour is accepted, and the default names an existing id.
const std::string kSoundStars = starChoices(
    R"([{"id":"a","symbol":"👨‍👩‍👧‍👦"},{"id":"b","symbol":"icon:star-outline-long"},)"
    R"({"id":"c","symbol":"OK","outlineColorValue":"#FF0000"},{"id":"d","symbol":"OK","outlineColorValue":" "}])",
    R"("emptyOutlineColorValue":"","defaultValue":"b",)");

class FieldSchemaValidation : public testing::TestWithParam<SchemaCase> {};

TEST_P(FieldSchemaValidation, GivesTheMessagesInOrder) {
    const SchemaCase& row = GetParam();
    FormField field = test::fieldWithOptions(row.type, row.options);
    // Rows without a default value leave the field as the fixture made it, and the same goes for
    // the label below.
    if (row.defaultValue) field.defaultValue = Json::parse(row.defaultValue);
    if (row.label) field.label = QString::fromUtf8(row.label);
    // A null Json stands for a caller without a list, which the validator treats differently from
    // an empty array.
    const Json resolved = row.resolvedChoices ? Json::parse(row.resolvedChoices) : Json();
    // Joining the messages into one text compares their number, wording and order at once, and a
    // failure shows both lists in readable form.
    EXPECT_EQ(validateFormFieldSchema(field, resolved).join(u'\n').toStdString(),
              texts(row.expected).join(u'\n').toStdString());
}

const SchemaCase kCases[] = {
    // Option keys.
    {"SubtitleAndExportKeysAreAccepted",
     FormFieldType::textInput,
     R"({"sub_required":true,"displayLabelInExport":true})",
     nullptr,
     {}},
    {"SubtitleSuggestionSourceKeysAreAccepted",
     FormFieldType::textInput,
     R"({"sub_textSuggestionSourceType":"group","sub_textSuggestionSourceId":"g1",
         "sub_textSuggestionSourceNameSnapshot":"Clubs"})",
     nullptr,
     {}},
    {"ChoicesAreNoTextInputKey",
     FormFieldType::textInput,
     R"({"choices":["A"],"oneLine":true,"zeta":1})",
     nullptr,
     {"Field \"Text Input\" has unsupported option keys: choices, zeta"}},
    {"UnknownKeyComesBeforeTheTypeChecks",
     FormFieldType::number,
     R"({"color":"red","step":0})",
     nullptr,
     {"Field \"Number\" has unsupported option keys: color",
      "Field \"Number\" must have a positive step value"}},
    {"PageBreakTakesNoKeysAndIsNamedByType",
     FormFieldType::pageBreak,
     R"({"x":1})",
     nullptr,
     {"Field \"Page\" has unsupported option keys: x"},
     nullptr,
     "   "},
    {"StatisticsKeys",
     FormFieldType::statistics,
     R"({"version":1,"sourceFieldId":"a","chart":true})",
     nullptr,
     {"Field \"Statistics\" has unsupported option keys: chart"}},
    {"FieldsListKeysAreNotChecked",
     FormFieldType::fieldsList,
     R"({"version":1,"items":[],"anything":true})",
     nullptr,
     {}},

    // Text inputs and numbers.
    {"TextLengths",
     FormFieldType::textInput,
     R"({"minLength":-1,"maxLength":0})",
     nullptr,
     {"Field \"Age\" has a negative minimum length", "Field \"Age\" must have a positive maximum length"},
     nullptr,
     " Age "},
    {"TextLengthOrderAndCharacterClasses",
     FormFieldType::textInput,
     R"({"minLength":5,"maxLength":3,"alphabetsOnly":true,"numbersOnly":true})",
     "7",
     {"Field \"Text Input\" has minLength greater than maxLength",
      "Field \"Text Input\" cannot enable both alphabetsOnly and numbersOnly",
      "Field \"Text Input\" has a non-string default value",
      "Field \"Text Input\" default value is invalid: Text Input must be at least 5 characters"}},
    {"GroupSuggestionsWithoutGroup",
     FormFieldType::textInput,
     R"({"allowUseGroup":true,"textSuggestionSourceType":"group"})",
     nullptr,
     {"Field \"Text Input\" must reference a Group"}},
    {"GroupSuggestionsWithEmptyGroup",
     FormFieldType::textInput,
     R"({"allowUseGroup":true,"textSuggestionSourceType":"group","textSuggestionSourceId":"g"})",
     nullptr,
     {"Field \"Text Input\" references a Group with no items"},
     "[]"},
    {"RegexWithoutPattern",
     FormFieldType::textInput,
     R"({"regexFilterEnabled":true,"regexPattern":"  "})",
     nullptr,
     {"Field \"Text Input\" enables regex validation but has no regex pattern"}},
    {"RegexThatDoesNotCompile",
     FormFieldType::number,
     R"({"regexFilterEnabled":true,"regexPattern":"(a"})",
     nullptr,
     {"Field \"Number\" has an invalid regex pattern"}},
    {"RegexBeyondTheLengthCap",
     FormFieldType::textInput,
     kLongPattern.c_str(),
     nullptr,
     {"Field \"Text Input\" has an invalid regex pattern"}},
    {"RegexOffIsNotChecked",
     FormFieldType::textInput,
     R"({"regexFilterEnabled":"true","regexPattern":"("})",
     nullptr,
     {}},
    {"NumberRange",
     FormFieldType::number,
     R"({"min":"10","max":2.5,"step":-1})",
     nullptr,
     {"Field \"Number\" has min greater than max", "Field \"Number\" must have a positive step value"}},

    // Choices.
    {"BooleanDefault",
     FormFieldType::toggle,
     "{}",
     R"("maybe")",
     {"Field \"Toggle\" has a non-boolean default value"}},
    {"BooleanDefaultText", FormFieldType::checkbox, "{}", R"(" TRUE ")", {}},
    {"RadioWithoutChoicesStops",
     FormFieldType::radioGroup,
     R"({"choices":[]})",
     R"("A")",
     {"Field \"Radio Group\" requires options"}},
    {"CheckboxGroupGoesOnWithoutChoices",
     FormFieldType::checkboxGroup,
     R"({"minSelections":3,"maxSelections":2})",
     nullptr,
     {"Field \"Checkbox Group\" requires options",
      "Field \"Checkbox Group\" has minSelections greater than maxSelections"}},
    {"CheckboxGroupNegativeCounts",
     FormFieldType::checkboxGroup,
     R"({"choices":["A"],"minSelections":-1,"maxSelections":-2})",
     nullptr,
     {"Field \"Checkbox Group\" has a negative minimum selection count",
      "Field \"Checkbox Group\" has a negative maximum selection count",
      "Field \"Checkbox Group\" has minSelections greater than maxSelections"}},
    {"DuplicateChoicesInOrderOfRepeat",
     FormFieldType::radioGroup,
     R"({"choices":["A","B","A"," B ","","D","A"]})",
     nullptr,
     {"Field \"Radio Group\" has duplicate choices: A, B"}},
    {"GroupDropdownWithoutGroup",
     FormFieldType::dropdown,
     R"({"optionSourceType":"group"})",
     nullptr,
     {"Field \"Dropdown\" must reference a Group"}},
    {"GroupDropdownWithEmptyGroup",
     FormFieldType::dropdown,
     R"({"optionSourceType":"group","optionSourceId":"g"})",
     nullptr,
     {"Field \"Dropdown\" references a Group with no items"},
     "[]"},
    {"GroupDropdownUncheckedWithoutList",
     FormFieldType::dropdown,
     R"({"optionSourceType":"group","optionSourceId":"g","optionSourceItemsSnapshot":[]})",
     R"("X")",
     {}},
    {"ManualDropdownWithoutChoices",
     FormFieldType::dropdown,
     R"({"optionSourceType":"Group"})",
     nullptr,
     {"Field \"Dropdown\" requires options"}},

    // Dates and times.
    {"DateFormatInMalay", FormFieldType::date, R"({"format":"dd/MM/yyyy","dateLanguage":"ms"})", nullptr, {}},
    {"UnsupportedDateLanguage",
     FormFieldType::dateTime,
     R"({"dateLanguage":"fr"})",
     nullptr,
     {"Field \"Date & Time\" has an unsupported date language"}},
    {"FormatPatternWithOpenQuote",
     FormFieldType::time,
     R"({"format":"HH:mm 'open"})",
     nullptr,
     {"Field \"Time\" has an invalid date/time format pattern"}},
    {"FormatPatternWithUnknownLetter",
     FormFieldType::date,
     R"({"format":"dd/MM/yyyy jj"})",
     nullptr,
     {"Field \"Date\" has an invalid date/time format pattern"}},
    {"FormatPatternWithQuotedText",
     FormFieldType::date,
     R"({"format":"d 'de' MMMM, 'o''clock'"})",
     nullptr,
     {}},
    {"MinimumAfterMaximum",
     FormFieldType::date,
     R"({"minDate":"2026-05-01","maxDate":"2026-04-01"})",
     nullptr,
     {"Field \"Date\" has a minimum date after its maximum date"}},
    {"UnreadableBounds",
     FormFieldType::date,
     R"({"minDate":"soon","maxDate":5})",
     nullptr,
     {"Field \"Date\" has an invalid minimum date", "Field \"Date\" has an invalid maximum date"}},
    {"UnreadableTimeBound",
     FormFieldType::time,
     R"({"minDate":"24:00","maxDate":"07:05"})",
     nullptr,
     {"Field \"Time\" has unsupported option keys: minDate, maxDate",
      "Field \"Time\" has an invalid minimum time"}},
    {"UnreadableDateTimeBound",
     FormFieldType::dateTime,
     R"({"maxDate":"tomorrow"})",
     nullptr,
     {"Field \"Date & Time\" has an invalid maximum date/time"}},
    {"DateTimeBoundsInOrder",
     FormFieldType::dateTime,
     R"({"minDate":"2026-03-09T10:00:00Z","maxDate":"2026-03-09T10:30:00Z"})",
     nullptr,
     {}},

    // Ratings and sliders.
    {"RatingAboveClampedMaximum",
     FormFieldType::rating,
     R"({"maxRating":12})",
     "11",
     {"Field \"Rating\" has a default rating outside its configured range"}},
    {"RatingAtClampedMaximum", FormFieldType::rating, R"({"maxRating":12})", "10", {}},
    {"RatingNotANumber",
     FormFieldType::rating,
     "{}",
     R"("many")",
     {"Field \"Rating\" has a non-numeric default rating"}},
    {"SliderStepAndDivisionsDisagree",
     FormFieldType::slider,
     R"({"step":2.5,"divisions":4})",
     nullptr,
     {"Field \"Slider\" has incompatible step and divisions settings"}},
    {"SliderStepAndDivisionsAgree", FormFieldType::slider, R"({"step":25,"divisions":4})", nullptr, {}},
    {"SliderWithoutRangeHasNoStepCheck",
     FormFieldType::slider,
     R"({"min":10,"max":10,"step":5})",
     nullptr,
     {}},
    {"SliderSettings",
     FormFieldType::slider,
     R"({"min":50,"max":10,"step":0,"divisions":0})",
     nullptr,
     {"Field \"Slider\" has min greater than max", "Field \"Slider\" must have a positive step value",
      "Field \"Slider\" must have at least 1 division"}},
    {"SliderStepBeyondRange",
     FormFieldType::slider,
     R"({"max":10,"step":20})",
     nullptr,
     {"Field \"Slider\" has a step larger than its slider range"}},

    // Attachments.
    {"SquareGridForFour",
     FormFieldType::image,
     R"({"maxCount":4,"displayStyle":"grid","gridType":"square"})",
     nullptr,
     {}},
    {"UnknownGridPreset",
     FormFieldType::image,
     R"({"maxCount":4,"gridType":"diagonal"})",
     nullptr,
     {"Field \"Image\" has an invalid gridType preset"}},
    {"ListStyleHasNoGridCheck",
     FormFieldType::image,
     R"({"maxCount":4,"displayStyle":"list","gridType":"x"})",
     nullptr,
     {}},
    {"MoreDefaultsThanMaxCount",
     FormFieldType::image,
     kThreeImages.c_str(),
     nullptr,
     {"Field \"Image\" has more default attachments than its maxCount allows"}},
    {"OnlyNineDefaultsAreRead", FormFieldType::image, kTwelveImages.c_str(), nullptr, {}},
    {"AttachmentLimits",
     FormFieldType::image,
     R"({"maxCount":0,"compressionQuality":101})",
     nullptr,
     {"Field \"Image\" must allow at least 1 attachment",
      "Field \"Image\" must use compressionQuality between 0 and 100"}},
    {"TooManyAttachments",
     FormFieldType::file,
     R"({"maxCount":10,"maxSizeMB":0})",
     nullptr,
     {"Field \"File\" must allow at most 9 attachments", "Field \"File\" must have a positive maxSizeMB"}},
    {"ExtensionWithDotAndCapitals", FormFieldType::file, R"({"allowedExtensions":[".PDF"]})", nullptr, {}},
    {"NoUsableExtension",
     FormFieldType::file,
     R"({"allowedExtensions":[".","*"]})",
     nullptr,
     {"Field \"File\" has an empty allowed extension list"}},
    {"MixedAttachmentsSkipQuality",
     FormFieldType::fileAndImages,
     R"({"maxCount":12,"maxSizeMB":0,"compressionQuality":500})",
     nullptr,
     {"Field \"File & Images\" has unsupported option keys: compressionQuality",
      "Field \"File & Images\" must allow at most 9 attachments",
      "Field \"File & Images\" must have a positive maxSizeMB"}},

    // Layout items.
    {"DividerStyleAndAlignment",
     FormFieldType::divider,
     R"({"style":"zigzag","alignment":" center "})",
     nullptr,
     {"Field \"Divider\" has an invalid divider style"}},
    {"DividerAlignment",
     FormFieldType::divider,
     R"({"style":" ","alignment":"middle"})",
     nullptr,
     {"Field \"Divider\" has an invalid divider alignment"}},
    {"SpacerFractionText",
     FormFieldType::spacer,
     R"({"height":"12.5"})",
     nullptr,
     {"Field \"Spacer\" has a non-numeric spacer height"}},
    {"SpacerRoundedIntoRange", FormFieldType::spacer, R"({"height":4.5})", nullptr, {}},
    {"SpacerDefaultHeight", FormFieldType::spacer, "{}", nullptr, {}},
    {"SpacerTooTall",
     FormFieldType::spacer,
     R"({"height":" 36 "})",
     nullptr,
     {"Field \"Spacer\" must have a spacer height between 5 and 35"}},

    // Default and initial values, checked as submitted values after the type's own checks.
    {"TextDefaultTooShort",
     FormFieldType::textInput,
     R"({"minLength":3})",
     R"("ab")",
     {"Field \"Text Input\" default value is invalid: Text Input must be at least 3 characters"}},
    {"NumberDefaultAfterTheRegexCheck",
     FormFieldType::number,
     R"({"max":5,"regexFilterEnabled":true})",
     "9",
     {"Field \"Number\" enables regex validation but has no regex pattern",
      "Field \"Number\" default value is invalid: Number must be at most 5"}},
    {"CheckboxGroupDefaultOutsideItsChoices",
     FormFieldType::checkboxGroup,
     R"({"choices":["A"],"maxSelections":1})",
     R"(["A","B"])",
     {"Field \"Checkbox Group\" default value is invalid: Field \"Checkbox Group\" contains unsupported "
      "selections"}},
    {"RadioGroupWithoutChoicesChecksNoDefault",
     FormFieldType::radioGroup,
     "{}",
     R"("A")",
     {"Field \"Radio Group\" requires options"}},
    {"RadioGroupDefaultNotAChoice",
     FormFieldType::radioGroup,
     R"({"choices":["A","B","A"]})",
     R"("C")",
     {"Field \"Radio Group\" has duplicate choices: A",
      "Field \"Radio Group\" default value is invalid: Field \"Radio Group\" must use one of its configured "
      "choices"}},
    {"ManualDropdownWithoutChoicesChecksNoDefault",
     FormFieldType::dropdown,
     "{}",
     R"("A")",
     {"Field \"Dropdown\" requires options"}},
    {"GroupDropdownWithoutItemsToCheckAgainst",
     FormFieldType::dropdown,
     R"({"optionSourceType":"group","optionSourceId":"g"})",
     R"("X")",
     {}},
    {"GroupDropdownDefaultAgainstItsSnapshot",
     FormFieldType::dropdown,
     R"({"optionSourceType":"group","optionSourceId":"g","optionSourceItemsSnapshot":["A"]})",
     R"("X")",
     {"Field \"Dropdown\" default value is invalid: Field \"Dropdown\" must use one of its configured "
      "choices"}},
    {"GroupDropdownDefaultAgainstTheResolvedItems",
     FormFieldType::dropdown,
     R"({"optionSourceType":"group","optionSourceItemsSnapshot":["X"]})",
     R"("X")",
     {"Field \"Dropdown\" must reference a Group",
      "Field \"Dropdown\" default value is invalid: Field \"Dropdown\" must use one of its configured "
      "choices"},
     R"(["A"])"},
    {"GroupDropdownDefaultAmongTheResolvedItems",
     FormFieldType::dropdown,
     R"({"optionSourceType":"group","optionSourceId":"g"})",
     R"("A")",
     {},
     R"(["A"])"},
    {"DateDefaultNotADate",
     FormFieldType::date,
     R"({"minDate":"2026-05-01","maxDate":"2026-04-01"})",
     R"("someday")",
     {"Field \"Date\" has a minimum date after its maximum date",
      "Field \"Date\" default value is invalid: Date must be a valid date"}},
    {"TimeDefaultPastMidnight",
     FormFieldType::time,
     "{}",
     R"("24:00")",
     {"Field \"Time\" default value is invalid: Time must be a valid time"}},
    {"SliderInitialThenDefaultValue",
     FormFieldType::slider,
     R"({"min":0,"max":10,"initialValue":20})",
     "11",
     {"Field \"Slider\" initial value is invalid: Slider must be between 0.0 and 10.0",
      "Field \"Slider\" default value is invalid: Slider must be between 0.0 and 10.0"}},
    {"SliderValuesWithinRange", FormFieldType::slider, R"({"min":0,"max":10,"initialValue":"4"})", "10", {}},

    // Statistics fields.
    {"UnreadableStatistics",
     FormFieldType::statistics,
     R"({"junk":1,"version":"1","breakdownItems":[{"id":"a"},{"id":"b"}]})",
     nullptr,
     {"Field \"Statistics\" has unsupported option keys: junk",
      "Field \"Statistics\" has an invalid statistics configuration"}},
    {"StatisticsEmptyRow",
     FormFieldType::statistics,
     R"({"breakdownItems":[{}]})",
     nullptr,
     {"Field \"Statistics\" has an invalid statistics configuration"}},
    {"StatisticsRowsWithoutSourceValue",
     FormFieldType::statistics,
     R"({"breakdownItems":[{"id":"a","sourceValueKey":" "},{"id":"n","kind":"notFilled"},{"id":"b"}]})",
     nullptr,
     {"Field \"Statistics\" has a breakdown item without a source value",
      "Field \"Statistics\" has a breakdown item without a source value"}},
    {"StatisticsRepeatedSelectionEndsTheRowChecks",
     FormFieldType::statistics,
     R"({"breakdownItems":[{"id":"a","sourceValueKey":"A"},{"id":"b","sourceValueKey":"A"},
         {"id":"c","sourceValueKey":"A"},{"id":"d"}]})",
     nullptr,
     {"Field \"Statistics\" has duplicate breakdown selections"}},
    {"StatisticsRepeatedIdIsOneRow",
     FormFieldType::statistics,
     R"({"breakdownItems":[{"id":"a","sourceValueKey":"A"},{"id":" a ","sourceValueKey":"A"}]})",
     nullptr,
     {}},

    // Class selectors and fields lists.
    {"LegacyClassSelectorIsNotChecked",
     FormFieldType::classSelector,
     R"({"slotA":{"type":"bogus"}})",
     nullptr,
     {}},
    {"UnknownSlotType",
     FormFieldType::classSelector,
     R"({"version":3,"fieldType":"bogus"})",
     nullptr,
     {"Field \"Class Selector\" has an unknown class selector field type"}},
    {"TooManyStarChoices",
     FormFieldType::classSelector,
     kTooManyStars.c_str(),
     nullptr,
     {"Field \"Class Selector\" cannot have more than 45 star choices"}},
    {"DamagedStarChoices",
     FormFieldType::classSelector,
     kDamagedStars.c_str(),
     nullptr,
     {"Field \"Class Selector\" has a star choice option that is not a map",
      "Field \"Class Selector\" has a star choice without an id",
      "Field \"Class Selector\" has duplicate star choice ids",
      "Field \"Class Selector\" has duplicate star choice symbol and color combinations",
      "Field \"Class Selector\" has a star choice symbol longer than 3 grapheme clusters",
      "Field \"Class Selector\" has a star choice with an invalid outline color",
      "Field \"Class Selector\" has an invalid empty star outline color",
      "Field \"Class Selector\" has a star choice default value that does not match an option id"}},
    {"SoundStarChoices", FormFieldType::classSelector, kSoundStars.c_str(), nullptr, {}},
    {"FieldsListOfWrongShape",
     FormFieldType::fieldsList,
     R"({"version":1,"items":[],"fieldType":5})",
     nullptr,
     {"Field \"Fields List\" has an invalid fields list configuration"}},
    {"NotAFieldsListLayout",
     FormFieldType::fieldsList,
     R"({"fieldType":"text"})",
     nullptr,
     {"Field \"Fields List\" has an invalid fields list configuration"}},
    {"FieldsListRepeatedRowIds",
     FormFieldType::fieldsList,
     R"({"version":1,"fieldType":"text","items":[{"id":"r","label":"A"},{"id":"r","label":"B"},{"id":"r"}]})",
     nullptr,
     {"Field \"Scores\" has duplicate list item ids"},
     nullptr,
     "Scores"},
};

// The row's name becomes the last part of the test name, so it must be unique within the table and
// consist of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, FieldSchemaValidation, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SchemaCase>& row) { return row.param.name; });

// The blank source title counts as missing, and asking for a custom label without naming a label
// field gives a second message. Both are reported in one run, source first.
TEST(FieldTemplateSchemaValidation, RecordsCompilerNeedsASourceAndALabelField) {
    const FormField field = test::fieldWithOptions(
        FormFieldType::classSelector,
        R"({"version":3,"fieldType":"text","recordsCompiler":{"enabled":true,"sourceTemplateTitle":" ",
            "useCustomLabel":true}})");
    EXPECT_EQ(validateFormFieldTemplateSchema(field, {field}),
              texts({"Field \"Class Selector\" requires a record type source form for Records Compiler",
                     "Field \"Class Selector\" requires a connected label field for Records Compiler"}));
}

// Without "enabled" the compiler counts as switched off. The custom label setting, which lacks its
// field here too, is then not looked at.
TEST(FieldTemplateSchemaValidation, DisabledRecordsCompilerIsNotChecked) {
    const FormField field = test::fieldWithOptions(
        FormFieldType::classSelector,
        R"({"version":3,"fieldType":"text","recordsCompiler":{"useCustomLabel":true}})");
    EXPECT_TRUE(validateFormFieldTemplateSchema(field, {field}).isEmpty());
}

// Gives the field a known id, because a statistics field finds its source by id among the
// template's fields.
FormField templateField(const char* id, FormFieldType type, const char* options) {
    FormField field = test::fieldWithOptions(type, options);
    field.id = QString::fromUtf8(id);
    return field;
}

struct StatisticsSourceCase {
    const char* name;
    // Inserted into the options as it stands, so a text id carries its own quotes and null can
    // stand for a field that is not connected.
    const char* sourceFieldId;  // JSON text
    std::vector<const char*> expected;
};
// Needed for this struct as well, since the overload for the other row type does not apply.
void PrintTo(const StatisticsSourceCase& row, std::ostream* out) { *out << row.name; }

class StatisticsSourceValidation : public testing::TestWithParam<StatisticsSourceCase> {};

// Every row runs against the same template, and only the id of the source changes. The statistics
// field itself is part of the list, so that a field naming itself as its source can be tested.
TEST_P(StatisticsSourceValidation, NeedsACountableSource) {
    const StatisticsSourceCase& row = GetParam();
    // The joined text is a temporary that lives until the end of this statement, so the pointer
    // stays valid during the call.
    const FormField statistics =
        templateField("stats", FormFieldType::statistics,
                      (std::string(R"({"sourceFieldId":)") + row.sourceFieldId + "}").c_str());
    // Besides usable sources the list holds one of each unsuitable kind: a type that is never a
    // source, a class selector in the older slot layout, a readable one whose type cannot be
    // counted, and a fields list whose numeric label makes it unreadable.
    const QList<FormField> fields = {
        templateField("name", FormFieldType::textInput, "{}"),
        templateField("legacy", FormFieldType::classSelector, R"({"slotA":{"type":"number"}})"),
        templateField("notes", FormFieldType::classSelector, R"({"version":3,"fieldType":"text"})"),
        templateField("present", FormFieldType::classSelector, R"({"version":3,"fieldType":"attendance"})"),
        templateField("rows", FormFieldType::fieldsList, R"({"version":1,"fieldType":"slider","items":[]})"),
        templateField("broken", FormFieldType::fieldsList, R"({"version":1,"items":[],"label":5})"),
        statistics,
    };
    EXPECT_EQ(validateFormFieldTemplateSchema(statistics, fields).join(u'\n').toStdString(),
              texts(row.expected).join(u'\n').toStdString());
}

// Covers every way of having no source: no id, a blank one, an id that matches nothing and a field
// of the wrong type.
const char* const kNoSource = "Field \"Statistics\" requires a Fields List or Class Selector source field";
// Given when the source has a suitable type but its configuration is in the older layout or cannot
// be read.
const char* const kNotCurrent =
    "Field \"Statistics\" requires the source field to use the current configuration";

// The source id is trimmed before the lookup, so " present " finds "present". The text slot can be
// read but is refused for its type, with a message that lists types to use instead, while
// attendance and slider sources pass.
const StatisticsSourceCase kSourceCases[] = {
    {"NotConnected", "null", {kNoSource}},
    {"BlankId", R"("  ")", {kNoSource}},
    {"DeletedSource", R"("gone")", {kNoSource}},
    {"ItselfIsNoSource", R"("stats")", {kNoSource}},
    {"TextInputIsNoSource", R"("name")", {kNoSource}},
    {"LegacyClassSelector", R"("legacy")", {kNotCurrent}},
    {"UnreadableFieldsList", R"("broken")", {kNotCurrent}},
    {"TextSlotType",
     R"("notes")",
     {"Field \"Statistics\" can only use source types: Checkboxes, Dropdown, Star Choices, Slider, "
      "Multi-Checkbox"}},
    {"AttendanceWithBlanksAroundTheId", R"(" present ")", {}},
    {"SliderFieldsList", R"("rows")", {}},
};

INSTANTIATE_TEST_SUITE_P(Sources, StatisticsSourceValidation, testing::ValuesIn(kSourceCases),
                         [](const testing::TestParamInfo<StatisticsSourceCase>& row) {
                             // Row names follow the same rules as in the larger table and only
                             // have to be unique within this one.
                             return row.param.name;
                         });

// The field has no source either, but an unreadable configuration ends the matter: only that
// message appears, once, with no second one about the source.
TEST(FieldTemplateSchemaValidation, UnreadableStatisticsIsReportedOnce) {
    const FormField statistics = templateField("stats", FormFieldType::statistics, R"({"version":[1]})");
    EXPECT_EQ(validateFormFieldTemplateSchema(statistics, {statistics}),
              texts({"Field \"Statistics\" has an invalid statistics configuration"}));
}

TEST(FieldTemplateSchemaValidation, RunawayPatternIsCheckedWithoutHanging) {
    // Compiling is all a configuration check does; the match limit guards the searches at fill time.
    const FormField field = test::fieldWithOptions(FormFieldType::textInput,
                                                   R"({"regexFilterEnabled":true,"regexPattern":"^(a+)+$"})");
    // The nested repetition can take exponential time on a long run of "a" followed by another
    // character, but only when text is matched. The empty list of fields is enough, as a text
    // input refers to no other field.
    EXPECT_TRUE(validateFormFieldTemplateSchema(field, {}).isEmpty());
}

}  // namespace
}  // namespace field_schema_validation_test
}  // namespace sk
