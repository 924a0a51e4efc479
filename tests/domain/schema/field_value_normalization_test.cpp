/*
 * Checks how submitted form values are turned into the form that gets stored, and which value a
 * field starts with before it is filled in. Two tables drive most of the checks: a row gives a
 * field type, its options and a value as JSON text, and the parameterised test builds the field,
 * calls the function under test and compares the serialised result with the expected text. The
 * plain tests cover what a row has no column for, such as resolved group choices, a second time
 * zone and values keyed by list item.
 */
#include "domain/schema/field_value_normalization.h"

#include "domain/entities/fields_list_value_payload.h"
#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace field_value_normalization_test {
namespace {

using test::fieldWithOptions;

// Eight hours east of UTC, without daylight saving, so results do not depend on the machine.
const QTimeZone kZone(8 * 3600);

// Rows are filled by position, and options, value and expected share one type, so two texts in
// swapped order still compile.
struct NormalizationCase {
    const char* name;
    FormFieldType type;
    const char* options;
    // Parsed as JSON, so a text value carries its own quotes: 5 is a number, while "5" with quotes
    // is text.
    const char* value;
    const char* expected;  // "null" for no value
};
// GoogleTest finds this overload through the namespace of the row type and prints the name in
// failure output instead of the raw bytes of the struct. It has to stay in the same namespace as
// the row.
void PrintTo(const NormalizationCase& row, std::ostream* out) { *out << row.name; }

class NormalizationTest : public ::testing::TestWithParam<NormalizationCase> {};

// For dates and times, a moment with an offset is converted to UTC first: 2024-05-06T01:00+08:00
// is 17:00 UTC on the day before, so a date field stores 2024-05-05. A date-time without an offset
// stays local and gets no Z. Days past the end of a month roll over, so 30 February 2024 becomes 1
// March, and hour 24 on 31 December becomes 1 January. A time field does not roll over: 24:00 and
// 07:60 give no value.
TEST_P(NormalizationTest, StoresTheNormalForm) {
    const NormalizationCase& c = GetParam();
    // The null Json in third place means that no resolved choices are supplied, so choice fields
    // fall back on their own options.
    const std::optional<Json> result = normalizeFieldValueForPersistence(fieldWithOptions(c.type, c.options),
                                                                         Json::parse(c.value), Json(), kZone);
    const Json expected = Json::parse(c.expected);
    if (expected.is_null()) {
        // The streamed text is evaluated just when the expectation fails, which is when the result
        // holds a value, so an empty optional is not dereferenced here.
        EXPECT_FALSE(result.has_value()) << result->dump();
    } else {
        // ASSERT ends the test here if there is no value, because the next line dereferences the
        // result.
        ASSERT_TRUE(result.has_value());
        // Comparing the serialised text keeps integers and reals apart: a slider has to give 100.0
        // and a rating 10, a difference that comparing by numeric value would hide.
        EXPECT_EQ(result->dump(), expected.dump());
    }
}

INSTANTIATE_TEST_SUITE_P(
    FieldTypes, NormalizationTest,
    ::testing::Values(
        NormalizationCase{"TextKeptUntrimmed", FormFieldType::textInput, "{}", R"(" a ")", R"(" a ")"},
        NormalizationCase{"TextOfNumber", FormFieldType::textInput, "{}", "5", R"("5")"},
        NormalizationCase{"SliderDefaultRange", FormFieldType::slider, "{}", "120", "100.0"},
        NormalizationCase{"SliderSnapsDown", FormFieldType::slider, R"({"min":0,"max":10,"divisions":4})",
                          "3.3", "2.5"},
        NormalizationCase{"SliderSnapsHalfUp", FormFieldType::slider, R"({"min":0,"max":10,"divisions":4})",
                          "3.75", "5.0"},
        NormalizationCase{"SliderMinAboveMax", FormFieldType::slider, R"({"min":10,"max":0})", "5", "10.0"},
        NormalizationCase{"RatingClamped", FormFieldType::rating, R"({"maxRating":10})", "11", "10"},
        NormalizationCase{"RatingMaxAtLeastTwo", FormFieldType::rating, R"({"maxRating":1})", "5", "2"},
        NormalizationCase{"RatingMaxAtMostTen", FormFieldType::rating, R"({"maxRating":50})", "50", "10"},
        NormalizationCase{"RatingNegative", FormFieldType::rating, "{}", "-3", "0"},
        NormalizationCase{"NumberNoDecimalsText", FormFieldType::number, R"({"noDecimals":true})", R"("5.5")",
                          "5"},
        NormalizationCase{"NumberWholeNegative", FormFieldType::number, R"({"wholeNumbersOnly":true})",
                          "-5.5", "-5"},
        NormalizationCase{"NumberKeepsReal", FormFieldType::number, "{}", "5.0", "5.0"},
        NormalizationCase{"NumberNaNText", FormFieldType::number, "{}", R"("NaN")", "null"},
        NormalizationCase{"ToggleText", FormFieldType::toggle, "{}", R"(" TRUE ")", "true"},
        NormalizationCase{"CheckboxNumber", FormFieldType::checkbox, "{}", "1", "null"},
        NormalizationCase{"TimePadded", FormFieldType::time, "{}", R"("7:05")", R"("07:05")"},
        NormalizationCase{"TimeHour24", FormFieldType::time, "{}", R"("24:00")", "null"},
        NormalizationCase{"TimeOneDigitMinute", FormFieldType::time, "{}", R"("7:5")", "null"},
        NormalizationCase{"TimeMinute60", FormFieldType::time, "{}", R"("07:60")", "null"},
        NormalizationCase{"DateRollsOver", FormFieldType::date, "{}", R"("2024-02-30")", R"("2024-03-01")"},
        NormalizationCase{"DateWithoutDashes", FormFieldType::date, "{}", R"("20240230")", R"("2024-03-01")"},
        NormalizationCase{"DateOfUtcMoment", FormFieldType::date, "{}", R"("2024-05-06T01:00+08:00")",
                          R"("2024-05-05")"},
        NormalizationCase{"DateHour24", FormFieldType::date, "{}", R"("2024-12-31T24:00")",
                          R"("2025-01-01")"},
        NormalizationCase{"DateGarbage", FormFieldType::date, "{}", R"("next Tuesday")", "null"},
        NormalizationCase{"DateTimeLocal", FormFieldType::dateTime, "{}", R"("2024-05-06 07:08")",
                          R"("2024-05-06T07:08:00.000")"},
        NormalizationCase{"DateTimeUtc", FormFieldType::dateTime, "{}", R"("2024-05-06T07:08Z")",
                          R"("2024-05-06T07:08:00.000Z")"},
        NormalizationCase{"DateTimeOffset", FormFieldType::dateTime, "{}", R"("2024-05-06T07:08+08:00")",
                          R"("2024-05-05T23:08:00.000Z")"},
        NormalizationCase{"DateTimeMicros", FormFieldType::dateTime, "{}",
                          R"("2024-05-06T07:08:09,1234567Z")", R"("2024-05-06T07:08:09.123456Z")"},
        NormalizationCase{"DateTimeLongYear", FormFieldType::dateTime, "{}", R"("+0120000101T000000Z")",
                          R"("+012000-01-01T00:00:00.000Z")"},
        NormalizationCase{"CheckboxGroupKeepsChoices", FormFieldType::checkboxGroup,
                          R"({"choices":["Red","Blue"]})", R"([" Red","Red","","Blue","Green"])",
                          R"(["Red","Blue"])"},
        NormalizationCase{"MultiDropdownBlanks", FormFieldType::dropdown,
                          R"({"choices":["A"],"multiChoice":true})", R"([""," "])", "[]"},
        NormalizationCase{"RadioTrimmed", FormFieldType::radioGroup, R"({"choices":["A","B"]})", R"(" B ")",
                          R"("B")"},
        NormalizationCase{"RadioNotAChoice", FormFieldType::radioGroup, R"({"choices":["A"]})", R"("C")",
                          "null"},
        NormalizationCase{"ImageHashes", FormFieldType::image, "{}", R"([" h1 ","h1","","h2"])",
                          R"(["h1","h2"])"},
        NormalizationCase{"ClassReference", FormFieldType::classesDropdown, "{}", R"(" c1 ")", R"("c1")"},
        NormalizationCase{"ClassReferences", FormFieldType::classesDropdown, R"({"multiChoice":true})",
                          R"(["c1"," c1",""])", R"(["c1"])"},
        NormalizationCase{"StatisticsUnchanged", FormFieldType::statistics, "{}", R"({"a":1})", R"({"a":1})"},
        NormalizationCase{"AbsentStaysAbsent", FormFieldType::textInput, "{}", "null", "null"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The three possible sources hold different names, Old in the snapshot, C in the plain choices and
// New in the resolved list, so an accepted value shows which source was used.
TEST(FieldValueNormalization, GroupDropdownUsesResolvedChoicesThenSnapshot) {
    const FormField field = fieldWithOptions(
        FormFieldType::dropdown,
        R"({"optionSourceType":"group","optionSourceId":"g","optionSourceItemsSnapshot":["Old"],"choices":["C"]})");
    // Without a resolved list the snapshot decides.
    EXPECT_EQ(normalizeFieldValueForPersistence(field, "Old", Json(), kZone), Json("Old"));
    // A resolved list replaces the snapshot rather than adding to it, so Old is no longer
    // accepted.
    EXPECT_FALSE(normalizeFieldValueForPersistence(field, "Old", Json::parse(R"(["New"])"), kZone));
    EXPECT_EQ(normalizeFieldValueForPersistence(field, "New", Json::parse(R"(["New"])"), kZone), Json("New"));
    // Resolved choices that are not a list are no choices at all.
    EXPECT_FALSE(normalizeFieldValueForPersistence(field, "Old", Json("Old"), kZone));
}

TEST(FieldValueNormalization, LocalTimesFollowTheGivenZone) {
    const FormField field = fieldWithOptions(FormFieldType::dateTime, "{}");
    // 02:30 does not exist in Berlin on 2024-03-31; the clock moves on to summer time.
    const QTimeZone berlin("Europe/Berlin");
    // Berlin needs time zone data on the machine. Stopping here separates a missing zone from a
    // wrong conversion.
    ASSERT_TRUE(berlin.isValid());
    // The skipped hour is added, so 02:30 becomes 03:30.
    EXPECT_EQ(normalizeFieldValueForPersistence(field, "2024-03-31T02:30", Json(), berlin),
              Json("2024-03-31T03:30:00.000"));
    // The same text in a zone with a fixed offset has no gap and keeps its hour.
    EXPECT_EQ(normalizeFieldValueForPersistence(field, "2024-03-31T02:30", Json(), kZone),
              Json("2024-03-31T02:30:00.000"));
}

struct InitialCase {
    const char* name;
    FormFieldType type;
    const char* options;
    const char* defaultValue;  // "null" for none
    // Here "null" also stands for no value, since the test turns an empty result into JSON null.
    const char* expected;
};
void PrintTo(const InitialCase& row, std::ostream* out) { *out << row.name; }

class InitialValueTest : public ::testing::TestWithParam<InitialCase> {};

TEST_P(InitialValueTest, StartsWithTheConfiguredValue) {
    const InitialCase& c = GetParam();
    FormField field = fieldWithOptions(c.type, c.options);
    const Json defaultValue = Json::parse(c.defaultValue);
    // An empty text is not null, so it is set as a real default. That is what lets a row tell an
    // empty default from no default.
    if (!defaultValue.is_null()) field.defaultValue = defaultValue;
    const std::optional<Json> result = configuredInitialValueForField(field, Json(), kZone);
    EXPECT_EQ(result.value_or(Json()).dump(), Json::parse(c.expected).dump());
    // Both functions have to agree for the rows of this table, including those with no value.
    EXPECT_EQ(configuredInitialSubmissionValueForField(field, Json(), kZone), result);
}

// A default that is not among the choices is dropped: Z gives A with firstOptionDefault and
// nothing without it. With multiChoice the same first option comes wrapped in a list. Radio groups
// ignore firstOptionDefault, and a classes dropdown starts with a reserved marker instead of a
// choice. An initial value is normalised too: the text "7.4" with step 1 becomes 7.0.
INSTANTIATE_TEST_SUITE_P(
    FieldTypes, InitialValueTest,
    ::testing::Values(
        InitialCase{"NoClass", FormFieldType::classesDropdown, R"({"firstOptionDefault":true})", "null",
                    R"("__no_class__")"},
        InitialCase{"NoClassMulti", FormFieldType::classesDropdown,
                    R"({"firstOptionDefault":true,"multiChoice":true})", "null", R"(["__no_class__"])"},
        InitialCase{"EmptyDefaultBeatsPlaceholder", FormFieldType::textInput, R"({"placeholder":"Hi"})",
                    R"("")", R"("")"},
        InitialCase{"Placeholder", FormFieldType::textInput, R"({"placeholder":"Hi"})", "null", R"("Hi")"},
        InitialCase{"FirstChoiceWhenDefaultIsNoChoice", FormFieldType::dropdown,
                    R"({"choices":["A","B"],"firstOptionDefault":true})", R"("Z")", R"("A")"},
        InitialCase{"NoFirstChoiceWithoutTheOption", FormFieldType::dropdown, R"({"choices":["A","B"]})",
                    R"("Z")", "null"},
        InitialCase{"FirstChoiceMulti", FormFieldType::dropdown,
                    R"({"choices":["A","B"],"firstOptionDefault":true,"multiChoice":true})", "null",
                    R"(["A"])"},
        InitialCase{"SliderInitialValue", FormFieldType::slider, R"({"initialValue":"7.4","step":1})", "null",
                    "7.0"},
        InitialCase{"RadioHasNoImplicitValue", FormFieldType::radioGroup,
                    R"({"choices":["A"],"firstOptionDefault":true})", "null", "null"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The value is keyed by item id. An entry whose id is not among the configured items, here gone,
// has to disappear, while the entry for r1 is kept.
TEST(FieldValueNormalization, FieldsListValueFollowsTheRows) {
    const FormField field = fieldWithOptions(
        FormFieldType::fieldsList,
        R"({"version":1,"fieldType":"text","items":[{"id":"r1","label":"One"},{"id":"r2","label":"Two"}]})");
    const auto result = normalizeFieldValueForPersistence(
        field, Json::parse(R"({"valuesByItemId":{"r1":"x","gone":"y"}})"), Json(), kZone);
    ASSERT_TRUE(result);
    EXPECT_EQ(extractFieldsListValuePayload(*result).valuesByItemId.contains("gone"), false);
    EXPECT_EQ(extractFieldsListValuePayload(*result).valuesByItemId["r1"], Json("x"));
    // The field has no default, yet it must start with a value. Its content is not checked here.
    EXPECT_TRUE(configuredInitialValueForField(field, Json(), kZone).has_value());
}

TEST(FieldValueNormalization, MultiChoiceAndLinks) {
    EXPECT_TRUE(fieldAllowsMultiChoice(fieldWithOptions(FormFieldType::dropdown, R"({"multiChoice":true})")));
    // The option counts by field type: a checkbox group stores a list without it, and this query
    // answers false even when it is set.
    EXPECT_FALSE(
        fieldAllowsMultiChoice(fieldWithOptions(FormFieldType::checkboxGroup, R"({"multiChoice":true})")));
    // The flag has to be the JSON boolean; the text "true" does not switch it on.
    EXPECT_FALSE(
        fieldAllowsMultiChoice(fieldWithOptions(FormFieldType::dropdown, R"({"multiChoice":"true"})")));
    EXPECT_TRUE(isClassesDropdownLinkedToClassSelector(
        fieldWithOptions(FormFieldType::classesDropdown, R"({"linkToClassSelector":true})")));
    // The same option on a plain dropdown has no effect.
    EXPECT_FALSE(isClassesDropdownLinkedToClassSelector(
        fieldWithOptions(FormFieldType::dropdown, R"({"linkToClassSelector":true})")));
}

}  // namespace
}  // namespace field_value_normalization_test
}  // namespace sk
