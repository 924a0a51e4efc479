/*
 * Checks how answer cells turn stored values, typed keys and pasted text into the values an answer
 * holds. Cells are built from JSON options written in the tests, through the same config
 * extraction and builder calls. Editor tests open a real widget through the fixture's open(), send
 * it key clicks and compare both its text and the values collected in `reported`. Paste tests skip
 * the widget and ask valueFromText, where an empty optional means the text was refused and a null
 * value means a blank answer was accepted. The last test carries pasted text on to table rows.
 */
#include "features/fill/class_selector/cells/answer_cells.h"
#include "features/fill/class_selector/cells/chooser_editors.h"
#include "features/fill/class_selector/cells/class_selector_cell_builder.h"
#include "features/fill/class_selector/cells/numeric_input_filter.h"
#include "features/fill/class_selector/cells/text_cell_editor.h"
#include "features/fill/class_selector/class_selector_clipboard.h"
#include "support/manual_clock.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace class_selector_cells_test {
namespace {

ClassSelectorFieldConfig configOf(const char* options) {
    return extractClassSelectorFieldConfig(Json::parse(options));
}

SharedClassSelectorCell cellOf(const char* options) { return ClassSelectorCellBuilder::cellFor(configOf(options)); }

// An answer cell's editor over a parent the test holds, with what it reported.
class CellEditorTest : public ::testing::Test {
protected:
    // The stored value goes through shownValue first, so an editor starts from what the cell would
    // show, with defaults and fallbacks already applied. If the cell makes another kind of editor,
    // the cast gives null and the failure is recorded here.
    template <class Editor>
    Editor* open(const ClassSelectorCell& cell, const Json& stored) {
        ClassSelectorEditorCallbacks callbacks;
        callbacks.changed = [this](const Json& value) { reported.push_back(value); };
        ClassSelectorCellEditor* editor =
            cell.createEditor(&parent, cell.shownValue(stored), std::move(callbacks), environment);
        auto* typed = dynamic_cast<Editor*>(editor);
        EXPECT_NE(typed, nullptr);
        if (typed) typed->resize(220, 40);
        return typed;
    }

