/*
 * Checks how a class selector's options map onto its settings view and what edits write back.
 * Options holding a slot key open the legacy view, which edits that slot in place; the others here
 * open the current view, whose first edit writes a complete map with defaults filled in. The tests
 * type, click or choose in the hosted section, then read the host's options, writes and rebuild
 * flags. The host refreshes the section after a write, so widgets held by a test are checked again
 * in their refreshed state.
 */
#include "ui/field_settings/class_selector/class_selector_settings_section.h"

#include "ui/field_settings/class_selector/class_selector_settings_host.h"
#include "ui/field_settings/class_selector/class_selector_v3_settings.h"
#include "ui/field_settings/class_selector/legacy_class_selector_settings.h"
#include "ui/field_settings/class_selector/legacy_slot_card.h"
#include "ui/field_settings/class_selector/settings_count_slider.h"
#include "ui/field_settings/class_selector/slot_label_inputs.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_settings_section_test {
namespace {

using test::SlotSettingsHost;

// Null while the legacy view is shown, so a test has to start from options without a slot key
// before using the result. The cast itself is unchecked and needs a host of a class selector
// field.
ClassSelectorV3Settings* currentView(SlotSettingsHost& host) {
    return static_cast<ClassSelectorSettingsSection*>(host.section.get())->currentView();
}

LegacyClassSelectorSettings* legacyView(SlotSettingsHost& host) {
    return static_cast<ClassSelectorSettingsSection*>(host.section.get())->legacyView();
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QApplication::processEvents();
}

// Empty options are shown as "Checkboxes", the attendance type, with student notes on. Nothing of
// this is stored until the first edit.
TEST(ClassSelectorSettingsSection, TheFirstChangeOfEmptyOptionsWritesTheWholeCurrentMap) {
    SlotSettingsHost host(FormFieldType::classSelector);
    ClassSelectorV3Settings* view = currentView(host);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->typeDropdown()->displayedText(), "Checkboxes");
    EXPECT_TRUE(view->studentNoteToggle()->isSelected());
    EXPECT_FALSE(view->recordsCompilerToggle()->isSelected());

    // One character, so that exactly one write is expected.
    QTest::keyClicks(view->labels()->field(SlotLabelInputs::Label::number)->lineEdit(), "A");
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_FALSE(host.rebuilds.back()) << "typing writes without a rebuild";
    const Json expected = Json::parse(R"({
        "version": 3, "fieldType": "attendance", "label": "", "numberLabel": "A", "nameLabel": "", "noteLabel": "",
        "displayLabelInExport": false, "displayDescriptionInExport": false, "required": false, "showStudentId": false,
        "showStudentProfilePictures": false, "allowStudentNote": true, "allowNoteImageAttachments": false,
        "maxNoteImageAttachments": 1,
        "recordsCompiler": {"enabled": false, "maxRecords": 3, "showDate": false, "useCustomLabel": false}})");
    // A missing key reads as null and fails against the expected value. Keys outside the expected
    // map go unnoticed by this loop, which is why "settings" and "frozenLabel" are checked on
    // their own.
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(host.options().value(key, Json()), value) << key;
    EXPECT_EQ(host.settings(), classSelectorDefaultSettingsFor(ClassSelectorFieldType::attendance));
    EXPECT_FALSE(host.options().contains("frozenLabel"));
}

TEST(ClassSelectorSettingsSection, StudentNotesNeedTheCompilerOffAndImagesNeedNotes) {
    // allowStudentNote is not stored here and counts as on, which is what lets the image toggle
    // start selected.
    SlotSettingsHost host(FormFieldType::classSelector, R"({"version": 3, "allowNoteImageAttachments": true})");
    ClassSelectorV3Settings* view = currentView(host);
    ASSERT_TRUE(view->imageInNoteToggle()->isSelected());
    ASSERT_FALSE(view->noteImagesSlider()->isHidden());

    // Turning notes off carries the images along: their key becomes false, their toggle is
    // unselected and disabled, and the slider is hidden.
    click(view->studentNoteToggle());
    EXPECT_FALSE(host.options()["allowStudentNote"].get<bool>());
    EXPECT_FALSE(host.options()["allowNoteImageAttachments"].get<bool>());
    EXPECT_FALSE(view->imageInNoteToggle()->isSelected());
    EXPECT_FALSE(view->imageInNoteToggle()->isEnabled());
    EXPECT_TRUE(view->noteImagesSlider()->isHidden());
    EXPECT_TRUE(host.rebuilds.back());

    // Turning notes on again does not restore the images, since the earlier click stored false for
    // them.
    click(view->studentNoteToggle());
    EXPECT_TRUE(host.options()["allowStudentNote"].get<bool>());
    EXPECT_FALSE(host.options()["allowNoteImageAttachments"].get<bool>()) << "images stay off";

    // The compiler and student notes exclude each other. Turning the compiler on stores notes as
    // off and locks both the note toggle and the image toggle.
    click(view->recordsCompilerToggle());
    EXPECT_TRUE(host.options()["recordsCompiler"]["enabled"].get<bool>());
    EXPECT_FALSE(host.options()["allowStudentNote"].get<bool>());
    EXPECT_FALSE(view->studentNoteToggle()->isEnabled());
    EXPECT_FALSE(view->imageInNoteToggle()->isEnabled());
}

