/*
 * Checks the settings sections of number, slider and rating fields through simulated clicks, keys
 * and pastes. Edits take one of two paths. Toggles, slider bounds and the rating maximum write
 * straight into host.field.options, while the number bounds, default text, step and initial value
 * only change text held by the host, such as host.min or host.step, and report no options. The
 * tests therefore check the options for the first kind, and the host's text together with an empty
 * host.reportedOptions for the second. Stored values that are missing, out of range or of the
 * wrong type are also covered.
 */
#include "ui/field_settings/number_field_settings_section.h"
#include "ui/field_settings/rating_field_settings_section.h"
#include "ui/field_settings/slider_field_settings_section.h"

#include "support/form_field_fixture.h"
#include "ui/field_settings/field_settings_host.h"
#include "ui/field_settings/text_input_extra_settings.h"
#include "ui/fields/legacy/slider_input.h"
#include "ui/language.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace numeric_field_settings_sections_test {
namespace {

FormField fieldOf(FormFieldType type, const char* options) {
    FormField field = test::fieldWithOptions(type, options);
    field.label = "Marks";
    return field;
}

using test::sameOptions;

// Focuses the input with a click near its left edge, so the caret may land before existing text;
// typeKeys presses End for that reason.
void clickInto(AppTextField* field) {
    QWidget* input = field->input();
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(8, input->height() / 2));
}

// Pastes at the caret without selecting anything, so the result equals the filtered text only if
// the input was empty. The clipboard is shared by the whole application and its former content is
// overwritten.
void pasteInto(AppTextField* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    clickInto(field);
    QTest::keyClick(field->input(), Qt::Key_V, Qt::ControlModifier);
}

// The filter drops single characters and does not round or reject the paste. From "-1.5",
// noNegative takes away the minus and noDecimals the point, so both together leave "15", not "1".
// wholeNumbersOnly filters in the same way as noDecimals.
TEST(NumberFieldSettingsSection, PastedTextKeepsOnlyWhatANumberOfTheFieldCanHold) {
    struct Case {
        const char* options;
        const char* kept;
    };
    const Case cases[] = {
        {R"({"noNegative": true, "noDecimals": true})", "15"},
        {R"({"noNegative": true, "wholeNumbersOnly": true})", "15"},
        {R"({"noNegative": true})", "1.5"},
        {R"({"noDecimals": true})", "-15"},
        {R"({})", "-1.5"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.options);
        test::FieldSettingsHost host(fieldOf(FormFieldType::number, row.options));
        auto* section = host.section<NumberFieldSettingsSection>();
        ASSERT_NE(section, nullptr);
        // The same rules apply to the minimum, the maximum and the default text, so all three
        // receive the same paste.
        for (AppTextField* field : {section->minField(), section->maxField(), section->textInputs()->defaultTextField()})
            pasteInto(field, "-1.5");
        EXPECT_EQ(host.min.text(), row.kept);
        EXPECT_EQ(host.max.text(), row.kept);
        EXPECT_EQ(host.defaultText.text(), row.kept);
        EXPECT_TRUE(host.reportedOptions.empty()) << "the card commits them";
    }
}

// Turning a filter on does not rewrite text that is already there: "-2.5" survives both toggles.
// Only later input is filtered, so "-7.5" typed into the other bound becomes "75".
TEST(NumberFieldSettingsSection, ANewFilterLeavesWhatIsTypedAndTakesWhatComesNext) {
    test::FieldSettingsHost host(fieldOf(FormFieldType::number, "{}"));
    auto* section = host.section<NumberFieldSettingsSection>();
    clickInto(section->minField());
    QTest::keyClicks(section->minField()->input(), "-2.5");
    QTest::mouseClick(section->noNegativeToggle(), Qt::LeftButton);
    QTest::mouseClick(section->noDecimalsToggle(), Qt::LeftButton);
    EXPECT_EQ(host.min.text(), "-2.5");
    clickInto(section->maxField());
    QTest::keyClicks(section->maxField()->input(), "-7.5");
    EXPECT_EQ(host.max.text(), "75");
}

