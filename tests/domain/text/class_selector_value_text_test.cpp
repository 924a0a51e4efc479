/*
 * Checks how a raw student answer is turned into text for each type of class selector. Each case
 * feeds one config and one raw value to three functions: whether it counts as an answer, its plain
 * formatted text, and the text shown to the reader. The three may disagree on purpose, mostly
 * because an untouched field is treated differently from one the student has touched.
 */
#include "domain/text/class_selector_value_text.h"

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_value_text_test {
namespace {

// The config goes through normalized() first, so the functions never see the settings exactly as
// typed in a case.
ClassSelectorFieldConfig configOf(ClassSelectorFieldType type, const char* settings = "{}") {
    ClassSelectorFieldConfig config;
    config.type = type;
    config.settings = Json::parse(settings);
    return config.normalized();
}

// The raw value is parsed as JSON, so a text answer needs its own quotes inside the literal. The
// touched flag can turn an unchecked box or an empty text into an answer.
struct Case {
    const char* name;
    ClassSelectorFieldType type;
    const char* settings;
    const char* raw;  // JSON text
    bool touched;
    bool answered;
    const char* formatted;
    const char* shown;  // with "(blank)" as the text for a blank answer
};
// GoogleTest finds this by argument lookup and prints the case name in failures, so it must stay
// in the namespace of Case.
void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

class ClassSelectorValueTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(ClassSelectorValueTextTest, AnswersFormatAndDisplayBySlotType) {
    const Case& c = GetParam();
    const ClassSelectorFieldConfig config = configOf(c.type, c.settings);
    const Json raw = Json::parse(c.raw);
    EXPECT_EQ(hasClassSelectorStudentAnswer(config, raw, c.touched), c.answered);
    // Formatting doesn't know about touching, so an unchecked box reads "No" even when it is no
    // answer.
    EXPECT_EQ(formatClassSelectorStudentValue(config, raw), QString::fromUtf8(c.formatted));
    // No answer shows a dash, an answer with blank text shows the given blank text, and others
    // show the formatted text. Three spaces give the dash untouched and "(blank)" once touched.
    EXPECT_EQ(
        describeClassSelectorStudentDisplayValue(config, raw, QStringLiteral("(blank)"), c.touched).text,
        QString::fromUtf8(c.shown));
}

using T = ClassSelectorFieldType;
// A slider writes 3 as "3.0", while a numeric field keeps 12 whole and accepts "7" as text. Check
// boxes are joined in the order of the answer, not of the choices. The names become part of the
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassSelectorValueTextTest,
    ::testing::Values(
        Case{"UncheckedAndUntouchedIsNoAnswer", T::attendance, "{}", "false", false, false, "No", "\u2014"},
        Case{"UncheckedButTouchedShowsTheUncheckedLabel", T::attendance, "{}", "false", true, true, "No",
             "No"},
        Case{"CheckedShowsTheCheckedLabel", T::attendance, R"({"checkedLabel":" Present "})", "true", false,
             true, "Present", "Present"},
        Case{"AbsentAttendanceIsUnchecked", T::attendance, "{}", "null", false, false, "No", "\u2014"},
        Case{"TouchedAttendanceWithABlankLabelShowsTheBlankText", T::attendance,
             R"({"checkedLabel":"Here","uncheckedLabel":" "})", "false", true, true, "", "(blank)"},
        Case{"DropdownShowsTheChoice", T::dropdown, R"({"choices":["A","B"]})", R"("B")", false, true, "B",
             "B"},
        Case{"DropdownOutsideTheChoicesIsNoAnswer", T::dropdown, R"({"choices":["A","B"]})", R"("Z")", false,
             false, "", "\u2014"},
        Case{"StarChoiceShowsItsValue", T::starChoices, "{}", R"("star-choice-2")", false, true, "On Track",
             "On Track"},
        Case{"StarChoiceShowsItsSymbolWhenAsked", T::starChoices, R"({"displayStarChoiceSymbol":true})",
             R"("star-choice-1")", false, true, "EX", "EX"},
        Case{"NumberBetweenPrefixAndSuffix", T::numeric, R"({"prefix":"RM","suffix":" only"})", "12", false,
             true, "RM12 only", "RM12 only"},
        Case{"NumberFromText", T::numeric, "{}", R"("7")", false, true, "7", "7"},
        Case{"NoNumberIsNoAnswer", T::numeric, "{}", R"("many")", false, false, "", "\u2014"},
        Case{"SliderShowsARealAsReal", T::slider, "{}", "3", false, true, "3.0", "3.0"},
        Case{"TextIsShownUntrimmed", T::text, "{}", R"(" well done ")", false, true, " well done ",
             " well done "},
        Case{"EmptyTextIsNoAnswer", T::text, "{}", R"("")", false, false, "", "\u2014"},
        Case{"BlankTextIsNoAnswer", T::text, "{}", R"("   ")", false, false, "   ", "\u2014"},
        Case{"TouchedBlankTextShowsTheBlankText", T::text, "{}", R"("   ")", true, true, "   ", "(blank)"},
        Case{"TouchedEmptyTextShowsTheBlankText", T::text, "{}", R"("")", true, true, "", "(blank)"},
        Case{"BoxesJoinWithSemicolons", T::multiCheckbox, "{}", R"(["Option 2","Option 1"])", false, true,
             "Option 2; Option 1", "Option 2; Option 1"},
        Case{"NoBoxesIsNoAnswer", T::multiCheckbox, "{}", "[]", false, false, "", "\u2014"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace class_selector_value_text_test
}  // namespace sk