TEST(ClassSelectorSettingsSection, TurningTheCompilerOffForgetsItsSourceForm) {
    SlotSettingsHost host(FormFieldType::classSelector, R"({"version": 3, "recordsCompiler": {
        "enabled": true, "maxRecords": 5, "sourceTemplateId": "t1", "sourceTemplateTitle": "Spelling", "showDate": true}})");
    // The click starts from an enabled compiler, so it turns it off. The source id and title are
    // removed as keys, while maxRecords keeps its 5.
    click(currentView(host)->recordsCompilerToggle());
    const Json compiler = host.options()["recordsCompiler"];
    EXPECT_FALSE(compiler["enabled"].get<bool>());
    EXPECT_FALSE(compiler.contains("sourceTemplateId"));
    EXPECT_FALSE(compiler.contains("sourceTemplateTitle"));
    EXPECT_EQ(compiler["maxRecords"], 5) << "the other compiler settings stay";
    EXPECT_TRUE(compiler["showDate"].get<bool>());
    EXPECT_FALSE(host.options()["allowStudentNote"].get<bool>()) << "notes stay off until turned on by hand";
}

// The range is 1 to 4: a stored 7 shows as 4, 0 as 1, and a text that is no number as 1, while 2
// stays as it is.
TEST(ClassSelectorSettingsSection, AStoredNoteImageCountIsShownAndWrittenWithinItsRange) {
    struct Case {
        const char* stored;
        int shown;
    };
    for (const Case& c : {Case{"7", 4}, Case{"0", 1}, Case{"\"abc\"", 1}, Case{"2", 2}}) {
        // The stored value is pasted in as raw JSON, so 7 arrives as a number and the quoted abc
        // as a string.
        const std::string options = std::string(R"({"version": 3, "allowNoteImageAttachments": true,
            "maxNoteImageAttachments": )") + c.stored + "}";
        SlotSettingsHost host(FormFieldType::classSelector, options.c_str());
        ClassSelectorV3Settings* view = currentView(host);
        EXPECT_EQ(view->noteImagesSlider()->slider()->value(), c.shown) << c.stored;
        // The edit concerns another field altogether. The count is still corrected in the options,
        // because a write carries the whole normalised map: a stored 7 becomes 4 with the first
        // letter typed.
        QTest::keyClicks(view->labels()->field(SlotLabelInputs::Label::name)->lineEdit(), "N");
        EXPECT_EQ(host.options()["maxNoteImageAttachments"], c.shown) << c.stored;
    }
}

TEST(ClassSelectorSettingsSection, TheNoteImagesSliderMovesFromTheKeyboard) {
    SlotSettingsHost host(FormFieldType::classSelector, R"({"version": 3, "allowNoteImageAttachments": true})");
    QSlider* slider = currentView(host)->noteImagesSlider()->slider();
    slider->setFocus();
    // End jumps straight to the slider's maximum, 4, and the new count is written with a rebuild.
    host.window.press(Qt::Key_End);
    EXPECT_EQ(host.options()["maxNoteImageAttachments"], 4);
    EXPECT_TRUE(host.rebuilds.back());
    EXPECT_EQ(currentView(host)->noteImagesSlider()->countLabel()->text(), "4 selected");
}

TEST(ClassSelectorSettingsSection, ChoosingAnotherSlotTypeStartsItsSettingsAfreshAndTheShownOneChangesNothing) {
    SlotSettingsHost host(FormFieldType::classSelector, R"({"version": 3, "fieldType": "dropdown",
        "settings": {"choices": ["Red", "Blue"], "defaultValue": "Blue"}})");
    ClassSelectorV3Settings* view = currentView(host);
    // Rows count from zero and row 1 is the dropdown type already stored. Choosing it must write
    // nothing, because a change of type replaces the settings and would lose "Red", "Blue" and the
    // default.
    host.choose(view->typeDropdown(), 1);
    EXPECT_TRUE(host.writes.empty()) << "the type already shown keeps its choices and default";

    // Row 3 is "Numbers". Its settings are exactly the defaults of the numeric type, with no
    // choices left over from the dropdown.
    host.choose(view->typeDropdown(), 3);
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(host.options()["fieldType"], "numeric");
    EXPECT_EQ(host.settings(), classSelectorDefaultSettingsFor(ClassSelectorFieldType::numeric));
    EXPECT_TRUE(host.rebuilds.back());
    EXPECT_EQ(view->typeDropdown()->displayedText(), "Numbers");
}