// The No Decimals toggle reads two keys, noDecimals and wholeNumbersOnly, and is on when either is
// the boolean true. Turning it off removes both, otherwise the remaining one would keep it on.
// Turning it on writes noDecimals and drops a wholeNumbersOnly of false. The string "true" does
// not count as on, and other options such as min stay untouched.
TEST(NumberFieldSettingsSection, EachToggleWritesItsFlag) {
    struct Case {
        const char* stored;
        ToggleTextButton* (NumberFieldSettingsSection::*toggle)() const;
        bool shownOn;
        const char* afterTap;
    };
    const Case cases[] = {
        {R"({"wholeNumbersOnly": true})", &NumberFieldSettingsSection::noDecimalsToggle, true, "{}"},
        {R"({"wholeNumbersOnly": false})", &NumberFieldSettingsSection::noDecimalsToggle, false,
         R"({"noDecimals": true})"},
        {R"({"noDecimals": true, "wholeNumbersOnly": true})", &NumberFieldSettingsSection::noDecimalsToggle, true, "{}"},
        {R"({"noDecimals": "true"})", &NumberFieldSettingsSection::noDecimalsToggle, false, R"({"noDecimals": true})"},
        {R"({"min": 1})", &NumberFieldSettingsSection::noNegativeToggle, false, R"({"min": 1, "noNegative": true})"},
        {R"({"noNegative": true})", &NumberFieldSettingsSection::noNegativeToggle, true, "{}"},
        {"{}", &NumberFieldSettingsSection::reuseToggle, false, R"({"reuse": true})"},
        {R"({"reuse": true})", &NumberFieldSettingsSection::reuseToggle, true, "{}"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stored);
        test::FieldSettingsHost host(fieldOf(FormFieldType::number, row.stored));
        // The outer parentheses are required because a call binds more tightly than ->*.
        ToggleTextButton* toggle = (host.section<NumberFieldSettingsSection>()->*row.toggle)();
        EXPECT_EQ(toggle->isSelected(), row.shownOn);
        toggle->setFocus();
        QTest::keyClick(toggle, Qt::Key_Space);
        EXPECT_TRUE(sameOptions(host.field.options, row.afterTap)) << host.field.options.dump();
        EXPECT_EQ(toggle->isSelected(), !row.shownOn);
        // One press gives exactly one change, and that change asks for a rebuild.
        EXPECT_EQ(host.rebuilds, std::vector<bool>{true});
    }
}

// The hint is set on the host and read back from the section's input, which shows that both use
// the same text. The loop then switches the language on the same widgets, so the labels have to
// update in place.
TEST(NumberFieldSettingsSection, TheInputsAreTheCardsAndTheTextsFollowTheLanguage) {
    TextSetInstaller texts;
    test::FieldSettingsHost host(fieldOf(FormFieldType::number, "{}"));
    host.hintText.setText("Out of 100");
    auto* section = host.section<NumberFieldSettingsSection>();
    EXPECT_EQ(section->textInputs()->hintTextField()->text(), "Out of 100");
    for (const bool malay : {false, true}) {
        texts.use(test::localeOf(malay));
        QApplication::processEvents();  // the change of language reaches the widgets as a posted event
        EXPECT_EQ(section->minField()->decoration().labelText, malay ? "Nilai Minimum" : "Min Value");
        EXPECT_EQ(section->maxField()->decoration().labelText, malay ? "Nilai Maksimum" : "Max Value");
        EXPECT_EQ(section->noDecimalsToggle()->text(), malay ? "Tiada Perpuluhan" : "No Decimals");
        EXPECT_EQ(section->noNegativeToggle()->text(), malay ? "Tiada negatif" : "No Negative");
        EXPECT_EQ(section->reuseToggle()->text(), malay ? "Guna semula" : "Re-use");
    }
}

// Keys typed into one of a slider's bounds, and what the options hold after them.
struct SliderStep {
    // The bound that receives the keys, as an accessor so a run can name either one.
    AppTextField* (SliderFieldSettingsSection::*bound)() const;
    const char* keys;  // "^" selects the whole text, "<" is Backspace, "=" pastes the rest over the whole text
    // Checked right after this step, so the states in the middle of a run count as well as the
    // last.
    const char* options;
};

