/*
 * Compares rendered pictures of the class selector settings, the fields list settings and the star
 * choice dialog with stored references. The fixture installs a look's theme and language before
 * the test body creates widgets, and the body then builds a host from fixed options. The section
 * goes through a shared step that sizes it, clears the focus and grabs it, while the dialog is
 * grabbed directly. The look's dark and Malay flags go along with the picture's name to the
 * comparison.
 */
#include "ui/field_settings/class_selector/class_selector_settings_host.h"
#include "ui/field_settings/class_selector/class_selector_settings_section.h"
#include "ui/field_settings/class_selector/class_selector_star_choices_settings.h"
#include "ui/field_settings/class_selector/class_selector_v3_settings.h"
#include "ui/field_settings/class_selector/records_compiler_settings.h"
#include "ui/field_settings/class_selector/star_choice_option_dialog.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_settings_look_test {
namespace {

using test::SlotSettingsHost;

// Covers three kinds of symbol: a single letter, an "icon:" name and a two-letter text beside a
// long value. The first option alone has an outline colour, 4281236786, which is 0xFF2E7D32
// written in decimal because JSON has no hexadecimal numbers.
const char kStarChoices[] = R"({"version": 3, "fieldType": "starChoices", "label": "Behaviour", "settings": {
    "options": [{"id": "s1", "symbol": "A", "value": "Excellent", "outlineColorValue": 4281236786},
                {"id": "s2", "symbol": "icon:star", "value": "Good"},
                {"id": "s3", "symbol": "OK", "value": "Needs a little more practice with the basics"}],
    "defaultValue": "s2"}})";

// Each test runs in its look's theme and language.
class ClassSelectorSettingsLookTest : public ::testing::TestWithParam<test::Look> {
protected:
    // The fixture is constructed before the test body runs, so the widgets are created with the
    // theme and language already in place.
    ClassSelectorSettingsLookTest() : theme_(GetParam().dark) { texts_.use(test::localeOf(GetParam().malay)); }

    // The section at rest, as tall as it needs.
    QImage shot(SlotSettingsHost& host) {
        QWidget* section = host.section.get();
        const int width = host.window.window.width();
        // The host made the section 900 high. Wrapping text makes the height depend on the width,
        // so heightForWidth is asked first and the size hint serves where there is none.
        section->resize(width, section->hasHeightForWidth() ? section->heightForWidth(width) : section->sizeHint().height());
        section->setAutoFillBackground(true);
        QApplication::processEvents();
        // A focused input would bring its focus frame or blinking caret into the picture. The
        // events are run again afterwards so that the unfocused state is what gets grabbed.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QApplication::processEvents();
        return section->grab().toImage();
    }

    ::testing::AssertionResult matchesReference(const QImage& shot, const QString& name) const {
        return test::matchesThemedReference(shot, name, GetParam().dark, GetParam().malay);
    }

private:
    const test::InstalledTheme theme_;
    TextSetInstaller texts_;
};

TEST_P(ClassSelectorSettingsLookTest, TheCurrentViewLooksAsDesigned) {
    SlotSettingsHost host(FormFieldType::classSelector, R"({"version": 3, "fieldType": "multiCheckbox",
        "numberLabel": "No.", "label": "Activities", "allowNoteImageAttachments": true, "maxNoteImageAttachments": 2,
        "settings": {"choices": ["Reading", "Sport", "Music"], "defaultValue": ["Sport"]}})", 680);
    EXPECT_TRUE(matchesReference(shot(host), "class_selector_settings_current"));
}

TEST_P(ClassSelectorSettingsLookTest, TheLegacyViewLooksAsDesigned) {
    SlotSettingsHost host(FormFieldType::classSelector, R"({"slotA": {"type": "dropdown", "label": "Mood",
        "required": true, "settings": {"choices": ["Happy", "Calm"]}}, "slotB": {"type": "rating"}})", 680);
    EXPECT_TRUE(matchesReference(shot(host), "class_selector_settings_legacy"));
}

TEST_P(ClassSelectorSettingsLookTest, TheMissingRecordTypeBoxLooksAsDesigned) {
    SlotSettingsHost host(FormFieldType::classSelector, R"({"version": 3, "recordsCompiler": {"enabled": true,
        "sourceTemplateId": "gone", "sourceTemplateTitle": "Spelling", "showDate": true, "useCustomLabel": true}})", 600);
    // An empty but loaded list means that the source id "gone" cannot be found. It has to be set
    // before the shot.
    host.setTemplates({});
    EXPECT_TRUE(matchesReference(shot(host), "class_selector_settings_missing_record_type"));
}

TEST_P(ClassSelectorSettingsLookTest, TheStarChoicesEditorLooksAsDesigned) {
    SlotSettingsHost host(FormFieldType::classSelector, kStarChoices, 680);
    EXPECT_TRUE(matchesReference(shot(host), "class_selector_settings_star_choices"));
}

TEST_P(ClassSelectorSettingsLookTest, TheStarChoiceDialogLooksAsDesigned) {
    // The desktop and the ids are declared before the dialog, so they are destroyed after it.
    test::RecordingDesktop desktop;
    test::FixedUuidSource ids;
    ClassSelectorStarChoiceOption option;
    option.id = "s1";
    option.symbol = "A";
    option.value = "Excellent";
    // The same colour as the first option in kStarChoices.
    option.outlineColorValue = 0xFF2E7D32u;
    StarChoiceOptionDialog dialog(option, true, desktop, ids);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(matchesReference(dialog.grab().toImage(), "star_choice_option_dialog"));
}

TEST_P(ClassSelectorSettingsLookTest, TheFieldsListSectionLooksAsDesigned) {
    SlotSettingsHost host(FormFieldType::fieldsList, R"({"version": 1, "fieldType": "slider", "nameLabel": "Skill",
        "allowNoteImageAttachments": true})", 680);
    EXPECT_TRUE(matchesReference(shot(host), "fields_list_settings"));
}

// Runs each test above once per look, with the look's name in the case name.
INSTANTIATE_TEST_SUITE_P(Looks, ClassSelectorSettingsLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace class_selector_settings_look_test
}  // namespace sk
