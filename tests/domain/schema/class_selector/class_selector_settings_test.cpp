/*
 * Checks how the settings object of each class selector type is cleaned and completed. A table
 * drives most of it: each row's JSON is parsed, normalised for its type and compared as dumped
 * text with the expected result. Separate tests cover the defaults used when nothing is stored and
 * the limits on the number of note images.
 */
#include "domain/schema/class_selector/class_selector_settings.h"

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_settings_test {
namespace {

using Type = ClassSelectorFieldType;

// One table row. The label becomes part of the generated test name, so it must be unique within
// the table and hold just letters and digits. Both settings and expected are JSON text, and
// expected must match the dump exactly, without extra spaces.
struct SettingsRow {
    const char* label;
    Type type;
    const char* settings;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SettingsRow. Failures then show the label instead of raw bytes.
void PrintTo(const SettingsRow& row, std::ostream* out) { *out << row.label; }

class ClassSelectorSettings : public testing::TestWithParam<SettingsRow> {};

TEST_P(ClassSelectorSettings, Normalise) {
    const SettingsRow& row = GetParam();
    // Text comparison is stricter than comparing values: it also sees key order and tells 10 from
    // 10.0, which matters for the slider rows.
    EXPECT_EQ(normalizeClassSelectorSettings(row.type, Json::parse(row.settings)).dump(), row.expected);
}

// A custom checked label without an unchecked one leaves the unchecked key out, while a blank
// checked label brings back both "Yes" and "No". Dropdown choices lose carriage returns, empties
// and repeats but keep their spaces: "A\r", "A", "" and " B " give "A" and " B ". For the slider,
// min 10 and max 2 give 10.0 for both, as max is raised to min, and divisions of 0 become 1. The
// colour "#FF0000" gains full opacity and is stored as 4294901760, which is 0xFFFF0000. A star
// default given by value, "On Track", is replaced by the option's id.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassSelectorSettings,
    testing::Values(
        SettingsRow{"attendanceDefaults", Type::attendance, "{}",
                    R"({"checkedLabel":"Yes","uncheckedLabel":"No","defaultValue":false})"},
        SettingsRow{"attendanceCheckedOnly", Type::attendance, R"({"checkedLabel":" Present "})",
                    R"({"checkedLabel":"Present","defaultValue":false})"},
        SettingsRow{"attendanceBlankChecked", Type::attendance, R"({"checkedLabel":" "})",
                    R"({"checkedLabel":"Yes","uncheckedLabel":"No","defaultValue":false})"},
        SettingsRow{"attendanceTextDefault", Type::attendance, R"({"defaultValue":"True"})",
                    R"({"checkedLabel":"Yes","uncheckedLabel":"No","defaultValue":true})"},
        SettingsRow{"dropdownChoicesCleaned", Type::dropdown,
                    R"({"choices":["A\r","A",""," B "],"defaultValue":"A"})",
                    R"({"choices":["A"," B "],"defaultValue":"A"})"},
        SettingsRow{"dropdownNoChoicesLeft", Type::dropdown, R"({"choices":["","\r"]})",
                    R"({"choices":["Option 1","Option 2"],"defaultValue":null})"},
        SettingsRow{"dropdownDefaultOutsideChoices", Type::dropdown, R"({"defaultValue":"Z"})",
                    R"({"choices":["Option 1","Option 2"],"defaultValue":null})"},
        SettingsRow{"multiCheckboxDefaults", Type::multiCheckbox,
                    R"({"choices":["A","B"],"defaultValue":["B","Z"],"oneColumn":true})",
                    R"({"choices":["A","B"],"defaultValue":["B"],"oneColumn":true})"},
        SettingsRow{"starChoicesEmptyOptionsStayEmpty", Type::starChoices,
                    R"({"options":[],"defaultValue":"EX","emptyOutlineColorValue":"#FF0000"})",
                    R"({"options":[],"defaultValue":null,"emptyOutlineColorValue":4294901760})"},
        SettingsRow{
            "starChoicesDefaultBecomesId", Type::starChoices,
            R"({"defaultValue":"On Track","startOnFirstPage":true})",
            R"({"options":[{"id":"star-choice-1","symbol":"EX","value":"Excellent","outlineColorValue":4281236786},)"
            R"({"id":"star-choice-2","symbol":"OK","value":"On Track","outlineColorValue":4279592384},)"
            R"({"id":"star-choice-3","symbol":"NS","value":"Needs More Support","outlineColorValue":4291176488}],)"
            R"("defaultValue":"star-choice-2","emptyOutlineColorValue":null,"startOnFirstPage":true})"},
        SettingsRow{"numericFilledIn", Type::numeric,
                    R"({"allowDecimal":false,"prefix":null,"defaultValue":"3.7"})",
                    R"({"allowDecimal":false,"prefix":"","suffix":"","defaultValue":3})"},
        SettingsRow{"sliderOrdered", Type::slider, R"({"min":10,"max":2,"divisions":0})",
                    R"({"min":10.0,"max":10.0,"divisions":1,"defaultValue":null})"},
        SettingsRow{"sliderDefaultClamped", Type::slider, R"({"divisions":2.7,"defaultValue":9})",
                    R"({"min":1.0,"max":5.0,"divisions":2,"defaultValue":5.0})"},
        SettingsRow{
            "textCleaned", Type::text,
            R"({"minLength":0,"maxLength":12,"hintText":"  ","placeholder":"Type","multiline":"true",)"
            R"("numbersOnly":true,"defaultValue":""})",
            R"({"defaultValue":null,"maxLength":12,"placeholder":"Type","numbersOnly":true})"}),
    [](const testing::TestParamInfo<SettingsRow>& row) { return std::string(row.param.label); });

TEST(ClassSelectorSettings, DefaultsOfEachType) {
    // Having no default is an empty list for a multi-checkbox but null for the numeric and text
    // types, so code testing for an unset default must know the type.
    EXPECT_EQ(classSelectorDefaultSettingsFor(Type::multiCheckbox).dump(),
              R"({"choices":["Option 1","Option 2"],"defaultValue":[]})");
    EXPECT_EQ(classSelectorDefaultSettingsFor(Type::numeric).dump(),
              R"({"allowDecimal":true,"prefix":"","suffix":"","defaultValue":null})");
    EXPECT_EQ(classSelectorDefaultSettingsFor(Type::text).dump(), R"({"defaultValue":null})");
    // Three starter options appear when none are stored; an explicitly stored empty list stays
    // empty, as the table above shows.
    EXPECT_EQ(classSelectorDefaultSettingsFor(Type::starChoices)["options"].size(), 3u);
}

TEST(ClassSelectorSettings, NoteImageCountIsClamped) {
    // Text is trimmed and parsed, fractions are cut, and the result is held within 1 to 4: "7"
    // gives 4, " 3 " gives 3 and -5 gives 1. Null and unreadable text also give 1.
    const std::pair<Json, int> rows[] = {{"7", 4},    {0, 1},     {"abc", 1}, {2.9, 2},
                                         {Json(), 1}, {" 3 ", 3}, {-5, 1}};
    for (const auto& [value, count] : rows)
        EXPECT_EQ(normalizeClassSelectorNoteImageCount(value), count) << value.dump();
}

}  // namespace
}  // namespace class_selector_settings_test
}  // namespace sk