    QWidget parent;
    test::RecordingDesktop desktop;
    test::ManualClock clock;
    AnimationSeams seams = AnimationSeams::system();
    // Built from the three members above, so it has to stay declared after them: members are
    // initialised in declaration order.
    ClassSelectorCellEnvironment environment{desktop, clock, seams};
    // Holds the reports of every editor opened in one test, in the order they came, so a test that
    // opens several editors sees them all in one list.
    std::vector<Json> reported;
};

TEST(NumericInputFilter, LetsInDigitsAndOnePointAndRefusesAnythingElseWhole) {
    // Unfinished numbers such as "12." and ".5" have to pass, since a box holds them while a
    // number is still being typed. The second argument says whether a decimal point is allowed.
    for (const char* text : {"", "12", "12.", ".5", "12.50", "007"}) EXPECT_TRUE(NumericInputFilter::accepts(text, true)) << text;
    // The last text is an Arabic-Indic digit three. Unicode counts it as a digit, so a check built
    // on a general digit test would let it in.
    for (const char* text : {"1.2.3", "-4", "1e3", "1,5", " 1", "+2", "\u0663"})
        EXPECT_FALSE(NumericInputFilter::accepts(QString::fromUtf8(text), true)) << text;
    EXPECT_FALSE(NumericInputFilter::accepts("1.5", false));
    EXPECT_TRUE(NumericInputFilter::accepts("15", false));
}

TEST(NumericCellValue, ReportsNoneIntegersRealsOrTheTextItself) {
    EXPECT_TRUE(numericCellValue("").is_null());
    EXPECT_TRUE(numericCellValue("  ").is_null());
    EXPECT_EQ(numericCellValue("007"), Json(7));
    // Json compares 7 and 7.0 as equal, so the type is checked on its own. The dumps below do the
    // same job for reals, where "2.0" has to stay a real and not become 2.
    EXPECT_TRUE(numericCellValue("007").is_number_integer());
    EXPECT_TRUE(numericCellValue("2.0").is_number_float());
    EXPECT_EQ(numericCellValue("2.0").dump(), "2.0");
    EXPECT_EQ(numericCellValue("12.").dump(), "12.0");
    // A lone point has no digits to read as a number, so the text itself is reported.
    EXPECT_EQ(numericCellValue("."), Json("."));
}

TEST(TextCellCharacterClass, FollowsTheTwoFilters) {
    // Whitespace comes along with letters but not with digits alone. With neither filter on the
    // class is empty, and the "Neither" case below shows that typing is then kept as it is.
    EXPECT_EQ(textCellCharacterClass(true, true), "[A-Za-z0-9\\s]");
    EXPECT_EQ(textCellCharacterClass(true, false), "[A-Za-z\\s]");
    EXPECT_EQ(textCellCharacterClass(false, true), "[0-9]");
    EXPECT_EQ(textCellCharacterClass(false, false), "");
}

TEST_F(CellEditorTest, ANumericBoxStartsFromTheValueAndTypingReportsEachKey) {
    const auto cell = cellOf(R"({"version":3,"fieldType":"numeric"})");
    EXPECT_EQ(open<TextCellEditor>(*cell, Json())->text(), "");
    EXPECT_EQ(open<TextCellEditor>(*cell, Json(12.5))->text(), "12.5");
    TextCellEditor* editor = open<TextCellEditor>(*cell, Json());
    // Four keys give three reports. "0" reads as 0, "-" is refused and reports nothing, "00" reads
    // as 0 again and "007" reads as 7. Since the list holds only these three, opening the editors
    // reported nothing either.
    QTest::keyClicks(editor->input(), "0-07");
    EXPECT_EQ(editor->text(), "007");
    EXPECT_EQ(reported, (std::vector<Json>{Json(0), Json(0), Json(7)}));
}

TEST_F(CellEditorTest, ATextBoxStartsWithItsValueElseTheDefaultElseThePlaceholderAsText) {
    const auto placeholderOnly = cellOf(R"({"version":3,"fieldType":"text","settings":{"placeholder":"Hadir"}})");
    const auto withDefault =
        cellOf(R"({"version":3,"fieldType":"text","settings":{"placeholder":"Hadir","defaultValue":"Baik"}})");
    // The placeholder becomes real text in the box, not a grey hint, so text() returns it.
    EXPECT_EQ(open<TextCellEditor>(*placeholderOnly, Json())->text(), "Hadir");
    EXPECT_EQ(open<TextCellEditor>(*withDefault, Json())->text(), "Baik");
    EXPECT_EQ(open<TextCellEditor>(*withDefault, Json("Lewat"))->text(), "Lewat");
    // A stored number is not a text answer, so it counts as no value and the default shows.
    EXPECT_EQ(open<TextCellEditor>(*withDefault, Json(5))->text(), "Baik");
}

struct FilterCase {
    const char* name;
    const char* settings;
    const char* typed;
    const char* kept;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in failures in
// place of its raw bytes.
void PrintTo(const FilterCase& row, std::ostream* out) { *out << row.name; }

// CellEditorTest already derives from Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class TextCellFilter : public CellEditorTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TextCellFilter, KeepsOnlyWhatTheFilterLetsIn) {
    const std::string options = std::string(R"({"version":3,"fieldType":"text","settings":)") + GetParam().settings + "}";
    const auto cell = ClassSelectorCellBuilder::cellFor(extractClassSelectorFieldConfig(Json::parse(options)));
    // An empty stored text starts the box empty, so what it holds afterwards came only from the
    // typed keys.
    TextCellEditor* editor = open<TextCellEditor>(*cell, Json(""));
    QTest::keyClicks(editor->input(), GetParam().typed);
    EXPECT_EQ(editor->text(), GetParam().kept);
    // Typing drops single characters, but pasted text is taken or refused whole. With maxLength 3,
    // typing "abcdef" leaves "abc" while valueFromText refuses "abcdef". A value is expected
    // exactly when typing would have kept every character.
    EXPECT_EQ(cell->valueFromText(GetParam().typed).has_value(), QString(GetParam().typed) == GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextCellFilter,
    ::testing::Values(FilterCase{"Both", R"({"alphabetsOnly":true,"numbersOnly":true})", "Ab 1-2!", "Ab 12"},
                      FilterCase{"LettersOnly", R"({"alphabetsOnly":true})", "Ab 1-2", "Ab "},
                      FilterCase{"DigitsOnly", R"({"numbersOnly":true})", "a1 2", "12"},
                      FilterCase{"Neither", R"({})", "a1 -2", "a1 -2"},
                      FilterCase{"MultilineDigits", R"({"numbersOnly":true,"multiline":true})", "4x2", "42"},
                      FilterCase{"MaxLength", R"({"maxLength":3})", "abcdef", "abc"}),
    [](const ::testing::TestParamInfo<FilterCase>& row) { return std::string(row.param.name); });

TEST_F(CellEditorTest, ADropdownOffersEachChoiceAsItsOwnValueAndShowsOnlyAListedAnswer) {
    const auto cell = cellOf(R"({"version":3,"fieldType":"dropdown","settings":{"choices":["A","B"],"defaultValue":"B"}})");
    // An answer that is not among the choices falls back to the default, and to null when there is
    // none, as the next cell shows.
    EXPECT_EQ(cell->shownValue(Json("Z")), Json("B"));
    const auto plain = cellOf(R"({"version":3,"fieldType":"dropdown","settings":{"choices":["A","B"]}})");
    EXPECT_TRUE(plain->shownValue(Json("Z")).is_null());
    DropdownCellEditor* editor = open<DropdownCellEditor>(*plain, Json("A"));
    ASSERT_EQ(editor->field()->choices().size(), 2u);
    EXPECT_EQ(editor->field()->choices()[1].value, QVariant("B"));
    EXPECT_EQ(editor->field()->choices()[1].label, "B");
    EXPECT_EQ(editor->field()->selectedIndex(), 0);
}

TEST(MultiCheckboxChoices, KeepTheOrderTheyWereTickedInOrOnlyTheLastWithAllowOnlyOne) {
    const QStringList afterB = toggledChoices({}, "B", true, false);
    EXPECT_EQ(toggledChoices(afterB, "A", true, false), (QStringList{"B", "A"}));
    // Unticking removes every copy of the choice, so a stored list with duplicates ends up without
    // it.
    EXPECT_EQ(toggledChoices({"A", "B", "A"}, "A", false, false), (QStringList{"B", "A"}));
    // With only one allowed, a new tick replaces the held choice instead of being refused.
    EXPECT_EQ(toggledChoices({"A"}, "B", true, true), QStringList{"B"});
    EXPECT_EQ(toggledChoices({"B"}, "B", false, true), QStringList{});
}

TEST(SliderCellLabels, ShowTheHeldValueWithoutDecimalsWhenItSnapsAndWithOneWhenContinuous) {
    // From 1 to 5 in 4 divisions gives steps of 1, so the values snap to 1, 2, 3, 4 and 5.
    const auto config = configOf(R"({"version":3,"fieldType":"slider","settings":{"min":1,"max":5,"divisions":4}})");
    const SliderRange range = sliderRangeOf(config.settings);
    const auto cell = ClassSelectorCellBuilder::cellFor(config);
    EXPECT_EQ(sliderCellLabels(range, cell->shownValue(Json(3.0))), (SliderCellLabels{"3", "1", "5"}));
    // A stored number past the end is pulled back to the maximum, and one that cannot be read as a
    // number shows the minimum.
    EXPECT_EQ(cell->shownValue(Json(9)), Json(5.0));
    EXPECT_EQ(sliderCellLabels(range, cell->shownValue(Json("x"))).value, "1");
    const SliderRange continuous = sliderRangeOf(Json::parse(R"({"min":1,"max":5,"divisions":0})"));
    EXPECT_EQ(sliderCellLabels(continuous, Json(3.0)).value, "3.0");
    // Pasted text snaps to the nearest step, so 3.4 becomes 3.0. Text outside the range is
    // refused, unlike the stored 9 above, which is held to 5.
    EXPECT_EQ(cell->valueFromText("3.4"), Json(3.0));
    EXPECT_FALSE(cell->valueFromText("9").has_value());
}

// In `value`, std::nullopt means the cell refuses the text, while Json() means it accepts a blank
// and holds null.
struct PasteCase {
    const char* name;
    const char* options;
    const char* text;
    std::optional<Json> value;
};
void PrintTo(const PasteCase& row, std::ostream* out) { *out << row.name; }

class AnswerCellPaste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(AnswerCellPaste, TakesATextAsTheCellTakesAnAnswer) {
    EXPECT_EQ(cellOf(GetParam().options)->valueFromText(QString::fromUtf8(GetParam().text)), GetParam().value);
}

constexpr const char* kAttendance = R"({"version":3,"fieldType":"attendance","settings":{"checkedLabel":"Hadir","uncheckedLabel":"Tidak"}})";
constexpr const char* kStars = R"({"version":3,"fieldType":"starChoices"})";
constexpr const char* kNumber = R"({"version":3,"fieldType":"numeric","settings":{"allowDecimal":false,"suffix":"%"}})";
constexpr const char* kMulti = R"({"version":3,"fieldType":"multiCheckbox","settings":{"choices":["Art","Music"]}})";
constexpr const char* kOnlyOne = R"({"version":3,"fieldType":"multiCheckbox","settings":{"choices":["Art","Music"],"allowOnlyOne":true}})";

// Labels and choices match without regard to case, and the value takes the spelling of the
// options: "music; ART" gives Music then Art, in the order of the text. "85 %" loses its suffix
// and the space before it. One unknown choice refuses the whole text, and so do two choices where
// only one is allowed. A blank means false for attendance, null for a number and an empty list for
// check boxes.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerCellPaste,
    ::testing::Values(PasteCase{"AttendanceLabel", kAttendance, " hadir ", Json(true)},
                      PasteCase{"AttendanceNo", kAttendance, "no", Json(false)},
                      PasteCase{"AttendanceBlank", kAttendance, "", Json(false)},
                      PasteCase{"AttendanceOther", kAttendance, "maybe", std::nullopt},
                      PasteCase{"StarByValue", kStars, "EX", Json("star-choice-1")},
                      PasteCase{"StarUnknown", kStars, "Superb", std::nullopt},
                      PasteCase{"NumberWithSuffix", kNumber, "85 %", Json(85)},
                      PasteCase{"NumberRefused", kNumber, "8.5", std::nullopt},
                      PasteCase{"NumberBlank", kNumber, " ", Json()},
                      PasteCase{"MultiTwo", kMulti, "music; ART", Json::array({"Music", "Art"})},
                      PasteCase{"MultiUnknown", kMulti, "Art; Dance", std::nullopt},
                      PasteCase{"OnlyOneOfTwo", kOnlyOne, "Art; Music", std::nullopt},
                      PasteCase{"MultiBlank", kMulti, "", Json::array()}),
    [](const ::testing::TestParamInfo<PasteCase>& row) { return std::string(row.param.name); });

TEST(PastedColumn, ReadsLinesDownTheColumnSkippingWhatDoesNotFitAndWhatRunsPastTheEnd) {
    // Only the first tab-separated cell of each line counts, so "x" is dropped. A quoted cell
    // loses its outer quotes and its doubled quotes become single ones. The final line break does
    // not add an empty line.
    EXPECT_EQ(pastedColumnLines("a\r\nb\n\"c \"\"d\"\"\"\tx\n"), (QStringList{"a", "b", "c \"d\""}));
    // An empty line in the middle is kept, since dropping it would move every later answer up a
    // row.
    EXPECT_EQ(pastedColumnLines("1\n\n2"), (QStringList{"1", "", "2"}));
    const auto cell = cellOf(R"({"version":3,"fieldType":"numeric"})");
    // Starting at row 1 of 5, the lines meet rows 1 to 4. "12" goes to row 1, "abc" is skipped but
    // still uses up row 2, "007" goes to row 3 as 7, and the blank clears row 4 to null. "-1"
    // would land on row 5, past the end, which makes two skipped.
    const PastedAnswers pasted = readPastedAnswers(*cell, {"12", "abc", "007", "", "-1"}, 1, 5);
    EXPECT_EQ(pasted.values, (QList<std::pair<int, Json>>{{1, Json(12)}, {3, Json(7)}, {4, Json()}}));
    EXPECT_EQ(pasted.skipped, 2);
}

}  // namespace
}  // namespace class_selector_cells_test
}  // namespace sk