// Plays a key script on an input without clearing it first, so successive steps build on each
// other. "^5" replaces the text with 5, while a plain "0" after "2" makes "20". The signs ^, < and
// = are commands and cannot be typed literally.
void typeKeys(AppTextField* field, const char* keys) {
    clickInto(field);
    // The click may leave the caret at the front; without End, the "95" typed after "-" could land
    // before the minus.
    QTest::keyClick(field->input(), Qt::Key_End);
    for (const char* key = keys; *key; ++key) {
        if (*key == '=') {  // the rest replaces the whole text in one change
            QTest::keyClick(field->input(), Qt::Key_A, Qt::ControlModifier);
            QGuiApplication::clipboard()->setText(QString::fromLatin1(key + 1));
            QTest::keyClick(field->input(), Qt::Key_V, Qt::ControlModifier);
            return;
        }
        if (*key == '^') QTest::keyClick(field->input(), Qt::Key_A, Qt::ControlModifier);
        else if (*key == '<') QTest::keyClick(field->input(), Qt::Key_Backspace);
        else QTest::keyClick(field->input(), *key);
    }
}

// Each change stores the bound and cuts the step to the distance between the bounds if it is
// larger, so a maximum of 5 turns step 10 into 5. The step does not grow back. Typing 2000 passes
// through 2, which cuts it to 2 for good, whereas pasting 2000 is one change and keeps 10. The
// maximum is capped at 1000. Text that is no number yet, empty or a lone minus, removes the key.
// With equal bounds the step stays at 10 and does not become 0.
TEST(SliderFieldSettingsSection, EveryChangeOfABoundIsWrittenAndNarrowsTheStep) {
    constexpr auto max = &SliderFieldSettingsSection::maxField;
    constexpr auto min = &SliderFieldSettingsSection::minField;
    const std::vector<std::vector<SliderStep>> runs = {
        {{max, "^5", R"({"min": 0, "max": 5, "step": 5})"}},
        {{max, "=2000", R"({"min": 0, "max": 1000, "step": 10})"}},
        {{max, "^2000", R"({"min": 0, "max": 1000, "step": 2})"}},
        {{max, "^<", R"({"min": 0, "step": 10})"},
         {max, "2", R"({"min": 0, "max": 2, "step": 2})"},
         {max, "0", R"({"min": 0, "max": 20, "step": 2})"}},
        {{min, "^-", R"({"max": 100, "step": 10})"}, {min, "95", R"({"min": -95, "max": 100, "step": 10})"}},
        {{min, "^100", R"({"min": 100, "max": 100, "step": 10})"}},
        {{min, "^95", R"({"min": 95, "max": 100, "step": 5})"}},
    };
    for (const std::vector<SliderStep>& run : runs) {
        // One host serves a whole run, so text, options and a narrowed step carry over from step
        // to step.
        test::FieldSettingsHost host(fieldOf(FormFieldType::slider, R"({"min": 0.0, "max": 100.0, "step": 10.0})"));
        auto* section = host.section<SliderFieldSettingsSection>();
        ASSERT_NE(section, nullptr);
        for (const SliderStep& step : run) {
            SCOPED_TRACE(step.keys);
            typeKeys((section->*step.bound)(), step.keys);
            EXPECT_TRUE(sameOptions(host.field.options, step.options)) << host.field.options.dump();
            EXPECT_TRUE(host.rebuilds.back());
        }
    }
}

// The cap applies to the stored value only and is not written back into the input. The text
// therefore reads "2000" while the option holds 1000.0.
TEST(SliderFieldSettingsSection, ABoundKeepsWhatWasTypedWhileItsClampedValueIsStored) {
    test::FieldSettingsHost host(fieldOf(FormFieldType::slider, R"({"min": 0.0, "max": 100.0, "step": 10.0})"));
    auto* section = host.section<SliderFieldSettingsSection>();
    EXPECT_EQ(section->minField()->text(), "0.0");
    EXPECT_EQ(section->maxField()->text(), "100.0");
    typeKeys(section->maxField(), "^2000x");
    EXPECT_EQ(section->maxField()->text(), "2000") << "letters are not let in";
    EXPECT_EQ(host.field.option("max"), Json(1000.0));
}

// A stored number appears in its own form: -5 without a decimal point, 0.0 with one. A bound that
// is missing or is no number starts at 0.0 for the minimum and 100.0 for the maximum.
TEST(SliderFieldSettingsSection, BoundsStartFromWhatIsStored) {
    struct Case {
        const char* options;
        const char* min;
        const char* max;
    };
    const Case cases[] = {
        {"{}", "0.0", "100.0"},
        {R"({"min": 0.0, "max": 100.0})", "0.0", "100.0"},
        {R"({"min": -5, "max": 7.5})", "-5", "7.5"},
        {R"({"min": "x"})", "0.0", "100.0"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.options);
        test::FieldSettingsHost host(fieldOf(FormFieldType::slider, row.options));
        auto* section = host.section<SliderFieldSettingsSection>();
        EXPECT_EQ(section->minField()->text(), row.min);
        EXPECT_EQ(section->maxField()->text(), row.max);
    }
}