TEST(ClassSelectorSettingsSection, LabelsAreStoredAsTyped) {
    SlotSettingsHost host(FormFieldType::classSelector);
    // The section is refreshed while the nine characters go in. Trimming the text on the way in or
    // out would lose the outer spaces, and a space typed between words would vanish in the same
    // way.
    QTest::keyClicks(currentView(host)->labels()->field(SlotLabelInputs::Label::field)->lineEdit(), " Present ");
    EXPECT_EQ(host.options()["label"], " Present ");
    EXPECT_EQ(currentView(host)->labels()->field(SlotLabelInputs::Label::field)->lineEdit()->text(), " Present ");
}

TEST(ClassSelectorSettingsSection, OptionsWithASlotShowTheLegacyViewAndKeepTheirLayout) {
    // The slot key decides the view, even though version 3 is stored next to it.
    SlotSettingsHost host(FormFieldType::classSelector, R"({"version": 3, "slotA": {"type": "foo", "label": "Mood"}})");
    LegacyClassSelectorSettings* legacy = legacyView(host);
    ASSERT_NE(legacy, nullptr);
    EXPECT_EQ(currentView(host), nullptr);
    LegacySlotCard* slotA = legacy->slotA();
    // An unknown type selects no row, yet the label field is still there with the "Text Input"
    // placeholder. The card offers neither an options field nor a count field for it.
    EXPECT_EQ(slotA->typeDropdown()->selectedIndex(), -1) << "no choice is \"foo\"";
    ASSERT_NE(slotA->labelField(), nullptr);
    EXPECT_EQ(slotA->labelField()->lineEdit()->placeholderText(), "Text Input");
    EXPECT_EQ(slotA->optionsField(), nullptr);
    EXPECT_EQ(slotA->maxCountField(), nullptr);
    // The card for slot B exists although the options have no such slot; it merely has no label
    // field until there is a type.
    ASSERT_NE(legacy->slotB(), nullptr);
    EXPECT_EQ(legacy->slotB()->labelField(), nullptr) << "an absent slot has no type";

    QTest::keyClicks(slotA->labelField()->lineEdit(), "!");
    EXPECT_EQ(host.options()["slotA"]["label"], "Mood!");
    EXPECT_EQ(host.options()["version"], 3) << "other keys are left alone";
    // Editing a legacy slot must not convert the options: adding the current view's keys would mix
    // two layouts in one map.
    EXPECT_FALSE(host.options().contains("fieldType"));
}

TEST(ClassSelectorSettingsSection, ANewLegacySlotTypeStartsTheSlotAfresh) {
    SlotSettingsHost host(FormFieldType::classSelector,
                          R"({"slotA": {"type": "textInput", "label": "Mood", "required": true}})");
    LegacySlotCard* slotA = legacyView(host)->slotA();
    // Changing the type drops what the slot held: the label "Mood" becomes empty and required goes
    // back to false. The new type also brings an options field.
    host.choose(slotA->typeDropdown(), 9);  // "Dropdown"
    const Json slot = host.options()["slotA"];
    EXPECT_EQ(slot["type"], "dropdown");
    EXPECT_EQ(slot["label"], "");
    EXPECT_FALSE(slot["required"].get<bool>());
    ASSERT_NE(legacyView(host)->slotA()->optionsField(), nullptr);
}

TEST(ClassSelectorSettingsSection, ALegacyMaxCountIsWrittenOnlyAsAWholeNumberAboveZero) {
    // Starts from a valid count of 2, so that a refused entry can be recognised by the 2 still
    // being stored.
    SlotSettingsHost host(FormFieldType::classSelector, R"({"slotB": {"type": "image", "settings": {"maxCount": 2}}})");
    QLineEdit* maxCount = legacyView(host)->slotB()->maxCountField()->lineEdit();
    EXPECT_EQ(maxCount->text(), "2");
    // Selecting the text first makes the typing replace it. Neither zero nor letters reach the
    // options, so the last valid count stays there while the field holds something else.
    for (const char* typed : {"0", "abc"}) {
        maxCount->selectAll();
        QTest::keyClicks(maxCount, typed);
        EXPECT_EQ(host.options()["slotB"]["settings"]["maxCount"], 2) << typed;
    }
    maxCount->selectAll();
    // The refused entries do not block the field: the next valid number is written as usual.
    QTest::keyClicks(maxCount, "3");
    EXPECT_EQ(host.options()["slotB"]["settings"]["maxCount"], 3);
}

}  // namespace
}  // namespace class_selector_settings_section_test
}  // namespace sk
