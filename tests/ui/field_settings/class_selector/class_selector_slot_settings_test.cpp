/*
 * Checks the per-type settings inside the class selector's current view: attendance, dropdown,
 * slider, numeric, text and checkbox choices. A test host builds version 3 options from a slot
 * type and its settings, and the test then edits the matching slot view by keyboard or mouse. What
 * matters is the content left under "settings" after an edit: blank values are removed or replaced
 * by defaults, numbers are kept within their rules, and settings that exclude each other are
 * cleared. Views are fetched through the host, which finds the one the section currently shows.
 */
#include "ui/field_settings/class_selector/class_selector_slot_settings.h"

#include "ui/field_settings/class_selector/attendance_slot_settings.h"
#include "ui/field_settings/class_selector/choice_slot_settings.h"
#include "ui/field_settings/class_selector/class_selector_settings_host.h"
#include "ui/field_settings/class_selector/class_selector_settings_section.h"
#include "ui/field_settings/class_selector/class_selector_v3_settings.h"
#include "ui/field_settings/class_selector/number_slot_settings.h"
#include "ui/field_settings/class_selector/text_slot_settings.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_slot_settings_test {
namespace {

using test::SlotSettingsHost;

// A Class Selector of one slot type with these settings, and the view of its slot.
struct SlotHost : SlotSettingsHost {
    // The type is placed between quotes, while the settings are pasted in as they are and so must
    // be a complete JSON object. The joined string lives until the base constructor returns, which
    // is long enough for the pointer handed to it.
    SlotHost(const char* type, const char* settings)
        : SlotSettingsHost(FormFieldType::classSelector,
                           (std::string(R"({"version": 3, "fieldType": ")") + type + R"(", "settings": )" + settings +
                            "}")
                               .c_str()) {}

    // Returns null if the slot's view is of another type than the one asked for. Calling it again
    // after a write gives the view shown at that moment, not one remembered from before.
    template <class View>
    View* view() {
        auto* section = static_cast<ClassSelectorSettingsSection*>(this->section.get());
        return dynamic_cast<View*>(section->currentView()->slotSettings()->view());
    }
};

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QApplication::processEvents();
}

void retype(QLineEdit* line, const QString& text) {
    line->setFocus();
    line->selectAll();
    // Typing an empty string would send no keys and leave the old text selected, so clearing takes
    // a Delete key.
    if (text.isEmpty()) QTest::keyClick(line, Qt::Key_Delete);
    else QTest::keyClicks(line, text);
}

// Empties the box first and presses Return between lines, not after the last: four lines take
// three Returns. An empty list just leaves the box cleared.
void retype(QPlainTextEdit* edit, const QStringList& lines) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, lines[i]);
    }
}

TEST(ClassSelectorSlotSettings, AttendanceLabelsAreRemovedWhenBlankAndBothBlankGiveYesAndNo) {
    SlotHost host("attendance", R"({"checkedLabel": "Present", "uncheckedLabel": "Absent", "defaultValue": true})");
    auto* view = host.view<AttendanceSlotSettings>();
    ASSERT_NE(view, nullptr);
    // With one label blank, its key is removed and the other label is left alone. "Yes" and "No"
    // are filled in once the second one is blank too.
    retype(view->checkedField()->lineEdit(), "");
    EXPECT_FALSE(host.settings().contains("checkedLabel"));
    EXPECT_EQ(host.settings()["uncheckedLabel"], "Absent");
    EXPECT_FALSE(host.rebuilds.back());
    // The caption shows the label of the default state. That is the checked one here, and its
    // label has just been removed.
    EXPECT_EQ(host.view<AttendanceSlotSettings>()->defaultCaption()->text(), "") << "the default is on";

    retype(host.view<AttendanceSlotSettings>()->uncheckedField()->lineEdit(), "");
    EXPECT_EQ(host.settings()["checkedLabel"], "Yes");
    EXPECT_EQ(host.settings()["uncheckedLabel"], "No");
}

