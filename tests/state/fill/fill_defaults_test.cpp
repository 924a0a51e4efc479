/*
 * Checks which default values count as filling a field, and how missing per-student values of a
 * class selector get their defaults. The first part is a table run through one parameterised test,
 * where each row gives a field type, a value and the expected answer. The second part passes
 * stored student values through withStudentDefaults and compares the returned values and the
 * changed flag. The state in these tests comes from resetFillState on a template built in memory,
 * so no draft store or event loop takes part.
 */
#include "state/fill/fill_defaults.h"

#include "domain/common/json_reader.h"
#include "state/fill/fill_templates.h"

#include <gtest/gtest.h>

namespace sk {
namespace fill_defaults_test {
namespace {

using test::fieldOf;
using test::templateOf;

// One row of the table: value is judged as the default of a field of the given type. The name also
// becomes the suffix of the test name, so it must be unique and hold only letters and digits.
struct MeaningfulCase {
    const char* name;
    FormFieldType type;
    Json value;
    bool meaningful;
};
// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure messages instead of its raw bytes.
void PrintTo(const MeaningfulCase& row, std::ostream* out) { *out << row.name; }

class MeaningfulDefaultTest : public testing::TestWithParam<MeaningfulCase> {};

TEST_P(MeaningfulDefaultTest, ADefaultCountsWhenItFillsTheField) {
    const MeaningfulCase& c = GetParam();
    // The template has no fields, so the answer rests on the field and value passed in the call
    // and not on a field found in the state.
    const InlineFillState state = resetFillState(templateOf("t", {}));
    EXPECT_EQ(hasMeaningfulDefaultValueForField(state, fieldOf("f", c.type), c.value), c.meaningful);
}

// Empty is not the same as falsy: an unchecked checkbox (false) and the number 0 count as
// defaults, while an empty string, an empty array and null do not. The type matters too, as the
// text "true" does not count for a toggle.
INSTANTIATE_TEST_SUITE_P(
    Values, MeaningfulDefaultTest,
    testing::Values(MeaningfulCase{"UncheckedCheckbox", FormFieldType::checkbox, false, true},
                    MeaningfulCase{"ToggleOfText", FormFieldType::toggle, "true", false},
                    MeaningfulCase{"EmptyCheckboxGroup", FormFieldType::checkboxGroup, Json::array(), false},
                    MeaningfulCase{"CheckboxGroupWithAChoice", FormFieldType::checkboxGroup,
                                   Json::array({"a"}), true},
                    MeaningfulCase{"EmptyText", FormFieldType::textInput, "", false},
                    MeaningfulCase{"Text", FormFieldType::textInput, "Hadir", true},
                    MeaningfulCase{"NumberZero", FormFieldType::number, 0, true},
                    MeaningfulCase{"NoNumber", FormFieldType::number, nullptr, false}),
    [](const testing::TestParamInfo<MeaningfulCase>& row) { return std::string(row.param.name); });

// s1 already has the key slotA, so its null is kept, because a present key counts as stored
// whatever it holds. s2 has no row and gets slotA false from the checkbox. The number slot gets no
// key for either student.
TEST(StudentDefaultsTest, OnlyMissingKeysOfTheGivenStudentsGetTheirDefault) {
    const InlineFillState state = resetFillState(
        templateOf("t", {fieldOf("cs", FormFieldType::classSelector,
                                 R"({"slotA":{"type":"checkbox"},"slotB":{"type":"number"}})")}));
    Student first;
    first.id = "s1";
    Student second;
    second.id = "s2";
    const Json stored = Json{{"s1", Json{{"slotA", nullptr}}}};

    const StudentDefaults defaults = withStudentDefaults(state, {first, second}, stored);
    EXPECT_TRUE(defaults.changed);
    EXPECT_EQ(defaults.studentValues,
              (Json{{"s1", Json{{"slotA", nullptr}}}, {"s2", Json{{"slotA", false}}}}));
    // Feeding the result back in reports no change, so applying the defaults a second time does
    // not mark the values as altered.
    EXPECT_FALSE(withStudentDefaults(state, {first, second}, defaults.studentValues).changed);
}

TEST(StudentDefaultsTest, DefaultsFollowTheStoredKeysInFieldOrderAndReplaceARowThatIsNoMap) {
    const InlineFillState state = resetFillState(templateOf(
        "t", {fieldOf("cs", FormFieldType::classSelector,
                      R"({"slotA":{"type":"checkbox"},"slotB":{"type":"number"},"slotC":{"type":"toggle"}})")}));
    Student first;
    first.id = "s1";
    Student broken;
    broken.id = "s2";
    // s9 is not among the given students, s1 lacks slotA, and the row of s2 is text where a map is
    // expected.
    const Json stored = Json{{"s9", Json{{"x", 1}}}, {"s1", Json{{"slotC", true}, {"y", 2}}}, {"s2", "text"}};

    const StudentDefaults defaults = withStudentDefaults(state, {first, broken}, stored);
    EXPECT_TRUE(defaults.changed);
    // Comparing the dumped text makes key order count. s9 stays first and untouched, s1 keeps
    // slotC and y ahead of the added slotA, and the text of s2 gives way to a new map. The toggle
    // slotC adds no key to s2.
    EXPECT_EQ(defaults.studentValues.dump(),
              Json({{"s9", Json{{"x", 1}}},
                    {"s1", Json{{"slotC", true}, {"y", 2}, {"slotA", false}}},
                    {"s2", Json{{"slotA", false}}}})
                  .dump());
}

}  // namespace
}  // namespace fill_defaults_test
}  // namespace sk
