/*
 * Checks how the settings section of a fields list reads stored options and what it writes back on
 * a change. A SlotSettingsHost is built from an options string, the section's controls are clicked
 * or typed into, and the host's list of writes and current options are compared. Showing defaults
 * writes nothing; the first change stores the full map, and later changes must keep the parts that
 * this section does not edit.
 */
#include "ui/field_settings/class_selector/fields_list_settings_section.h"

#include "ui/field_settings/class_selector/class_selector_settings_host.h"
#include "ui/field_settings/class_selector/settings_count_slider.h"
#include "ui/field_settings/class_selector/slot_label_inputs.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <gtest/gtest.h>

namespace sk {
namespace fields_list_settings_section_test {
namespace {

using test::SlotSettingsHost;

// The cast is unchecked, so the host must have been made for FormFieldType::fieldsList.
FieldsListSettingsSection* section(SlotSettingsHost& host) {
    return static_cast<FieldsListSettingsSection*>(host.section.get());
}

// Processes events after the click, so queued follow-up work has run before the caller checks the
// view.
void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QApplication::processEvents();
}

// Keeps the stored order, so comparing the result also checks the order of the rows.
QStringList rowLabels(const Json& options) {
    QStringList labels;
    for (const Json& row : options["items"]) labels << QString::fromStdString(row["label"].get<std::string>());
    return labels;
}

TEST(FieldsListSettingsSection, TheFirstChangeOfEmptyOptionsWritesTheWholeMapWithThreeRows) {
    SlotSettingsHost host(FormFieldType::fieldsList);
    FieldsListSettingsSection* view = section(host);
    // The options are empty, so these are defaults that are shown without being stored.
    EXPECT_EQ(view->typeDropdown()->displayedText(), "Checkboxes");
    EXPECT_EQ(view->labels()->field(SlotLabelInputs::Label::name)->lineEdit()->text(), "List Label");
    EXPECT_TRUE(view->rowNoteToggle()->isSelected());
    EXPECT_FALSE(view->imageInNoteToggle()->isSelected());
    EXPECT_TRUE(view->imageInNoteToggle()->isEnabled());

    // One character, so exactly one write is expected.
    QTest::keyClicks(view->labels()->field(SlotLabelInputs::Label::number)->lineEdit(), "A");
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(host.options()["version"], 1);
    EXPECT_EQ(host.options()["fieldType"], "attendance");
    EXPECT_EQ(host.options()["numberLabel"], "A");
    // The name label was never touched, yet it is in the write: the first change stores the
    // defaults on show as well as the edited value.
    EXPECT_EQ(host.options()["nameLabel"], "List Label");
    EXPECT_EQ(host.settings(), classSelectorDefaultSettingsFor(ClassSelectorFieldType::attendance));
    EXPECT_EQ(rowLabels(host.options()), (QStringList{"List Item 1", "List Item 2", "List Item 3"}));
    for (const char* absent : {"showStudentId", "allowStudentNote", "recordsCompiler", "frozenLabel"})
        EXPECT_FALSE(host.options().contains(absent)) << absent;
}

TEST(FieldsListSettingsSection, OffersSixSlotTypesAndReadsADropdownAsCheckboxes) {
    // "dropdown" is a slot type this section does not offer, so it is read as attendance, which is
    // shown as "Checkboxes".
    SlotSettingsHost host(FormFieldType::fieldsList, R"({"version": 1, "fieldType": "dropdown", "nameLabel": "Pupils"})");
    FieldsListSettingsSection* view = section(host);
    EXPECT_EQ(view->typeDropdown()->choices().size(), 6u);
    EXPECT_EQ(view->typeDropdown()->displayedText(), "Checkboxes");
    // An unrelated edit is enough to store the type as read, so the options then say "attendance"
    // instead of "dropdown".
    QTest::keyClicks(view->labels()->field(SlotLabelInputs::Label::field)->lineEdit(), "x");
    EXPECT_EQ(host.options()["fieldType"], "attendance");
}

TEST(FieldsListSettingsSection, RowNotesOffTurnImagesOffAndHideTheirParts) {
    SlotSettingsHost host(FormFieldType::fieldsList, R"({"version": 1, "allowNoteImageAttachments": true})");
    FieldsListSettingsSection* view = section(host);
    EXPECT_TRUE(view->noteImagesSlider()->isVisible());
    EXPECT_TRUE(view->rowNoteHint()->isVisible());
    // One click has to write both flags. Images belong to the row note, so leaving their flag on
    // would keep a setting whose controls are disabled or hidden.
    click(view->rowNoteToggle());
    EXPECT_FALSE(host.options()["allowRowNote"].get<bool>());
    EXPECT_FALSE(host.options()["allowNoteImageAttachments"].get<bool>());
    EXPECT_FALSE(view->imageInNoteToggle()->isEnabled());
    EXPECT_FALSE(view->noteImagesSlider()->isVisible());
    EXPECT_FALSE(view->rowNoteHint()->isVisible());
    // Row notes are on again, but images stay off: the earlier true is not remembered and has to
    // be chosen anew.
    click(view->rowNoteToggle());
    EXPECT_FALSE(host.options()["allowNoteImageAttachments"].get<bool>());
}

TEST(FieldsListSettingsSection, RowsAndTheFrozenLabelAreCarriedThroughEveryWrite) {
    SlotSettingsHost host(FormFieldType::fieldsList, R"({"version": 1, "frozenLabel": "Week 1", "items": [
        {"id": "r2", "label": "Reading", "sortOrder": 0}, {"id": "r1", "label": "Writing", "sortOrder": 1}]})");
    // Copied before the edits. The comparison below covers ids, labels, sort numbers and order, so
    // sorting the rows by id, which would put r1 first, would fail it.
    const Json items = host.options()["items"];
    QTest::keyClicks(section(host)->labels()->field(SlotLabelInputs::Label::name)->lineEdit(), "Skills");
    click(section(host)->requiredToggle());
    EXPECT_EQ(host.options()["items"], items);
    EXPECT_EQ(host.options()["frozenLabel"], "Week 1");
    EXPECT_TRUE(host.options()["required"].get<bool>());
}

