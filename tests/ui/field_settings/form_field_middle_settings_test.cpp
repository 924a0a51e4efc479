/*
 * Drives the settings body of a field through its widgets and checks what it shows and reports. A
 * click on a toggle reaches one of the host's callbacks, which records the value, changes the
 * host's field and hands fresh inputs back to the body, so the checks after a click see the state
 * after that round trip. Texts take another way: they live in the host's controllers and are not
 * reported as option edits.
 */
#include "ui/field_settings/form_field_middle_settings.h"

#include "support/form_field_fixture.h"
#include "ui/field_settings/boolean_field_settings.h"
#include "ui/field_settings/field_base_settings_section.h"
#include "ui/field_settings/field_settings_host.h"
#include "ui/field_settings/settings_text_controller.h"
#include "ui/field_settings/shared_field_toggles.h"
#include "ui/field_settings/text_input_extra_settings.h"
#include "ui/language.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace form_field_middle_settings_test {
namespace {

// The toggles at the foot of the settings.
struct SettingsHost : test::FieldSettingsHost {
    using FieldSettingsHost::FieldSettingsHost;

    // The button is fetched through body on each call, so a test does not hold on to one across a
    // hand-back.
    ToggleTextButton* required() const { return body->sharedToggles()->requiredToggle(); }
    ToggleTextButton* hideIfEmpty() const { return body->sharedToggles()->hideIfEmptyToggle(); }
};

FormField fieldOf(FormFieldType type, const char* options = "{}") {
    FormField field = test::fieldWithOptions(type, options);
    field.label = "Marks";
    return field;
}

FormField requiredField(FormFieldType type, const char* options) {
    FormField field = fieldOf(type, options);
    field.setRequiredness(FormFieldRequirementState::required);
    return field;
}

TEST(FormFieldMiddleSettings, EachTypeShowsItsParts) {
    for (const FormFieldType type : kAllFormFieldTypes) {
        SCOPED_TRACE(formFieldTypeName(type).toStdString());
        SettingsHost host(fieldOf(type));
        // Divider and spacer show no label or description input. The visibility checks depend on
        // the host having shown the body, since isVisible is false under a hidden parent.
        const bool named = type != FormFieldType::divider && type != FormFieldType::spacer;
        EXPECT_EQ(host.body->baseSection()->labelField()->isVisible(), named);
        EXPECT_EQ(host.body->baseSection()->descriptionField()->isVisible(), named);
        EXPECT_EQ(host.body->textInputExtras() != nullptr, type == FormFieldType::textInput);
        EXPECT_EQ(host.body->sharedToggles()->isVisible(), canBeRequired(type));
        // These two types have no section of their own, so typeSection is null for them and must
        // be set for the rest.
        const bool sectionless = type == FormFieldType::section || type == FormFieldType::pageBreak;
        EXPECT_EQ(host.body->typeSection() != nullptr, !sectionless);
    }
}

TEST(FormFieldMiddleSettings, TheInputsShowTheCardsTexts) {
    FormField field = fieldOf(FormFieldType::textInput);
    SettingsHost host(field);
    // Set after the body is built, so the inputs have to follow their controllers and not just
    // read them once.
    host.label.setText("Student name");
    host.defaultText.setText("Aina");
    EXPECT_EQ(host.body->baseSection()->labelField()->text(), "Student name");
    EXPECT_EQ(host.body->textInputExtras()->defaultTextField()->text(), "Aina");
    host.body->textInputExtras()->hintTextField()->input()->setFocus();
    // Typing goes the other way, from input to controller, and leaves the options untouched.
    QTest::keyClicks(host.body->textInputExtras()->hintTextField()->input(), "Full name");
    EXPECT_EQ(host.hintText.text(), "Full name");
    EXPECT_TRUE(host.reportedOptions.empty()) << "texts are the card's to commit";
}

TEST(FormFieldMiddleSettings, RequiredFlipsTheFlagAndLeavesTheOptionsAlone) {
    SettingsHost host(fieldOf(FormFieldType::number, R"({"min": 1})"));
    EXPECT_FALSE(host.required()->isSelected());
    EXPECT_EQ(host.required()->text(), "Not required");
    // The callback stores the new state in the field and hands it back before the click returns,
    // so the checks below see it.
    QTest::mouseClick(host.required(), Qt::LeftButton);
    EXPECT_EQ(host.requiredReported, std::vector<bool>{true});
    EXPECT_TRUE(host.required()->isSelected());
    EXPECT_EQ(host.required()->text(), "Required");
    EXPECT_TRUE(host.reportedOptions.empty());
}

TEST(FormFieldMiddleSettings, ARequiredFieldShowsHideIfEmptyOffAndDisabledAndKeepsWhatIsStored) {
    // The stored true is masked while the field is required, not cleared, which is why turning
    // Required off brings it back without any edit to the options.
    SettingsHost host(requiredField(FormFieldType::textInput, R"({"hideIfEmptyInExport": true})"));
    EXPECT_FALSE(host.hideIfEmpty()->isSelected());
    EXPECT_FALSE(host.hideIfEmpty()->isEnabled());
    EXPECT_EQ(host.hideIfEmpty()->toolTip(),
              "Required fields always stay visible in export. Turn off Required to enable this option.");
    host.required()->setFocus();
    QTest::keyClick(host.required(), Qt::Key_Space);
    EXPECT_EQ(host.requiredReported, std::vector<bool>{false});
    EXPECT_TRUE(host.hideIfEmpty()->isSelected()) << "the stored value was kept";
    EXPECT_TRUE(host.hideIfEmpty()->isEnabled());
    EXPECT_EQ(host.hideIfEmpty()->toolTip(),
              "When enabled, this field is omitted from exports only if it is empty in every exported record.");
    EXPECT_EQ(host.field.options, Json::parse(R"({"hideIfEmptyInExport": true})"));
}

TEST(FormFieldMiddleSettings, HideIfEmptyIsWrittenFalseNeverRemovedAndAnImageWritesItsTwin) {
    struct Case {
        FormFieldType type;
        const char* stored;
        bool shownOn;
        const char* afterOneTap;
        const char* afterTwoTaps;
    };
    // An image reads its own key and writes both keys with the same value: from a stored true, one
    // tap gives false for both and two taps give true for both. A file ignores the image's key, so
    // it starts off, and its tap adds only hideIfEmptyInExport. The text "true" is not a boolean
    // and counts as off, so the first tap writes a real true.
    const Case cases[] = {
        {FormFieldType::textInput, R"({"hideIfEmptyInExport": true})", true, R"({"hideIfEmptyInExport": false})",
         R"({"hideIfEmptyInExport": true})"},
        {FormFieldType::image, R"({"hideWhenNoAttachmentsInExport": true})", true,
         R"({"hideWhenNoAttachmentsInExport": false, "hideIfEmptyInExport": false})",
         R"({"hideWhenNoAttachmentsInExport": true, "hideIfEmptyInExport": true})"},
        {FormFieldType::file, R"({"hideWhenNoAttachmentsInExport": true})", false,
         R"({"hideWhenNoAttachmentsInExport": true, "hideIfEmptyInExport": true})",
         R"({"hideWhenNoAttachmentsInExport": true, "hideIfEmptyInExport": false})"},
        {FormFieldType::rating, R"({"hideIfEmptyInExport": "true"})", false, R"({"hideIfEmptyInExport": true})",
         R"({"hideIfEmptyInExport": false})"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stored);
        SettingsHost host(fieldOf(row.type, row.stored));
        EXPECT_EQ(host.hideIfEmpty()->isSelected(), row.shownOn);
        QTest::mouseClick(host.hideIfEmpty(), Qt::LeftButton);
        EXPECT_TRUE(jsonContentEquals(host.field.options, Json::parse(row.afterOneTap))) << host.field.options.dump();
        EXPECT_EQ(host.hideIfEmpty()->isSelected(), !row.shownOn);
        QTest::mouseClick(host.hideIfEmpty(), Qt::LeftButton);
        EXPECT_TRUE(jsonContentEquals(host.field.options, Json::parse(row.afterTwoTaps))) << host.field.options.dump();
        // Two taps, two reports, neither asking for a rebuild.
        EXPECT_EQ(host.rebuilds, (std::vector<bool>{false, false}));
    }
}

TEST(FormFieldMiddleSettings, TheDescriptionIsOneToThreeLinesHigh) {
    SettingsHost host(fieldOf(FormFieldType::textInput));
    AppTextField* description = host.body->baseSection()->descriptionField();
    // Sets the text through the controller, then runs pending events so the field can take its new
    // height before the hint is read.
    const auto heightWith = [&](const QString& text) {
        host.description.setText(text);
        QApplication::processEvents();
        return description->sizeHint().height();
    };
    // Growth stops at three lines: five lines ask for the same height as three. An empty text is
    // as high as one line, so typing the first letter moves nothing.
    const int empty = heightWith({});
    const int two = heightWith("Term 1\nTerm 2");
    const int three = heightWith("a\nb\nc");
    const int five = heightWith("a\nb\nc\nd\ne");
    EXPECT_EQ(heightWith("one line"), empty);
    EXPECT_GT(two, empty);
    EXPECT_GT(three, two);
    EXPECT_EQ(five, three);
}

TEST(FormFieldMiddleSettings, TheBooleanSectionsNameTheirTextAndFlipTheDefault) {
    struct Case {
        FormFieldType type;
        std::optional<Json> defaultValue;
        // A pointer to member, so each row can name which of the host's controllers the section's
        // input is bound to.
        SettingsTextController test::FieldSettingsHost::*name;
        const char* label;
        bool shownOn;
        bool reported;
    };
    // A stored boolean true shows as on; a missing value, the text "true" and false show as off. A
    // tap reports the opposite of what was shown, so the row with the text "true" reports true.
    const Case cases[] = {
        {FormFieldType::toggle, Json(true), &test::FieldSettingsHost::toggleName, "Toggle Name", true, false},
        {FormFieldType::toggle, std::nullopt, &test::FieldSettingsHost::toggleName, "Toggle Name", false, true},
        {FormFieldType::checkbox, Json("true"), &test::FieldSettingsHost::checkboxName, "Checkbox Name", false, true},
        {FormFieldType::checkbox, Json(false), &test::FieldSettingsHost::checkboxName, "Checkbox Name", false, true},
    };
    for (const Case& row : cases) {
        FormField field = fieldOf(row.type);
        field.defaultValue = row.defaultValue;
        SettingsHost host(field);
        auto* section = qobject_cast<BooleanFieldSettings*>(host.body->typeSection());
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->nameField()->decoration().labelText, row.label);
        EXPECT_EQ(section->defaultToggle()->isSelected(), row.shownOn);
        EXPECT_EQ(section->defaultToggle()->text(), "Default is true");
        section->nameField()->input()->setFocus();
        QTest::keyClicks(section->nameField()->input(), "On");
        EXPECT_EQ((host.*row.name).text(), "On");
        // The section pointer was taken before this click and is used after it, so the body has to
        // keep the same section when the host hands new inputs back.
        QTest::mouseClick(section->defaultToggle(), Qt::LeftButton);
        EXPECT_EQ(host.defaultsReported, std::vector<bool>{row.reported});
        EXPECT_EQ(section->defaultToggle()->isSelected(), row.reported);
    }
}

TEST(FormFieldMiddleSettings, TheTextsAreMalayUnderTheMalayTextSet) {
    TextSetInstaller texts;
    // Chosen before the host is built, so the widgets are made under the Malay texts.
    texts.use(test::localeOf(true));
    SettingsHost host(requiredField(FormFieldType::textInput, "{}"));
    EXPECT_EQ(host.body->baseSection()->labelField()->decoration().labelText, "Label");
    EXPECT_EQ(host.body->baseSection()->descriptionField()->decoration().labelText, "Keterangan");
    // Only the label text changes language for this input; the hint stays "Description".
    EXPECT_EQ(host.body->baseSection()->descriptionField()->decoration().hintText, "Description");
    EXPECT_EQ(host.body->textInputExtras()->textboxNameField()->decoration().labelText, "Nama Kotak Teks");
    EXPECT_EQ(host.body->textInputExtras()->defaultTextField()->decoration().labelText, "Teks Asal");
    EXPECT_EQ(host.required()->text(), "Wajib");
    EXPECT_EQ(host.hideIfEmpty()->text(), "Sembunyi Jika Kosong Dalam Eksport");
}

}  // namespace
}  // namespace form_field_middle_settings_test
}  // namespace sk