TEST(SliderFieldSettingsSection, StepAndInitialValueAreTheCardsToCommit) {
    test::FieldSettingsHost host(fieldOf(FormFieldType::slider, R"({"min": 0.0, "max": 100.0, "step": 10.0})"));
    // The step input shows the host's text, so the test fills that in itself; the options also
    // hold a step of 10.0.
    host.step.setText("10.0");
    auto* section = host.section<SliderFieldSettingsSection>();
    EXPECT_EQ(section->stepField()->text(), "10.0");
    clickInto(section->initialValueField());
    // The letters are dropped, while the minus and the point are kept.
    QTest::keyClicks(section->initialValueField()->input(), "a-4.5b");
    EXPECT_EQ(host.initialValue.text(), "-4.5");
    QTest::keyClick(section->initialValueField()->input(), Qt::Key_Return);
    EXPECT_FALSE(section->initialValueField()->input()->hasFocus()) << "Enter leaves, which lets the card commit";
    EXPECT_TRUE(host.reportedOptions.empty());
}

// maxRating wins over maxStars when both are stored, and 5 is shown when neither is. The range is
// 2 to 10, so 12 shows as 10. A move starts from the number shown, not the stored one: one step
// left from that 10 writes 9. Both keys are always written together, even when only one was there
// before.
TEST(RatingFieldSettingsSection, TheSliderShowsTheStoredMaximumAndWritesBothKeysWhenMoved) {
    struct Case {
        const char* stored;
        int shown;
        // The row at 10 moves left because a step right would change nothing there.
        Qt::Key move;
        const char* afterMove;
    };
    const Case cases[] = {
        {R"({"maxRating": 12})", 10, Qt::Key_Left, R"({"maxRating": 9, "maxStars": 9})"},
        {R"({"maxStars": 4})", 4, Qt::Key_Right, R"({"maxStars": 5, "maxRating": 5})"},
        {R"({"maxRating": 3, "maxStars": 8})", 3, Qt::Key_Right, R"({"maxRating": 4, "maxStars": 4})"},
        {"{}", 5, Qt::Key_Right, R"({"maxRating": 6, "maxStars": 6})"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stored);
        test::FieldSettingsHost host(fieldOf(FormFieldType::rating, row.stored));
        SliderPreview* slider = host.section<RatingFieldSettingsSection>()->maximumStarsSlider();
        // The labels are the lower end, the current value and the upper end.
        EXPECT_EQ(slider->labels(), (QStringList{"2", QStringLiteral("Current: %1").arg(row.shown), "10"}));
        EXPECT_TRUE(host.reportedOptions.empty()) << "nothing is written until the slider moves";
        slider->slider()->setFocus();
        QTest::keyClick(slider->slider(), row.move);
        EXPECT_TRUE(sameOptions(host.field.options, row.afterMove)) << host.field.options.dump();
        EXPECT_EQ(host.field.option("maxRating").is_number_integer(), true);
    }
}

// Home goes to the lowest value, 2, and five steps right reach 7, wherever the slider started. The
// reuse flag is then added without disturbing the two rating keys.
TEST(RatingFieldSettingsSection, MovingToSevenStoresSevenInBothKeys) {
    test::FieldSettingsHost host(fieldOf(FormFieldType::rating, R"({"maxRating": 12})"));
    auto* section = host.section<RatingFieldSettingsSection>();
    QSlider* slider = section->maximumStarsSlider()->slider();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    for (int step = 0; step < 5; ++step) QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_TRUE(sameOptions(host.field.options, R"({"maxRating": 7, "maxStars": 7})")) << host.field.options.dump();
    EXPECT_EQ(section->maximumStarsSlider()->labels()[1], "Current: 7");
    QTest::mouseClick(section->reuseToggle(), Qt::LeftButton);
    EXPECT_TRUE(sameOptions(host.field.options, R"({"maxRating": 7, "maxStars": 7, "reuse": true})"));
}

}  // namespace
}  // namespace numeric_field_settings_sections_test
}  // namespace sk