TEST(FieldsListSettingsSection, ChoosingTheShownTypeChangesNothingAndAnotherStartsAfresh) {
    SlotSettingsHost host(FormFieldType::fieldsList,
                          R"({"version": 1, "fieldType": "attendance", "settings": {"checkedLabel": "Here"}})");
    // Choice 0 is the type already shown. Writing here would replace the settings with defaults
    // and lose the custom "Here".
    host.choose(section(host)->typeDropdown(), 0);
    EXPECT_TRUE(host.writes.empty());
    host.choose(section(host)->typeDropdown(), 2);
    EXPECT_EQ(host.options()["fieldType"], "numeric");
    // Going to numeric and back yields the attendance defaults; the label "Here" from before the
    // switch is not restored.
    host.choose(section(host)->typeDropdown(), 0);
    EXPECT_EQ(host.settings(), classSelectorDefaultSettingsFor(ClassSelectorFieldType::attendance));
}

TEST(FieldsListSettingsSection, TwoTextsStayEnglishInMalay) {
    TextSetInstaller texts;
    // The text set is installed before the host is built, so the section is created under it. The
    // translated toggle at the end shows that it is in force while the two English texts stay as
    // they are.
    texts.use(test::localeOf(true));
    SlotSettingsHost host(FormFieldType::fieldsList, R"({"version": 1, "allowNoteImageAttachments": true})");
    EXPECT_EQ(section(host)->noteImagesSlider()->caption()->text(), "Maximum note images per row");
    EXPECT_EQ(section(host)->rowNoteHint()->text(), "Tap a list label to open the note area for that row.");
    EXPECT_EQ(section(host)->rowNoteToggle()->text(), "Benarkan Nota Baris");
}

}  // namespace
}  // namespace fields_list_settings_section_test
}  // namespace sk