TEST(ClassSelectorSlotSettings, AttendanceDefaultFlips) {
    // With no labels stored, the caption of a default that is on reads "Yes".
    SlotHost host("attendance", "{}");
    click(host.view<AttendanceSlotSettings>()->defaultToggle());
    EXPECT_EQ(host.settings()["defaultValue"], true);
    EXPECT_EQ(host.view<AttendanceSlotSettings>()->defaultCaption()->text(), "Yes");
}

TEST(ClassSelectorSlotSettings, DropdownOptionsAreDistinctTrimmedLinesAndNoneLeftGivesTheDefaults) {
    SlotHost host("dropdown", R"({"choices": ["Red"]})");
    // The four lines become two choices: the blank one is dropped, " B " is trimmed to "B", and
    // the second "A" is a duplicate of the first.
    retype(host.view<ChoiceSlotSettings>()->optionsField()->plainTextEdit(), {"A", "", " B ", "A"});
    EXPECT_EQ(host.settings()["choices"], Json::parse(R"(["A", "B"])"));
    EXPECT_TRUE(host.rebuilds.back());
    // Clearing the box does not leave a dropdown without choices; two numbered options take their
    // place.
    retype(host.view<ChoiceSlotSettings>()->optionsField()->plainTextEdit(), {});
    EXPECT_EQ(host.settings()["choices"], Json::parse(R"(["Option 1", "Option 2"])"));
}

TEST(ClassSelectorSlotSettings, ADropdownDefaultIsChosenAndDeletingItsLineShowsNone) {
    SlotHost host("dropdown", R"({"choices": ["Red", "Blue"]})");
    AppAnchorDropdownField* dropdown = host.view<ChoiceSlotSettings>()->defaultDropdown();
    EXPECT_EQ(dropdown->displayedText(), "None");
    // Row 0 is "None", so the choices start at row 1 and "Blue" is row 2.
    host.choose(dropdown, 2);
    EXPECT_EQ(host.settings()["defaultValue"], "Blue");

    retype(host.view<ChoiceSlotSettings>()->optionsField()->plainTextEdit(), {"Red"});
    // Passes for a key that was removed as well as for a stored null, so the test does not fix
    // which of the two means no default.
    EXPECT_TRUE(host.settings().value("defaultValue", Json()).is_null());
    EXPECT_EQ(host.view<ChoiceSlotSettings>()->defaultDropdown()->displayedText(), "None");
}

TEST(ClassSelectorSlotSettings, NoneInTheDefaultDropdownClearsTheDefault) {
    SlotHost host("dropdown", R"({"choices": ["Red", "Blue"], "defaultValue": "Blue"})");
    host.choose(host.view<ChoiceSlotSettings>()->defaultDropdown(), 0);
    EXPECT_TRUE(host.settings().value("defaultValue", Json()).is_null());
}

TEST(ClassSelectorSlotSettings, SliderBoundsAreWrittenOnlyAsNumbersAndMaxIsRaisedToMin) {
    SlotHost host("slider", R"({"min": 2.5, "max": 5.0, "divisions": 4})");
    auto* view = host.view<NumberSlotSettings>();
    // The stored minimum remains 2.5: rounding is for display, and showing it as 3 writes nothing
    // back.
    EXPECT_EQ(view->minimumField()->lineEdit()->text(), "3") << "shown rounded, halves away from zero";
    EXPECT_EQ(host.writes.size(), 0u);

    retype(view->minimumField()->lineEdit(), "abc");
    retype(view->divisionsField()->lineEdit(), "0");
    EXPECT_TRUE(host.writes.empty()) << "text that is no number writes nothing";

    // The stored maximum is 5. A minimum of 10 would put the bounds the wrong way round, so the
    // maximum is moved up to 10 along with it.
    retype(view->minimumField()->lineEdit(), "10");
    EXPECT_EQ(host.settings()["min"], 10.0);
    EXPECT_EQ(host.settings()["max"], 10.0);
}

