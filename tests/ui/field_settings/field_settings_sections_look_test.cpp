/*
 * Renders the settings body of each type in kShots, and in a second test the format editor, and
 * compares the pictures with stored references. Both tests run once for each look in kAllLooks, a
 * look carrying a dark and a malay flag. Theme and text set are installed before any widget is
 * built; then focus is cleared and pending events are run before the grab, so that neither a caret
 * nor an unfinished layout gets into the picture.
 */
#include "ui/field_settings/format_editor_dialog.h"

#include "support/form_field_fixture.h"
#include "ui/field_settings/field_settings_host.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace sk {
namespace field_settings_sections_look_test {
namespace {

// Monday 2 March 2026 at noon UTC: the same date wherever the tests run.
const Timestamp kMondayNoon = *Timestamp::parseIso8601(u"2026-03-02T12:00:00Z");

// Used both to build the host and for the last resize, so the height is worked out for the width
// that is grabbed.
constexpr int kWidth = 520;

// The name serves as the trace label and as the reference's name; options is JSON text that
// fieldWithOptions turns into the field.
struct Shot {
    const char* name;
    FormFieldType type;
    const char* label;
    const char* options;
};

// The settings of each type as a teacher's form has them.
const Shot kShots[] = {
    {"number_field_settings", FormFieldType::number, "Marks",
     R"({"hintText": "Out of 100", "min": 0, "max": 100, "noDecimals": true})"},
    {"slider_field_settings", FormFieldType::slider, "Effort", R"({"min": 0.0, "max": 10.0, "step": 1.0, "reuse": true})"},
    {"rating_field_settings", FormFieldType::rating, "Behaviour", R"({"maxRating": 5, "maxStars": 5})"},
    {"date_time_field_settings", FormFieldType::dateTime, "Lesson",
     R"({"format": "d MMM yyyy, h:mm a", "dateLanguage": "ms", "oneLine": true, "fixedLeft": true})"},
    {"divider_settings", FormFieldType::divider, "", R"({"thickness": 2.0, "alignment": "center", "color": "#1E88E5"})"},
    {"spacer_settings", FormFieldType::spacer, "", R"({"height": 24})"},
    {"section_header_settings", FormFieldType::sectionHeader, "Part B",
     R"({"oneLine": true, "inBetween": ":", "displayLabelInExport": true})"},
    {"text_input_field_settings", FormFieldType::textInput, "Student name",
     R"({"maxLength": 60, "alphabetsOnly": true, "regexFilterEnabled": true, "regexPattern": "^[A-Za-z ]+$",
         "allowUseGroup": true, "textSuggestionSourceType": "classes"})"},
    {"choice_group_field_settings", FormFieldType::radioGroup, "Transport",
     R"({"choices": ["Bus", "Car", "Walk"], "tagStyle": true})"},
    {"dropdown_field_settings", FormFieldType::dropdown, "House",
     R"({"optionSourceType": "group", "optionSourceId": "g-houses", "multiChoice": true, "separator": " / "})"},
    {"classes_dropdown_field_settings", FormFieldType::classesDropdown, "Class",
     R"({"dropdownHint": "Choose a class", "linkToClassSelector": true})"},
};

class FieldSettingsSectionsLook : public ::testing::TestWithParam<test::Look> {};

TEST_P(FieldSettingsSectionsLook, EachSectionLooksAsDesigned) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    for (const Shot& shot : kShots) {
        SCOPED_TRACE(shot.name);
        FormField field = test::fieldWithOptions(shot.type, shot.options);
        field.label = QString::fromUtf8(shot.label);
        test::FieldSettingsHost host(field, {}, kWidth);
        // The host does not copy the field's label into its controller, and the label input shows
        // the controller's text, so it is set here.
        host.label.setText(field.label.value_or(QString()));
        // The id matches the dropdown shot's optionSourceId.
        Group houses = test::groupOf("g-houses", "Houses", {"Red", "Blue", "Green", "Yellow"});
        houses.version = 3;
        houses.isActive = false;
        host.env.setGroups({houses});
        host.env.setClasses({});
        // A focused input would draw its caret, which blinks, so two runs could differ.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        // Nested layouts take a turn each to settle.
        QApplication::processEvents();
        QApplication::processEvents();
        // The host sized the body before the groups arrived; the height is taken again for the
        // final content, from the width where the layout depends on it.
        host.body->resize(kWidth, host.body->hasHeightForWidth() ? host.body->heightForWidth(kWidth)
                                                                 : host.body->sizeHint().height());
        QApplication::processEvents();
        // EXPECT lets the loop go on, so one run reports each shot that differs.
        EXPECT_TRUE(test::matchesThemedReference(host.body->grab().toImage(), shot.name, look.dark, look.malay));
    }
}

TEST_P(FieldSettingsSectionsLook, TheFormatEditorLooksAsDesigned) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    // The clock stands still, so a date the editor formats from it does not change between runs.
    test::ManualClock clock(kMondayNoon);
    QWidget window;
    window.resize(700, 800);
    window.show();
    FormatEditorDialog editor("yyyy-MM-dd", look.malay ? "Format tarikh" : "Date format", "EEEE, d MMMM yyyy",
                              look.malay ? "ms" : "en", clock, &window);
    editor.show();
    QApplication::processEvents();
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    QApplication::processEvents();
    // Only the panel's rectangle is grabbed, which leaves the rest of the dialog out of the
    // reference.
    EXPECT_TRUE(test::matchesThemedReference(editor.grab(editor.panelGeometry()).toImage(), "format_editor_dialog",
                                             look.dark, look.malay));
}

INSTANTIATE_TEST_SUITE_P(AllLooks, FieldSettingsSectionsLook, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace field_settings_sections_look_test
}  // namespace sk
