/*
 * Checks how single values are judged for each class selector type. Two tables drive the main
 * paths: one normalises a configured default, the other an entered answer with a fallback for when
 * the answer is unusable. Both depend on the settings, since choices, slider limits and the
 * decimal flag decide what is accepted. Smaller tests cover the empty answer of each type, whether
 * a default counts as set, the attendance labels and the id for note images.
 */
#include "domain/schema/class_selector/class_selector_values.h"

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_values_test {
namespace {

using Type = ClassSelectorFieldType;

// The label names the generated test and must be unique within its table. A null expected value
// means that the given default was rejected or absent.
struct ValueRow {
    const char* label;
    Type type;
    Json value;
    const char* settings;
    Json expected;
};

void PrintTo(const ValueRow& row, std::ostream* out) { *out << row.label; }

// A default-constructed Json is null. It serves both as a missing input and as the expected "no
// value" result.
const Json none;
// An option can be found by its symbol or its value, and the result is its id, so "EX" and "On
// Track" lead to star-choice-1 and star-choice-2.
const char* const kDefaultStars = R"({"options":[{"id":"star-choice-1","symbol":"EX","value":"Excellent"},)"
                                  R"({"id":"star-choice-2","symbol":"OK","value":"On Track"}]})";

class DefaultValues : public testing::TestWithParam<ValueRow> {};

TEST_P(DefaultValues, NormaliseForTheType) {
    const ValueRow& row = GetParam();
    const Json result = normalizeClassSelectorDefaultValue(row.type, row.value, Json::parse(row.settings));
    EXPECT_EQ(result, row.expected);
    // Json numbers of different kinds can compare equal, so 5 would pass for 5.0. Checking the
    // type as well pins whether an integer or a real number is stored.
    EXPECT_EQ(result.type(), row.expected.type());
}

// Attendance text ignores case but not spaces, so "TRUE" is true and " true" is false, as is the
// number 1. Dropdown defaults must match a choice exactly, and " Option 1" fails on its leading
// space. With decimals off, "3.7" is cut to 3. Slider values become real numbers within the
// limits, so 9 with a max of 5 gives 5.0. The multi-checkbox list B, A, B, Z keeps its own order
// without the repeat and the unknown: B, A. Without stored choices the list is checked against the
// default ones, so "A" is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultValues,
    testing::Values(
        ValueRow{"attendanceUpperCaseTrue", Type::attendance, "TRUE", "{}", true},
        ValueRow{"attendancePaddedTrue", Type::attendance, " true", "{}", false},
        ValueRow{"attendanceOne", Type::attendance, 1, "{}", false},
        ValueRow{"attendanceBoolean", Type::attendance, true, "{}", true},
        ValueRow{"dropdownDefaultChoices", Type::dropdown, "Option 1", "{}", "Option 1"},
        ValueRow{"dropdownPadded", Type::dropdown, " Option 1", "{}", none},
        ValueRow{"dropdownOwnChoices", Type::dropdown, "B", R"({"choices":["A","B"]})", "B"},
        ValueRow{"starBySymbol", Type::starChoices, "EX", kDefaultStars, "star-choice-1"},
        ValueRow{"starUnknown", Type::starChoices, "ZZ", kDefaultStars, none},
        ValueRow{"numericTruncated", Type::numeric, "3.7", R"({"allowDecimal":false})", 3},
        ValueRow{"numericReal", Type::numeric, "3.7", "{}", 3.7},
        ValueRow{"numericWord", Type::numeric, "abc", "{}", none},
        ValueRow{"numericBlank", Type::numeric, "  ", "{}", none},
        ValueRow{"sliderClamped", Type::slider, 9, R"({"min":1,"max":5})", 5.0},
        ValueRow{"sliderText", Type::slider, "2", "{}", 2.0},
        ValueRow{"sliderNone", Type::slider, none, "{}", none},
        ValueRow{"textEmpty", Type::text, "", "{}", none}, ValueRow{"textBlank", Type::text, " ", "{}", " "},
        ValueRow{"textNumber", Type::text, 5, "{}", "5"},
        ValueRow{"multiFiltered", Type::multiCheckbox, Json::array({"B", "A", "B", "Z"}),
                 R"({"choices":["A","B"]})", Json::array({"B", "A"})},
        ValueRow{"multiText", Type::multiCheckbox, "A", R"({"choices":["A","B"]})", Json::array()},
        ValueRow{"multiNoChoices", Type::multiCheckbox, Json::array({"A"}), "{}", Json::array()}),
    [](const testing::TestParamInfo<ValueRow>& row) { return std::string(row.param.label); });

// Here input is the entered answer and fallback the configured default. They are adjacent members
// of the same type, so swapping them in a row still compiles.
struct InputRow {
    const char* label;
    Type type;
    Json input;
    Json fallback;
    const char* settings;
    Json expected;
};

void PrintTo(const InputRow& row, std::ostream* out) { *out << row.label; }

class InputValues : public testing::TestWithParam<InputRow> {};

TEST_P(InputValues, NormaliseWithFallback) {
    const InputRow& row = GetParam();
    const Json result =
        normalizeClassSelectorInputValue(row.type, row.input, row.fallback, Json::parse(row.settings));
    EXPECT_EQ(result, row.expected);
    EXPECT_EQ(result.type(), row.expected.type());
}

// The fallback steps in when the answer is missing or unusable, not when it is merely empty: ""
// stays an empty text and [] stays an empty selection, while null takes the fallback. For numbers,
// "" does count as missing, so 2.5 is used and cut to 2 because decimals are off. The fallback is
// checked too: a dropdown fallback outside the choices gives null, a slider fallback of 0 is
// raised to 1.0, and the numeric fallback "7" is ignored because it is text. Unlike a default, a
// number entered for a text field is not turned into text.
INSTANTIATE_TEST_SUITE_P(
    Table, InputValues,
    testing::Values(
        InputRow{"attendanceNoInput", Type::attendance, none, true, "{}", true},
        InputRow{"attendanceNothing", Type::attendance, "yes", none, "{}", false},
        InputRow{"dropdownOutsideChoices", Type::dropdown, "Z", "A", R"({"choices":["A","B"]})", "A"},
        InputRow{"dropdownNeither", Type::dropdown, "Z", "Y", R"({"choices":["A","B"]})", none},
        InputRow{"starByValue", Type::starChoices, "On Track", none, kDefaultStars, "star-choice-2"},
        InputRow{"starFallback", Type::starChoices, "nope", "EX", kDefaultStars, "star-choice-1"},
        InputRow{"textNumberToDefault", Type::text, 5, "hello", "{}", "hello"},
        InputRow{"textNumberToEmpty", Type::text, 5, none, "{}", ""},
        InputRow{"textEmptyKept", Type::text, "", "hello", "{}", ""},
        InputRow{"multiEmptyInput", Type::multiCheckbox, Json::array(), Json::array({"A"}),
                 R"({"choices":["A","B"]})", Json::array()},
        InputRow{"multiNoInput", Type::multiCheckbox, none, Json::array({"A"}), R"({"choices":["A","B"]})",
                 Json::array({"A"})},
        InputRow{"numericEmptyTextFallback", Type::numeric, "", 2.5, R"({"allowDecimal":false})", 2},
        InputRow{"numericTextInput", Type::numeric, " 4 ", 2.5, "{}", 4},
        InputRow{"numericTextFallbackIgnored", Type::numeric, none, "7", "{}", none},
        InputRow{"sliderFallback", Type::slider, "x", 0, R"({"min":1.0,"max":5.0})", 1.0},
        InputRow{"sliderNothing", Type::slider, "x", none, "{}", none}),
    [](const testing::TestParamInfo<InputRow>& row) { return std::string(row.param.label); });

TEST(ClassSelectorValues, EmptyAnswers) {
    // These three types have a typed empty answer: false, an empty text and an empty list. For the
    // remaining four, null stands for unanswered, as zero or an empty text could be mistaken for a
    // value.
    EXPECT_EQ(emptyClassSelectorValueFor(Type::attendance), false);
    EXPECT_EQ(emptyClassSelectorValueFor(Type::text), "");
    EXPECT_EQ(emptyClassSelectorValueFor(Type::multiCheckbox), Json::array());
    for (Type type : {Type::dropdown, Type::starChoices, Type::numeric, Type::slider}) {
        EXPECT_TRUE(emptyClassSelectorValueFor(type).is_null()) << toText(type).toStdString();
    }
}

TEST(ClassSelectorValues, MeaningfulDefaults) {
    // Meaningful is not the same as truthy: false for attendance and 0 for a number both count as
    // set. The value must also have the right kind, so "true" for attendance and "3" for a slider
    // don't count. A single space counts for free text but not for a dropdown.
    const struct {
        Type type;
        Json value;
        bool meaningful;
    } rows[] = {
        {Type::attendance, false, true},
        {Type::attendance, "true", false},
        {Type::dropdown, " ", false},
        {Type::dropdown, "A", true},
        {Type::starChoices, "", false},
        {Type::numeric, 0, true},
        {Type::slider, "3", false},
        {Type::text, " ", true},
        {Type::text, "", false},
        {Type::multiCheckbox, Json::array(), false},
        {Type::multiCheckbox, Json::array({"A"}), true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(hasMeaningfulClassSelectorDefaultValue(row.type, row.value), row.meaningful)
            << toText(row.type).toStdString() << " " << row.value.dump();
    }
}

TEST(ClassSelectorValues, AttendanceLabels) {
    // A custom checked label stands alone: with "Present" and no partner, the unchecked label is
    // empty, not "No". The pair "Yes" and "No" returns when the checked label is missing or blank.
    // Given labels are trimmed.
    const struct {
        const char* settings;
        const char* checked;
        const char* unchecked;
    } rows[] = {
        {R"({"checkedLabel":"Present"})", "Present", ""},
        {R"({})", "Yes", "No"},
        {R"({"checkedLabel":" "})", "Yes", "No"},
        {R"({"checkedLabel":" In ","uncheckedLabel":" Out "})", "In", "Out"},
    };
    for (const auto& row : rows) {
        const Json settings = Json::parse(row.settings);
        EXPECT_EQ(resolveClassSelectorCheckedLabel(settings), QString::fromUtf8(row.checked)) << row.settings;
        EXPECT_EQ(resolveClassSelectorUncheckedLabel(settings), QString::fromUtf8(row.unchecked))
            << row.settings;
    }
}

TEST(ClassSelectorValues, NoteAttachmentFieldId) {
    // The id is a fixed prefix followed by the two arguments in call order, joined by colons. Both
    // are plain strings, so swapped arguments would compile and give a different id.
    EXPECT_EQ(buildClassSelectorNoteAttachmentFieldId(QStringLiteral("f1"), QStringLiteral("s9")),
              QStringLiteral("class-selector-note-image:f1:s9"));
}

}  // namespace
}  // namespace class_selector_values_test
}  // namespace sk