TEST(ClassSelectorSlotSettings, NumericDefaultIsWholeWithoutDecimalsAndABlankOneClearsIt) {
    SlotHost host("numeric", "{}");
    retype(host.view<NumberSlotSettings>()->defaultField()->lineEdit(), "2.7");
    EXPECT_EQ(host.settings()["defaultValue"], 2.7);
    // Turning decimals off cuts the stored 2.7 down to 2 rather than rounding it to 3.
    click(host.view<NumberSlotSettings>()->allowDecimalToggle());
    EXPECT_EQ(host.settings()["allowDecimal"], false);
    EXPECT_EQ(host.settings()["defaultValue"], 2);
    QLineEdit* line = host.view<NumberSlotSettings>()->defaultField()->lineEdit();
    // The point is refused as it is typed, while the digits on both sides go in.
    retype(line, "3.5");
    EXPECT_EQ(line->text(), "35") << "no decimal point can be typed without decimals";
    retype(line, "");
    EXPECT_TRUE(host.settings().value("defaultValue", Json()).is_null());
}

TEST(ClassSelectorSlotSettings, ABlankSliderDefaultClearsIt) {
    SlotHost host("slider", R"({"min": 1, "max": 5, "defaultValue": 3})");
    // A blank default means none at all; it does not fall back to the minimum of 1.
    retype(host.view<NumberSlotSettings>()->defaultField()->lineEdit(), "");
    EXPECT_TRUE(host.settings().value("defaultValue", Json()).is_null());
}

TEST(ClassSelectorSlotSettings, AnEmptyTextDefaultClearsIt) {
    SlotHost host("text", R"({"defaultValue": "Good"})");
    QPlainTextEdit* edit = host.view<TextSlotSettings>()->defaultField()->plainTextEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_TRUE(host.settings().value("defaultValue", Json()).is_null());
}

TEST(ClassSelectorSlotSettings, TextFiltersTurnEachOtherOffAndTheRegexFilterTakesItsPattern) {
    SlotHost host("text", R"({"alphabetsOnly": true, "regexFilterEnabled": true, "regexPattern": "[a-z]+"})");
    // The two character filters exclude each other, and the one turned off loses its key instead
    // of being stored as false. The regex filter is not affected and is still on afterwards.
    click(host.view<TextSlotSettings>()->numbersOnlyToggle());
    EXPECT_EQ(host.settings()["numbersOnly"], true);
    EXPECT_FALSE(host.settings().contains("alphabetsOnly"));
    // Turning the regex filter off removes its pattern along with the flag, so turning it on again
    // starts with an empty pattern field.
    click(host.view<TextSlotSettings>()->regexFilterToggle());
    EXPECT_FALSE(host.settings().contains("regexFilterEnabled"));
    EXPECT_FALSE(host.settings().contains("regexPattern"));
    click(host.view<TextSlotSettings>()->regexFilterToggle());
    EXPECT_EQ(host.view<TextSlotSettings>()->regexPatternField()->lineEdit()->text(), "");
    // Spaces alone count as blank for the hint, so no key is stored.
    retype(host.view<TextSlotSettings>()->hintTextField()->lineEdit(), "   ");
    EXPECT_FALSE(host.settings().contains("hintText"));
}

TEST(ClassSelectorSlotSettings, AllowOnlyOneKeepsTheFirstDefaultAndATickChoosesThatAlone) {
    SlotHost host("multiCheckbox", R"({"choices": ["A", "B", "C"], "defaultValue": ["B", "A"]})");
    // The first entry in the stored default list wins, not the first in the choices: from ["B",
    // "A"] it is "B" that stays, though "A" is listed earlier.
    click(host.view<ChoiceSlotSettings>()->allowOnlyOneToggle());
    EXPECT_EQ(host.settings()["defaultValue"], Json::parse(R"(["B"])"));
    QCheckBox* a = host.view<ChoiceSlotSettings>()->defaultCheckboxes().at(0);
    // With one default allowed, ticking "A" replaces "B" instead of joining it.
    click(a);
    EXPECT_EQ(host.settings()["defaultValue"], Json::parse(R"(["A"])"));
    // Unticking the last default is allowed. A missing key and an empty list both pass as no
    // default.
    click(host.view<ChoiceSlotSettings>()->defaultCheckboxes().at(0));
    EXPECT_EQ(host.settings().value("defaultValue", Json::array()), Json::array());
}

}  // namespace
}  // namespace class_selector_slot_settings_test
}  // namespace sk
